/*
 * Implements WidgetSource over the shared container: each call rereads the snapshot and the parked
 * drinks, keeping only each parked record's drink. Quick add hands the preset id to LogDrinkIntent
 * together with the reload callback.
 */
#include "WidgetSharedFiles.h"

#include "app/services/shared/LogDrinkIntent.h"
#include "app/services/shared/SharedContainer.h"

namespace Nerlo {

std::optional<WidgetSnapshot> WidgetSharedFiles::loadSnapshot() {
    return WidgetSnapshot::load();
}

QList<PendingDrinkLog> WidgetSharedFiles::loadPending() {
    QList<PendingDrinkLog> drinks;
    for (const ParkedDrink& parked : PendingDrinkLog::loadAll())
        drinks.append(parked.drink);
    return drinks;
}

void WidgetSharedFiles::quickAdd(const QString& presetId, const std::function<void()>& reload) {
    LogDrinkIntent(presetId).perform(reload);
}

std::optional<QString> WidgetSharedFiles::containerPath() const {
    return sharedContainerPath();
}

} // namespace Nerlo
