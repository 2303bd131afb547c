#pragma once

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QTimeZone>
#include <optional>

namespace Nerlo {

// A logical day runs from the day-start hour to the same hour the next day, so a drink at 01:30 counts
// for the day before. Its key is "yyyy-MM-dd"; keys of equal width sort by date as plain text.
namespace DayKey {

// Used wherever no profile says otherwise.
inline constexpr int defaultDayStartHour = 4;

// The calendar date of the instant's wall-clock time in `zone`, or the date before when that time of
// day is earlier than dayStartHour:00. Working on the wall clock, not by subtracting hours, keeps the
// key and the rollover (which fires at the wall-clock hour) in step across daylight-saving changes.
QString dayKey(const QDateTime& instant, int dayStartHour, const QTimeZone& zone);

// The same in the zone the process started with.
QString dayKey(const QDateTime& instant, int dayStartHour);

QString format(QDate date);

// The date a key names; nothing for any text that is not exactly "yyyy-MM-dd" of a real date.
std::optional<QDate> parse(QStringView key);

// The key under `name` of a record read from a file; throws DecodingFailure unless it parses.
QString requireKey(const QJsonObject& object, QLatin1String name);

// The first instant at which the wall clock in `zone` reads hour:00 on `date`: where the hour falls in a
// daylight-saving gap, the first instant after the gap; where it happens twice, its first occurrence. The
// rollover and the reminder day start there, so a day-start hour that a zone skips one night still starts
// that day instead of leaving it without a start.
QDateTime firstInstantAtHour(QDate date, int hour, const QTimeZone& zone);

// 00:00 of the key's date in `zone` (the start of the calendar day, not of the logical day).
std::optional<QDateTime> startOfDate(QStringView key, const QTimeZone& zone);

// The key of the calendar day before; nothing when the key does not parse.
std::optional<QString> previousDayKey(QStringView key);

} // namespace DayKey

} // namespace Nerlo
