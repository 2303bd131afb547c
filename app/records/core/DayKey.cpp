/*
 * Maps instants to logical-day keys and keys back to dates and instants. dayKey moves the
 * wall-clock date back one day before the day-start hour, and format writes the key. parse is the
 * single check that a key is valid. The remaining helpers derive day boundaries and neighbouring
 * keys from it, clamping hours to 0…23 first.
 */
#include "DayKey.h"

#include "WallTime.h"
#include "platform/core/Clock.h"
#include "platform/core/Failure.h"
#include "platform/core/IsoDate.h"
#include "platform/core/JsonFields.h"

#include <iterator>

namespace Nerlo::DayKey {

QString dayKey(const QDateTime& instant, int dayStartHour, const QTimeZone& zone) {
    const QDateTime local = instant.toTimeZone(zone);
    QDate date = local.date();
    // With a start hour of 4, local 01:30 falls before 04:00 and takes the previous date, while
    // 04:00 exactly keeps its own. An hour of 30 clamps to 23, and 0 never moves the date.
    if (local.time() < QTime(0, 0).addSecs(qBound(0, dayStartHour, 23) * 3600))
        date = date.addDays(-1);
    return format(date);
}

QString dayKey(const QDateTime& instant, int dayStartHour) {
    return dayKey(instant, dayStartHour, processTimeZone());
}

QString format(QDate date) {
    // Built by hand: QDate::toString pads years below 1000 inconsistently and is no faster. Every add makes
    // keys on its way to the store, so the years of four digits skip the formatting machinery.
    const int year = date.year();
    // Years of five digits or negative ones take the slower arg() path, which pads to at least
    // four digits.
    if (year >= 0 && year <= 9999) {
        // Each call keeps only the last digit, so year 987 yields 9/1000 = 0, 987/100 = 9, 98 → 8
        // and 7, giving "0987".
        const auto digit = [](int value) { return QChar(u'0' + value % 10); };
        const QChar key[] = {digit(year / 1000),
                             digit(year / 100),
                             digit(year / 10),
                             digit(year),
                             u'-',
                             digit(date.month() / 10),
                             digit(date.month()),
                             u'-',
                             digit(date.day() / 10),
                             digit(date.day())};
        return QString(key, std::size(key));
    }
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

std::optional<QDate> parse(QStringView key) {
    return IsoDate::dateFromText(key);
}

QDateTime firstInstantAtHour(QDate date, int hour, const QTimeZone& zone) {
    if (const auto instant = firstInstantAtWallTime(date, QTime(qBound(0, hour, 23), 0), zone))
        return *instant;
    // Not reachable with a zone's own data; the standard offset keeps the day from losing its start.
    const QDateTime wall(date, QTime(qBound(0, hour, 23), 0), Qt::UTC);
    return wall.addSecs(-zone.standardTimeOffset(wall));
}

QString requireKey(const QJsonObject& object, QLatin1String name) {
    QString key = JsonFields::requireString(object, name);
    // A present string that is not a real date, such as month 13, is rejected here too.
    if (!parse(key))
        throw DecodingFailure(QStringLiteral("key \"%1\" is not a day key").arg(name));
    return key;
}

std::optional<QDateTime> startOfDate(QStringView key, const QTimeZone& zone) {
    const auto date = parse(key);
    if (!date)
        return std::nullopt;
    return date->startOfDay(zone);
}

std::optional<QString> previousDayKey(QStringView key) {
    const auto date = parse(key);
    if (!date)
        return std::nullopt;
    // Stepping the date rather than the text carries over month and year boundaries.
    return format(date->addDays(-1));
}

} // namespace Nerlo::DayKey
