#pragma once

#include "Failure.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QUuid>
#include <optional>

// Strict readers of JSON fields: a missing key or a value of another type is a DecodingFailure, never a
// silent default, so a document is accepted whole or not at all.
namespace Nerlo::JsonFields {

QString requireString(const QJsonObject& object, QLatin1String key);
double requireDouble(const QJsonObject& object, QLatin1String key);
qint64 requireInteger(const QJsonObject& object, QLatin1String key);
bool requireBool(const QJsonObject& object, QLatin1String key);
QDateTime requireDate(const QJsonObject& object, QLatin1String key);
QUuid requireUuid(const QJsonObject& object, QLatin1String key);

// Absent (or null) is std::nullopt; present with another type is a failure.
std::optional<double> optionalDouble(const QJsonObject& object, QLatin1String key);
std::optional<QDateTime> optionalDate(const QJsonObject& object, QLatin1String key);

// The members of a JSON object's text that has already parsed (a byte-order mark and blanks may lead),
// each with its value's text exactly as it stands, in the order written.
QList<std::pair<QString, QByteArray>> memberTexts(const QByteArray& objectText);

// The whole number a JSON number's text stands for, computed from its digits rather than through a double,
// which holds integers exactly only up to 2^53: "9007199254740993", "15.0" and "1.5e1" are whole, "15.5"
// is not. None for a fraction, a value outside qint64, or a text that is not a JSON number.
std::optional<qint64> exactInteger(QByteArrayView numberText);

// UUIDs are written upper case and read in either case.
QString uuidText(const QUuid& id);
std::optional<QUuid> uuidFromText(QStringView text);

} // namespace Nerlo::JsonFields
