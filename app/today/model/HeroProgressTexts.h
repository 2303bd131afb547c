#pragma once

#include "app/records/core/UnitSystem.h"

#include <QString>

namespace Nerlo {

// The colour of the hero's verdict line, by ratio of the goal.
enum class HeroTone { secondary, accent, success };

// The texts of the hero figure and of the progress bar. The figures never follow the locale: a full
// stop is the decimal separator in every language.
namespace HeroProgressTexts {

// "1250" in ml (whole millilitres, halves away from zero), "33.8" in oz; no unit.
QString amountNumberText(double ml, UnitSystem unit);
// total ÷ goal as a whole percentage (halves away from zero) and "%"; "0%" without a goal. No upper limit.
QString percentText(double totalMl, double goalMl);
// "1250 of 2500 ml, 50%".
QString accessibilityValueText(double totalMl, double goalMl, UnitSystem unit);
// The localisation key of the verdict line.
QString statusKey(double totalMl, double goalMl, bool isDayOne);
HeroTone statusTone(double totalMl, double goalMl);

// The progress bar's accessibility value: the ratio as a percentage, at most 100, 0 for a negative or
// not-a-number ratio.
QString barPercentText(double fillRatio);
// The share of the bar that is filled: the ratio within 0 … 1, not-a-number as 0.
double barFillShare(double fillRatio);

} // namespace HeroProgressTexts

} // namespace Nerlo
