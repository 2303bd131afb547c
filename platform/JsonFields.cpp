/*
 * Strict typed readers over a QJsonObject that turn a missing key or a wrong JSON type into a
 * DecodingFailure naming the key. Each require reader uses the require() lookup and then a type
 * test, with wrongType() building the message. The integer, date and UUID readers build on the
 * number and string readers, and the optional readers give nullopt only for an absent or null
 * value.
 */
#include "JsonFields.h"

#include "IsoDate.h"

#include <QJsonValue>
#include <cmath>

namespace Nerlo::JsonFields {

namespace {

// Tells an absent key from one holding null: a present null passes here and then fails the
// caller's type test.
QJsonValue require(const QJsonObject& object, QLatin1String key) {
    const auto it = object.constFind(key);
    if (it == object.constEnd())
        throw DecodingFailure(QStringLiteral("missing key \"%1\"").arg(key));
    return it.value();
}

[[noreturn]] void wrongType(QLatin1String key, const char* expected) {
    throw DecodingFailure(QStringLiteral("key \"%1\" is not %2").arg(key, QLatin1String(expected)));
}

} // namespace

QString requireString(const QJsonObject& object, QLatin1String key) {
    const QJsonValue value = require(object, key);
    if (!value.isString())
        wrongType(key, "a string");
    return value.toString();
}

double requireDouble(const QJsonObject& object, QLatin1String key) {
    const QJsonValue value = require(object, key);
    if (!value.isDouble())
        wrongType(key, "a number");
    return value.toDouble();
}

qint64 requireInteger(const QJsonObject& object, QLatin1String key) {
    // Only whole values within the bound pass, and the bound lies far inside the qint64 range, so
    // the cast cannot overflow; 3.0 returns 3, while 2.5 fails because trunc gives 2.
    const double number = requireDouble(object, key);
    if (std::trunc(number) != number || std::fabs(number) > 9007199254740992.0)
        wrongType(key, "a whole number");
    return static_cast<qint64>(number);
}

bool requireBool(const QJsonObject& object, QLatin1String key) {
    const QJsonValue value = require(object, key);
    if (!value.isBool())
        wrongType(key, "a boolean");
    return value.toBool();
}

QDateTime requireDate(const QJsonObject& object, QLatin1String key) {
    const auto date = IsoDate::fromText(requireString(object, key));
    if (!date)
        wrongType(key, "an ISO-8601 date");
    return *date;
}

QUuid requireUuid(const QJsonObject& object, QLatin1String key) {
    const auto id = uuidFromText(requireString(object, key));
    if (!id)
        wrongType(key, "a UUID");
    return *id;
}

std::optional<double> optionalDouble(const QJsonObject& object, QLatin1String key) {
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isDouble())
        wrongType(key, "a number");
    return value.toDouble();
}

std::optional<QDateTime> optionalDate(const QJsonObject& object, QLatin1String key) {
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return requireDate(object, key);
}

QString uuidText(const QUuid& id) {
    return id.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QUuid> uuidFromText(QStringView text) {
    // The plain 36-character form only: no braces, no URN prefix.
    if (text.size() != 36)
        return std::nullopt;
    const QUuid id = QUuid::fromString(text);
    // fromString gives a null id for text it cannot parse, so a null result is kept only when the
    // text is the nil form itself.
    if (id.isNull() && text != u"00000000-0000-0000-0000-000000000000")
        return std::nullopt;
    return id;
}

} // namespace Nerlo::JsonFields
