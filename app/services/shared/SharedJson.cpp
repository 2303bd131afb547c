/*
 * Shared write and read helpers for the JSON of shared files. The put functions refuse non-finite
 * numbers and invalid dates before inserting anything. within and optionalInteger check values as
 * they are read back. compact and parseObject convert between objects and bytes. Writers throw
 * Failure and readers throw DecodingFailure.
 */
#include "SharedJson.h"

#include "platform/core/IsoDate.h"
#include "platform/core/JsonFields.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <cmath>

namespace Nerlo::SharedJson {

double finite(double value, QLatin1String key) {
    if (!std::isfinite(value))
        throw Failure(QStringLiteral("\"%1\" is not a finite number").arg(key));
    return value;
}

void putNumber(QJsonObject& object, QLatin1String key, double value) {
    object.insert(key, finite(value, key));
}

void putOptionalNumber(QJsonObject& object, QLatin1String key, const std::optional<double>& value) {
    if (value)
        putNumber(object, key, *value);
}

void putDate(QJsonObject& object, QLatin1String key, const QDateTime& value) {
    if (!value.isValid())
        throw Failure(QStringLiteral("\"%1\" is not a valid date").arg(key));
    object.insert(key, IsoDate::toText(value));
}

double within(double value, double low, double high, bool lowIncluded, QLatin1String key) {
    // within(0, 0, 5000, false, k) fails because 0 is not above low. With lowIncluded true it
    // passes. NaN and the infinities fail through the isfinite test whatever the bounds are.
    const bool aboveLow = lowIncluded ? value >= low : value > low;
    if (!std::isfinite(value) || !aboveLow || value > high)
        throw DecodingFailure(QStringLiteral("key \"%1\" is out of range").arg(key));
    return value;
}

std::optional<qint64> optionalInteger(const QJsonObject& object, QLatin1String key) {
    const QJsonValue value = object.value(key);
    // Absent or null gives none. Any other value goes through requireInteger, so a string or 2.5
    // fails the file.
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return JsonFields::requireInteger(object, key);
}

QByteArray compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QJsonObject parseObject(const QByteArray& data) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError)
        throw DecodingFailure(
            QStringLiteral("malformed JSON at offset %1: %2").arg(error.offset).arg(error.errorString()));
    // Valid JSON that is an array or a scalar still fails here.
    if (!document.isObject())
        throw DecodingFailure(QStringLiteral("the document is not an object"));
    return document.object();
}

} // namespace Nerlo::SharedJson
