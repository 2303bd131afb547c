/*
 * Works out how far the current logical day, which begins at dayStartHour:00 in a given zone, has
 * run, and turns that into the share of the daily goal expected by now. expectedProgress builds on
 * hoursSinceDayStart and clamps its ratio to 0 to 1.
 */
#include "Pace.h"

#include "app/records/core/DayKey.h"

#include <cmath>

namespace Nerlo {

double hoursSinceDayStart(const QDateTime& now, int dayStartHour, const QTimeZone& zone) {
    if (dayStartHour < 0 || dayStartHour > 23)
        return 0;
    const QDate today = now.toTimeZone(zone).date();
    QDateTime start = DayKey::firstInstantAtHour(today, dayStartHour, zone);
    if (!start.isValid())
        return 0;
    // The logical day began yesterday when today's start hour is still ahead: start hour 6 at
    // 03:00 gives yesterday 06:00, so 21 hours. If yesterday's start is invalid, start stays after
    // now and the result is negative.
    if (start > now) {
        const QDateTime yesterday = DayKey::firstInstantAtHour(today.addDays(-1), dayStartHour, zone);
        if (yesterday.isValid())
            start = yesterday;
    }
    return double(start.msecsTo(now)) / 3'600'000.0;
}

double expectedProgress(const QDateTime& now, int dayStartHour, const QTimeZone& zone) {
    // No hour of the day, no day to pace.
    if (dayStartHour < 0 || dayStartHour > 23)
        return 0;
    const double hours = hoursSinceDayStart(now, dayStartHour, zone);
    // Pace runs to 23:00. Start hour 6 at 12:00 gives 6 / 17 ≈ 0.35. Start hour 23 leaves no span,
    // so progress is 1 at once.
    const int span = 23 - dayStartHour;
    if (span <= 0)
        return 1;
    const double ratio = hours / span;
    // Negative hours, from the fallback above, give 0.
    if (std::isnan(ratio) || ratio < 0)
        return 0;
    return ratio >= 1 ? 1 : ratio;
}

} // namespace Nerlo
