#include "IsoDate.h"

#include <QTimeZone>

namespace Nerlo::IsoDate {

namespace {

// The value of `count` ASCII digits at `at`, or -1 when any of them is something else ("\d" in other
// scripts, full-width digits, a sign).
int digitsAt(QStringView text, qsizetype at, int count) {
    int value = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

} // namespace

std::optional<QDate> dateFromText(QStringView text) {
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return std::nullopt;
    const int year = digitsAt(text, 0, 4);
    const int month = digitsAt(text, 5, 2);
    const int day = digitsAt(text, 8, 2);
    if (year < 1 || month < 0 || day < 0 || !QDate::isValid(year, month, day))
        return std::nullopt;
    return QDate(year, month, day);
}

QString toText(const QDateTime& instant) {
    const QDateTime utc = instant.toUTC();
    return utc.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QLatin1Char('Z');
}

std::optional<QDateTime> fromText(QStringView text) {
    // Read by hand rather than by a regular expression: the widget reads every parked drink's dates, and a
    // compiled expression would cost it the expression library's pages for these few fixed positions.
    // "yyyy-MM-ddTHH:mm:ss" is 19 characters, then "Z" or "+hh:mm".
    constexpr qsizetype dateTimeLength = 19;
    if (text.size() != dateTimeLength + 1 && text.size() != dateTimeLength + 6)
        return std::nullopt;
    const auto separatorAt = [&](qsizetype at, char16_t separator) { return text[at].unicode() == separator; };
    const std::optional<QDate> date = dateFromText(text.first(10));
    if (!date || !separatorAt(10, u'T') || !separatorAt(13, u':') || !separatorAt(16, u':'))
        return std::nullopt;
    const int hour = digitsAt(text, 11, 2);
    const int minute = digitsAt(text, 14, 2);
    const int second = digitsAt(text, 17, 2);
    if (hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    const QTime time(hour, minute, second);
    if (!time.isValid())
        return std::nullopt;

    int offsetSeconds = 0;
    if (text.size() == dateTimeLength + 1) {
        if (!separatorAt(dateTimeLength, u'Z'))
            return std::nullopt;
    } else {
        const bool minus = separatorAt(dateTimeLength, u'-');
        if ((!minus && !separatorAt(dateTimeLength, u'+')) || !separatorAt(dateTimeLength + 3, u':'))
            return std::nullopt;
        const int hours = digitsAt(text, dateTimeLength + 1, 2);
        const int minutes = digitsAt(text, dateTimeLength + 4, 2);
        if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59)
            return std::nullopt;
        offsetSeconds = (hours * 3600 + minutes * 60) * (minus ? -1 : 1);
    }
    const QDateTime instant = QDateTime(*date, time, Qt::OffsetFromUTC, offsetSeconds).toUTC();
    // An offset can carry the instant out of the years toText writes in four digits; such a date could
    // not be read back once written.
    if (instant.date().year() < 1 || instant.date().year() > 9999)
        return std::nullopt;
    return instant;
}

} // namespace Nerlo::IsoDate
