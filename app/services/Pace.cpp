#include "Pace.h"

#include <cmath>

namespace Nerlo {

namespace {

// The first instant of `date` in `zone` whose wall-clock time has reached hour:00. In a spring-forward
// gap that is the first instant after the gap; in a repeated hour, its first occurrence. Offsets move in
// steps of whole quarter hours, so stepping by 15 minutes from the start of the day meets the boundary.
QDateTime firstInstantAtHour(QDate date, int hour, const QTimeZone& zone) {
    const QDateTime start = date.startOfDay(zone);
    if (!start.isValid())
        return {};
    const QTime target(hour, 0);
    for (QDateTime candidate = start; candidate.toTimeZone(zone).date() == date;
         candidate = candidate.addSecs(15 * 60)) {
        if (candidate.toTimeZone(zone).time() >= target)
            return candidate;
    }
    return {};
}

} // namespace

double hoursSinceDayStart(const QDateTime& now, int dayStartHour, const QTimeZone& zone) {
    if (dayStartHour < 0 || dayStartHour > 23)
        return 0;
    const QDate today = now.toTimeZone(zone).date();
    QDateTime start = firstInstantAtHour(today, dayStartHour, zone);
    if (!start.isValid())
        return 0;
    if (start > now) {
        const QDateTime yesterday = firstInstantAtHour(today.addDays(-1), dayStartHour, zone);
        if (yesterday.isValid())
            start = yesterday;
    }
    return double(start.msecsTo(now)) / 3'600'000.0;
}

double expectedProgress(const QDateTime& now, int dayStartHour, const QTimeZone& zone) {
    const double hours = hoursSinceDayStart(now, dayStartHour, zone);
    const int span = dayStartHour <= 23 ? 23 - dayStartHour : 47 - dayStartHour;
    if (span <= 0)
        return 1;
    const double ratio = hours / span;
    if (std::isnan(ratio) || ratio < 0)
        return 0;
    return ratio >= 1 ? 1 : ratio;
}

} // namespace Nerlo
