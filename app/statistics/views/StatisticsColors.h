#pragma once

#include "app/interface/widgets/Theme.h"
#include "app/statistics/model/StatisticsRules.h"

namespace Nerlo {

// The theme's colour for a statistics colour token, at an opacity.
QColor statisticsColor(StatisticsRules::ColorToken token, double opacity = 1);
QColor statisticsColor(StatisticsRules::ColorToken token, double opacity, Appearance appearance);

// A day's square in the heat map: the accent at the day's share of the goal, its strongest tint no stronger than
// keeps the day's number in TextPrimary at a margin over 4.5:1 on it, in either appearance.
QColor heatmapFillColor(const StatisticsRules::HeatmapCellStyle& style, Appearance appearance);
// The day's number: TextPrimary on every tinted square, so the digits keep one colour across the month.
QColor heatmapNumberColor(const StatisticsRules::HeatmapCellStyle& style, Appearance appearance);

namespace StatisticsAccessibility {
// Registers the charts and the heat map as single elements (a name, the heat map's caption as value, no
// children), the cards and badges as texts, and the tab bar's segments as buttons that are selected.
// Each of those classes calls it as it is made: an interface made before it would keep the stock one.
void install();
} // namespace StatisticsAccessibility

} // namespace Nerlo
