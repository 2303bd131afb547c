#pragma once

#include "widget/core/WidgetTimeline.h"

namespace Nerlo {

// The files the tray application shares with the widget, read afresh at every call.
class WidgetSharedFiles final : public WidgetSource {
public:
    std::optional<WidgetSnapshot> loadSnapshot() override;
    QList<PendingDrinkLog> loadPending() override;
    void quickAdd(const QString& presetId, const std::function<void()>& reload) override;

    std::optional<QString> containerPath() const;
};

} // namespace Nerlo
