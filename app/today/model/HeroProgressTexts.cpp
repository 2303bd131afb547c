/*
 * Turns a day's total and goal into the hero display's texts and tone: amounts in ml or ounces, a
 * percentage, a spoken value, a status key and a bar's fill. A goal at or below zero, or not a
 * number, never divides; it yields zero or the behind status.
 */
#include "HeroProgressTexts.h"

#include "app/interface/formatting/Formatting.h"

#include <cmath>

namespace Nerlo::HeroProgressTexts {

namespace {

bool hasGoal(double goalMl) {
    return goalMl > 0; // false for not-a-number too
}

} // namespace

QString amountNumberText(double ml, UnitSystem unit) {
    if (unit == UnitSystem::oz)
        return localizedFigure(1, ml * fluidOuncesPerMl);
    // Millilitres are rounded to whole numbers first, while ounces keep one decimal.
    return localizedFigure(0, std::round(ml));
}

QString percentText(double totalMl, double goalMl) {
    return formatPercent(hasGoal(goalMl) ? totalMl / goalMl : 0);
}

QString accessibilityValueText(double totalMl, double goalMl, UnitSystem unit) {
    const QString unitText = unit == UnitSystem::oz ? QStringLiteral("oz") : QStringLiteral("ml");
    return amountNumberText(totalMl, unit) + QLatin1String(" of ") +
           amountNumberText(hasGoal(goalMl) ? goalMl : 0, unit) + QLatin1Char(' ') + unitText + QLatin1String(", ") +
           percentText(totalMl, goalMl);
}

// The ratio splits at 0.3 and 1. With a 2000 ml goal, 500 ml is behind, 600 ml is on track and
// 2000 ml is a goal hit. Up to 1.0001 a total a hair over the goal still counts as hit rather than
// bonus.
QString statusKey(double totalMl, double goalMl, bool isDayOne) {
    if (isDayOne && totalMl == 0)
        return QStringLiteral("stats.streak.day_one_hint");
    if (!hasGoal(goalMl))
        return QStringLiteral("stats.label.behind_target");
    const double ratio = totalMl / goalMl;
    if (!(ratio >= 0.3)) // a total that is not a number counts as behind
        return QStringLiteral("stats.label.behind_target");
    if (ratio < 1)
        return QStringLiteral("stats.label.on_track");
    if (ratio < 1.0001)
        return QStringLiteral("stats.label.goal_hit");
    return QStringLiteral("stats.label.goal_hit_bonus");
}

HeroTone statusTone(double totalMl, double goalMl) {
    if (!hasGoal(goalMl))
        return HeroTone::secondary;
    const double ratio = totalMl / goalMl;
    if (!(ratio >= 0.3))
        return HeroTone::secondary;
    if (ratio < 1)
        return HeroTone::accent;
    return HeroTone::success;
}

// Clamps the ratio to the range 0 through 1, so a ratio that is not a number shows as 0 percent.
QString barPercentText(double fillRatio) {
    double ratio = 0;
    if (fillRatio > 1)
        ratio = 1;
    else if (fillRatio >= 0)
        ratio = fillRatio;
    return formatPercent(ratio);
}

double barFillShare(double fillRatio) {
    if (!(fillRatio > 0))
        return 0;
    return std::min(fillRatio, 1.0);
}

} // namespace Nerlo::HeroProgressTexts
