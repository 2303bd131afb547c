#pragma once

#include "app/interface/widgets/Theme.h"
#include "app/statistics/model/StatisticsRules.h"

namespace Nerlo {

// The theme's colour for a statistics colour token, at an opacity.
QColor statisticsColor(StatisticsRules::ColorToken token, double opacity = 1);
QColor statisticsColor(StatisticsRules::ColorToken token, double opacity, Appearance appearance);

// The colour of a day's number in the heat map, in an appearance: its token, or, on a tinted day, the text
// colour that reads on the tint as it lands on the card's Surface.
QColor heatmapNumberColor(const StatisticsRules::HeatmapCellStyle& style, Appearance appearance);

namespace StatisticsAccessibility {
// Registers the charts and the heat map as single elements (a name, the heat map's caption as value, no
// children), the cards and badges as texts, and the tab bar's segments as buttons that are selected.
// Each of those classes calls it as it is made: an interface made before it would keep the stock one.
void install();
} // namespace StatisticsAccessibility

} // namespace Nerlo
