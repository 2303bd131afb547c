/*
 * Each shared-file access here answers as if nothing were shared: no snapshot, no parked drinks,
 * no container path, and quickAdd does nothing and does not call its callback.
 */
#include "WidgetSharedFiles.h"

namespace Nerlo {

std::optional<WidgetSnapshot> WidgetSharedFiles::loadSnapshot() {
    return std::nullopt;
}

QList<PendingDrinkLog> WidgetSharedFiles::loadPending() {
    return {};
}

void WidgetSharedFiles::quickAdd(const QString&, const std::function<void()>&) {}

std::optional<QString> WidgetSharedFiles::containerPath() const {
    return std::nullopt;
}

} // namespace Nerlo
