#pragma once

#include "WidgetSnapshot.h"
#include "platform/core/Clock.h"

#include <QString>
#include <functional>
#include <optional>

namespace Nerlo {

// What a quick-add chip of the widget runs: it finds the pinned preset in the current snapshot, parks a
// drink for the application to store, and asks for the widget to be reloaded. It runs in whichever
// process clicked the chip and never opens the store.
struct LogDrinkIntent {
    // The preset's id as text, as the chip carries it; unset for an intent made without one.
    std::optional<QString> presetId;

    LogDrinkIntent() = default;
    explicit LogDrinkIntent(QString presetId) : presetId(std::move(presetId)) {}

    static QString title();
    static QString presetParameterTitle();

    // Parks the drink and then calls `reloadTimelines`, also when parking failed. A parameter that is not a
    // UUID, or no pinned preset of that id in the snapshot, parks nothing and requests no reload. Never
    // throws; any thread.
    void perform(const std::function<void()>& reloadTimelines, const Clock& clock = SystemClock::shared()) const;

    // The first pinned preset of the current snapshot with this id.
    static std::optional<WidgetPreset> findPublishedPreset(const QUuid& id);
};

} // namespace Nerlo
