/*
 * Builds one widget reading from the tray application's snapshot plus the drinks the widget parked
 * that the snapshot does not yet hold, then derives every shown figure from it. The constructor
 * adds pendingHydrationMl to the snapshot total, takes unit, week, streak and presets with empty
 * defaults, and sets the pace fraction only when the snapshot carries a day-start hour. The other
 * methods read only these fields, so a reading is a fixed value for its moment.
 */
#include "WidgetReading.h"

#include "app/interface/formatting/Formatting.h"
#include "app/records/core/DayKey.h"
#include "app/services/pace/Pace.h"

#include <QLocale>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <limits>

namespace Nerlo {

QString widgetPercentText(double ratio, const QString& localeName) {
    // A NaN or infinite ratio gives an empty string instead of reaching the locale formatter.
    if (!std::isfinite(ratio))
        return {};
    return formatPercent(ratio, QLocale(localeName));
}

WidgetReading::WidgetReading(const WidgetSnapshot& snapshot, const QList<PendingDrinkLog>& pending,
                             const QDateTime& now, const QTimeZone& zone)
    : totalMl(snapshot.todayTotalMl + pendingHydrationMl(pending, snapshot, zone)), goalMl(snapshot.goalMl),
      unitSystem(snapshot.unitSystemRaw == QLatin1String("oz") ? UnitSystem::oz : UnitSystem::ml),
      week(snapshot.week.value_or(QList<WidgetDay>())), streakDays(snapshot.streakDays.value_or(0)),
      presets(snapshot.pinnedPresets.value_or(QList<WidgetPreset>())) {
    // Without a day-start hour paceFraction stays empty, and paceDifference then reports nothing.
    if (snapshot.dayStartHour)
        paceFraction = expectedProgress(now, *snapshot.dayStartHour, zone);
}

double WidgetReading::pendingHydrationMl(const QList<PendingDrinkLog>& pending, const WidgetSnapshot& snapshot,
                                         const QTimeZone& zone) {
    const int hour = snapshot.dayStartHour.value_or(DayKey::defaultDayStartHour);
    // The snapshot's day and each drink's day are keyed with the same hour and zone, so the two
    // keys compare directly.
    const QString day = DayKey::dayKey(snapshot.updatedAt, hour, zone);
    QSet<QUuid> stored;
    // Without the stored id list the set stays empty and the older rule below, comparing against
    // updatedAt, decides instead.
    if (snapshot.storedPendingIds)
        stored = QSet<QUuid>(snapshot.storedPendingIds->cbegin(), snapshot.storedPendingIds->cend());
    double sum = 0;
    for (const PendingDrinkLog& drink : pending) {
        // Drinks at or after validUntil belong to a later day, so both rules skip them.
        if (drink.requestedAt >= snapshot.validUntil)
            continue;
        // Nerlo writes the snapshot while it drains too, so one newer than a drink need not hold it: only the
        // ids it names are in its total. The store puts a drink into the day of its request.
        const bool counts = snapshot.storedPendingIds
                                ? !stored.contains(drink.id) && DayKey::dayKey(drink.requestedAt, hour, zone) == day
                                : drink.requestedAt > snapshot.updatedAt;
        if (counts)
            sum += drink.amountMl * drink.hydrationCoefficient;
    }
    return sum;
}

double WidgetReading::fillRatio() const {
    // 800 ml of a 2000 ml goal gives 0.4; a goal of zero or below gives 0 instead of dividing.
    return goalMl > 0 ? totalMl / goalMl : 0;
}

bool WidgetReading::goalReached() const {
    return goalMl > 0 && totalMl >= goalMl;
}

QString WidgetReading::percentText() const {
    return percentText(QLocale::system().name());
}

QString WidgetReading::percentText(const QString& localeName) const {
    return widgetPercentText(fillRatio(), localeName);
}

std::optional<double> WidgetReading::remainingMl() const {
    const double remaining = goalMl - totalMl;
    // A goal met exactly or passed gives no value rather than zero or a negative amount.
    if (remaining > 0)
        return remaining;
    return std::nullopt;
}

int WidgetReading::summaryPercent() const {
    if (goalMl <= 0)
        return 0;
    // The snapshot's amounts are bounded, but parked drinks add to the total however many there are, and a
    // double beyond the int range does not convert.
    return int(std::round(std::min(totalMl / goalMl * 100, double(std::numeric_limits<int>::max()))));
}

std::optional<WidgetReading::PaceDifference> WidgetReading::paceDifference() const {
    if (!paceFraction || goalMl <= 0)
        return std::nullopt;
    // With a 2000 ml goal and a pace of 0.5 the expected amount is 1000 ml: a total of 950 ml is
    // 50 ml off, under the 100 ml threshold, so nothing is reported; 800 ml gives behind by 200
    // ml.
    const double difference = totalMl - *paceFraction * goalMl;
    if (std::abs(difference) < 0.05 * goalMl)
        return std::nullopt;
    return PaceDifference{difference < 0, std::abs(difference)};
}

WidgetReading::GoalHitCount WidgetReading::goalHitCount() const {
    // days counts every week entry, so the denominator is the week's length, whatever it is.
    GoalHitCount count{0, int(week.size())};
    for (const WidgetDay& day : week)
        count.hits += day.goalHit ? 1 : 0;
    return count;
}

QString WidgetReading::heroNumber() const {
    if (unitSystem == UnitSystem::oz)
        return localizedFigure(1, totalMl * fluidOuncesPerMl);
    return localizedFigure(0, std::round(totalMl));
}

} // namespace Nerlo
