#pragma once

#include "Failure.h"

#include <QDateTime>
#include <QJsonObject>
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

// UUIDs are written upper case and read in either case.
QString uuidText(const QUuid& id);
std::optional<QUuid> uuidFromText(QStringView text);

} // namespace Nerlo::JsonFields
