/*
 * Reads JSON fields strictly and scans raw object text. Each require reader finds its key through
 * require, checks the value's JSON type and throws DecodingFailure through wrongType on absence or
 * mismatch. requireInteger, requireDate and requireUuid build on requireDouble and requireString,
 * and the optional readers hand over to them once absent and null have been taken as none.
 * memberTexts and exactInteger work on bytes rather than parsed values, so a caller keeps each
 * value's text as written and reads integers past a double's exact range.
 */
#include "JsonFields.h"

#include "IsoDate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <cmath>
#include <limits>

namespace Nerlo::JsonFields {

namespace {

// Finds the key or throws, so every required reader fails on absence in the same way before it
// checks a type.
QJsonValue require(const QJsonObject& object, QLatin1String key) {
    const auto it = object.constFind(key);
    if (it == object.constEnd())
        throw DecodingFailure(QStringLiteral("missing key \"%1\"").arg(key));
    return it.value();
}

// Never returns, so each reader's code after its type check runs only on a value of the expected
// type.
[[noreturn]] void wrongType(QLatin1String key, const char* expected) {
    throw DecodingFailure(QStringLiteral("key \"%1\" is not %2").arg(key, QLatin1String(expected)));
}

} // namespace

// The members of a JSON object's text that has already parsed: every bracket and quote is balanced, so the
// scan only steps over strings and nested values.
QList<std::pair<QString, QByteArray>> memberTexts(const QByteArray& data) {
    qsizetype at = 0;
    const auto skipSpace = [&] {
        while (at < data.size() && (data[at] == ' ' || data[at] == '\t' || data[at] == '\n' || data[at] == '\r'))
            ++at;
    };
    // Steps from an opening quote to just past its closing one; a backslash skips the byte after
    // it, so an escaped quote does not end the string.
    const auto skipString = [&] {
        for (++at; at < data.size() && data[at] != '"'; ++at) {
            if (data[at] == '\\')
                ++at;
        }
        ++at;
    };
    const auto skipValue = [&] {
        if (data[at] == '"') {
            skipString();
            return;
        }
        // A number, true, false or null ends at the first separator, closing bracket or blank.
        if (data[at] != '{' && data[at] != '[') {
            while (at < data.size() && !QByteArrayView(",}] \t\r\n").contains(data[at]))
                ++at;
            return;
        }
        // Brackets are counted with strings stepped over whole, so a bracket inside text does not
        // count: for [1,[2]] the depth goes 1, 2, 1, 0 and the scan stops just past the last
        // bracket.
        int depth = 0;
        do {
            const char c = data[at];
            if (c == '"') {
                skipString();
                continue;
            }
            if (c == '{' || c == '[')
                ++depth;
            else if (c == '}' || c == ']')
                --depth;
            ++at;
        } while (depth > 0 && at < data.size());
    };

    QList<std::pair<QString, QByteArray>> result;
    if (data.startsWith("\xEF\xBB\xBF")) // a byte-order mark, which the parser skips too
        at = 3;
    skipSpace();
    ++at; // {
    for (;;) {
        skipSpace();
        // An empty object, or the closing brace after the last member, ends the scan.
        if (at >= data.size() || data[at] == '}')
            break;
        const qsizetype keyStart = at;
        skipString();
        const QByteArray keyText = data.mid(keyStart, at - keyStart);
        skipSpace();
        ++at; // :
        skipSpace();
        const qsizetype valueStart = at;
        skipValue();
        const QString key = QJsonDocument::fromJson('[' + keyText + ']').array().at(0).toString();
        result.append({key, data.mid(valueStart, at - valueStart)});
        skipSpace();
        if (at < data.size() && data[at] == ',')
            ++at;
    }
    return result;
}

std::optional<qint64> exactInteger(QByteArrayView text) {
    const bool negative = text.startsWith('-');
    if (negative)
        text = text.sliced(1);
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // The significant digits, and the power of ten they are to be multiplied by.
    QByteArray digits;
    qint64 exponent = 0;
    qsizetype at = 0;
    while (at < text.size() && isDigit(text[at]))
        digits += text[at++];
    if (digits.isEmpty())
        return std::nullopt;
    // Each fraction digit lowers the exponent by one: "15.0" gives digits 150 and exponent -1.
    if (at < text.size() && text[at] == '.') {
        for (++at; at < text.size() && isDigit(text[at]); ++at, --exponent)
            digits += text[at];
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        const bool negativeExponent = at < text.size() && text[at] == '-';
        if (at < text.size() && (text[at] == '-' || text[at] == '+'))
            ++at;
        // An exponent marker with no digits after it, as in "1e" or "1e-", is not a number.
        if (at == text.size())
            return std::nullopt;
        qint64 written = 0;
        // Beyond a few hundred the answer no longer changes: zero digits aside, 10^400 overflows and 10^-400
        // leaves a fraction.
        for (; at < text.size() && isDigit(text[at]); ++at)
            written = std::min<qint64>(written * 10 + (text[at] - '0'), 100000);
        exponent += negativeExponent ? -written : written;
    }
    if (at != text.size())
        return std::nullopt;

    // Leading zeros go, so "007" counts as one digit; an all-zero number is zero whatever its
    // exponent or sign.
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove(0, 1);
    if (digits == "0")
        return 0;
    // Trailing zeros cancel a negative exponent: 150 with -1 becomes 15 with 0, while 155 with -1
    // ("15.5") keeps its fraction and is refused below.
    while (exponent < 0 && digits.endsWith('0')) {
        digits.chop(1);
        ++exponent;
    }
    // qint64's largest value has 19 digits; the check also bounds the zeros appended next, however
    // large the written exponent was.
    if (exponent < 0 || digits.size() + exponent > 19)
        return std::nullopt;
    digits += QByteArray(exponent, '0');

    // 19 digits fit in an unsigned 64-bit number; the sign's range is checked after.
    quint64 magnitude = 0;
    for (const char c : std::as_const(digits))
        magnitude = magnitude * 10 + quint64(c - '0');
    // The negative side reaches one further, to 2^63, for qint64's minimum.
    const quint64 limit = quint64(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
    if (magnitude > limit)
        return std::nullopt;
    // The negation is done on the unsigned value, so 2^63 comes out as qint64's minimum without a
    // signed overflow.
    return negative ? qint64(0 - magnitude) : qint64(magnitude);
}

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
    const double number = requireDouble(object, key);
    // Above 2^53 a double no longer holds every integer, so a larger value may differ from the
    // number written; exactInteger reads such text exactly.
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
    // A date must first be a string, so a number here fails as not a string.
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
    // A missing key reads as undefined, so absent and null both mean none.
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
    // Looks the key up again through requireDate, which reports a non-string or an unreadable
    // date.
    return requireDate(object, key);
}

QString uuidText(const QUuid& id) {
    return id.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QUuid> uuidFromText(QStringView text) {
    // The plain 36-character form only: no braces, no URN prefix.
    if (text.size() != 36)
        return std::nullopt;
    // fromString answers the null id both for the nil UUID and for text it cannot parse, so the
    // text tells the two apart.
    const QUuid id = QUuid::fromString(text);
    if (id.isNull() && text != u"00000000-0000-0000-0000-000000000000")
        return std::nullopt;
    return id;
}

} // namespace Nerlo::JsonFields
