#pragma once

#include <QDateTime>
#include <QTimeZone>

namespace Nerlo {

// Hours since the current logical day began at dayStartHour:00 in `zone` (the day before when that hour
// has not come yet today).
double hoursSinceDayStart(const QDateTime& now, int dayStartHour, const QTimeZone& zone);

// The share of the daily goal expected by `now`: 0 at the day's start, rising evenly to 1 at 23:00 and
// staying 1 until the next day starts; 0 for an hour outside 0 to 23. Pure; safe from any thread.
double expectedProgress(const QDateTime& now, int dayStartHour, const QTimeZone& zone);

} // namespace Nerlo
