#pragma once

#include "platform/core/Failure.h"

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

// A number read from a shared file, kept only when finite and between `low` (itself included only when
// `lowIncluded`) and `high`. Any program of the user can write the files, so every amount a reader counts
// with is bounded; one outside fails the file (DecodingFailure naming the key).
double within(double value, double low, double high, bool lowIncluded, QLatin1String key);

// Absent or null is none; a number that is not whole fails the file.
std::optional<qint64> optionalInteger(const QJsonObject& object, QLatin1String key);

QByteArray compact(const QJsonObject& object);

// The document's top-level object; anything else (malformed text, an array) is a DecodingFailure.
QJsonObject parseObject(const QByteArray& data);

} // namespace Nerlo::SharedJson
