#pragma once

#include "StatisticsRules.h"
#include "app/interface/Theme.h"

namespace Nerlo {

// The theme's colour for a statistics colour token, at an opacity.
QColor statisticsColor(StatisticsRules::ColorToken token, double opacity = 1);

namespace StatisticsAccessibility {
// Registers the charts and the heat map as single elements: a name, the caption as value, no children.
void install();
} // namespace StatisticsAccessibility

} // namespace Nerlo
