#pragma once

#include "app/records/core/UnitSystem.h"

#include <QString>

namespace Nerlo {

// The colour of the hero's verdict line, by ratio of the goal.
enum class HeroTone { secondary, accent, success };

// The texts of the hero figure and of the progress bar, written as every window writes amounts and
// percentages: the tray, the statistics and the widget show the same day in the same figures.
namespace HeroProgressTexts {

// "1,250" in ml (whole millilitres, halves away from zero), "33.8" in oz; no unit (localizedFigure).
QString amountNumberText(double ml, UnitSystem unit);
// total ÷ goal as formatPercent writes it ("50%", "50 %", "%50"); 0 without a goal. No upper limit.
QString percentText(double totalMl, double goalMl);
// "1,250 of 2,500 ml, 50%".
QString accessibilityValueText(double totalMl, double goalMl, UnitSystem unit);
// The localisation key of the verdict line.
QString statusKey(double totalMl, double goalMl, bool isDayOne);
HeroTone statusTone(double totalMl, double goalMl);

// The progress bar's accessibility value: the ratio as formatPercent writes it, at most 100 %, 0 for a
// negative or not-a-number ratio.
QString barPercentText(double fillRatio);
// The share of the bar that is filled: the ratio within 0 … 1, not-a-number as 0.
double barFillShare(double fillRatio);

} // namespace HeroProgressTexts

} // namespace Nerlo
