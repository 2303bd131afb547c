#pragma once

#include "platform/Failure.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <optional>

// The encoding rules the shared files have in common: compact JSON, dates as whole UTC seconds with "Z",
// upper-case UUIDs, optional values left out rather than written as null.
namespace Nerlo::SharedJson {

// A finite number. Qt writes null for NaN and the infinities, which would leave a file no reader accepts,
// so the encoder refuses them instead (a Failure naming the key).
double finite(double value, QLatin1String key);
void putNumber(QJsonObject& object, QLatin1String key, double value);
void putOptionalNumber(QJsonObject& object, QLatin1String key, const std::optional<double>& value);
void putDate(QJsonObject& object, QLatin1String key, const QDateTime& value);

// Absent or null is none; a number that is not whole fails the file.
std::optional<qint64> optionalInteger(const QJsonObject& object, QLatin1String key);

QByteArray compact(const QJsonObject& object);

// The document's top-level object; anything else (malformed text, an array) is a DecodingFailure.
QJsonObject parseObject(const QByteArray& data);

} // namespace Nerlo::SharedJson
