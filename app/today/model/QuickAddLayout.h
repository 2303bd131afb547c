#pragma once

#include "app/records/store/DrinkPreset.h"

#include <QList>

namespace Nerlo {

namespace QuickAddLayout {

inline constexpr int tilesPerRow = 3;

// The presets in order, cut into rows of three; the last row holds the remaining one or two.
QList<QList<DrinkPreset>> rows(const QList<DrinkPreset>& presets);

// The tile's identifier, "popover.preset." and the position of the first preset with that id (0 when
// none has it), so the numbers run across the rows in display order.
QString tileIdentifier(const QList<DrinkPreset>& presets, const DrinkPreset& preset);

} // namespace QuickAddLayout

} // namespace Nerlo
