/*
 * Splits the quick-add presets into rows for display and names each tile by the preset's position
 * in the whole list. Row order and identifier numbering therefore agree across rows.
 */
#include "QuickAddLayout.h"

namespace Nerlo::QuickAddLayout {

QList<QList<DrinkPreset>> rows(const QList<DrinkPreset>& presets) {
    QList<QList<DrinkPreset>> result;
    // Seven presets give rows of 3, 3 and 1. `mid` shortens the last slice at the list's end, and
    // an empty list gives no rows.
    for (qsizetype i = 0; i < presets.size(); i += tilesPerRow)
        result.append(presets.mid(i, tilesPerRow));
    return result;
}

QString tileIdentifier(const QList<DrinkPreset>& presets, const DrinkPreset& preset) {
    qsizetype index = 0;
    for (qsizetype i = 0; i < presets.size(); ++i) {
        // Matching is by id alone. When ids repeat, the first position wins; an id that is absent
        // leaves the index at 0.
        if (presets.at(i).id == preset.id) {
            index = i;
            break;
        }
    }
    return QStringLiteral("popover.preset.") + QString::number(index);
}

} // namespace Nerlo::QuickAddLayout
