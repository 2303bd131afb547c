#pragma once

#include "app/records/core/UnitSystem.h"
#include "app/services/shared/PendingDrinkLog.h"
#include "app/services/shared/WidgetSnapshot.h"

#include <QTimeZone>
#include <optional>

namespace Nerlo {

// A ratio in the percent style of a locale ("de_DE", "en_US"), no fraction digits; empty for a ratio that
// is not a number.
QString widgetPercentText(double ratio, const QString& localeName);

// What one moment of the widget shows: the application's figures with the drinks the widget parked since.
struct WidgetReading {
    double totalMl = 0;
    double goalMl = 0;
    UnitSystem unitSystem = UnitSystem::ml;
    QList<WidgetDay> week;
    int streakDays = 0;
    QList<WidgetPreset> presets;
    std::optional<double> paceFraction;

    bool operator==(const WidgetReading&) const = default;

    WidgetReading() = default;
    WidgetReading(const WidgetSnapshot& snapshot, const QList<PendingDrinkLog>& pending, const QDateTime& now,
                  const QTimeZone& zone = QTimeZone::systemTimeZone());

    // The parked drinks the snapshot does not hold yet: those requested in its logical day (before its
    // validUntil, from the day-start hour on, in `zone`) that it does not name as stored. A drink parked for
    // an earlier day is stored into that day, and one at or after validUntil into a later one. A snapshot
    // that names none (an earlier build's) holds, as that build wrote it, every drink requested up to its
    // updatedAt.
    static double pendingHydrationMl(const QList<PendingDrinkLog>& pending, const WidgetSnapshot& snapshot,
                                     const QTimeZone& zone = QTimeZone::systemTimeZone());

    // Not clamped: above 1 once the goal is passed; 0 without a goal.
    double fillRatio() const;
    bool goalReached() const;
    // The fill ratio in the system locale's percent style.
    QString percentText() const;
    QString percentText(const QString& localeName) const;
    // The amount still to drink, only while above 0.
    std::optional<double> remainingMl() const;
    // The whole percent of the spoken summary.
    int summaryPercent() const;

    struct PaceDifference {
        bool behind = false;
        double amountMl = 0;
    };
    // Only when the pace is known, there is a goal and the gap is at least 5 % of it.
    std::optional<PaceDifference> paceDifference() const;

    struct GoalHitCount {
        int hits = 0;
        int days = 0;
    };
    GoalHitCount goalHitCount() const;

    // The big figure without its unit: whole millilitres or ounces with one decimal, written as its goal is
    // (localizedFigure).
    QString heroNumber() const;
};

} // namespace Nerlo
