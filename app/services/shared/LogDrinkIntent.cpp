/*
 * Runs the widget's quick-add action. The chip's preset id is parsed as a UUID and looked up among
 * the pinned presets of the snapshot on disk. That preset is copied into a PendingDrinkLog stamped
 * with the clock's time and parked for the application. The titles come from the localized bundle.
 */
#include "LogDrinkIntent.h"

#include "PendingDrinkLog.h"
#include "platform/core/JsonFields.h"
#include "platform/core/LocalizedBundle.h"
#include "platform/core/Logging.h"

namespace Nerlo {

QString LogDrinkIntent::title() {
    return localizedString(QStringLiteral("widget.intent.log_drink"));
}

QString LogDrinkIntent::presetParameterTitle() {
    return localizedString(QStringLiteral("widget.intent.parameter.preset"));
}

std::optional<WidgetPreset> LogDrinkIntent::findPublishedPreset(const QUuid& id) {
    // The snapshot is read fresh on every lookup. A missing or undecodable file, or one without
    // pinned presets, finds nothing.
    const auto snapshot = WidgetSnapshot::load();
    if (!snapshot || !snapshot->pinnedPresets)
        return std::nullopt;
    for (const WidgetPreset& preset : *snapshot->pinnedPresets) {
        if (preset.id == id)
            return preset;
    }
    return std::nullopt;
}

void LogDrinkIntent::perform(const std::function<void()>& reloadTimelines, const Clock& clock) const {
    // An unset id becomes empty text, which fails the UUID parse below and takes the logged early
    // return.
    const QString text = presetId.value_or(QString());
    qCInfo(Logger::widget, "Quick add fired for preset %s", qUtf8Printable(text));
    const auto id = JsonFields::uuidFromText(text);
    const auto preset = id ? findPublishedPreset(*id) : std::nullopt;
    if (!preset) {
        qCCritical(Logger::widget, "Quick add ignored: no published preset for %s", qUtf8Printable(text));
        return;
    }
    // Every call makes a new drink id, so two taps on the same chip park two separate files.
    const PendingDrinkLog drink{
        .id = QUuid::createUuid(),
        .presetId = preset->id,
        .amountMl = preset->volumeMl,
        .hydrationCoefficient = preset->hydrationCoefficient,
        .presetName = preset->name,
        .presetIcon = preset->icon,
        .requestedAt = clock.now(),
        .caffeineMgPer100Ml = preset->caffeineMgPer100Ml,
    };
    // A failed park is only logged. Control still falls through to the reload, so the widget
    // redraws from what is on disk.
    try {
        PendingDrinkLog::park(drink);
        qCInfo(Logger::widget, "Quick add parked %fml for the app to drain", drink.amountMl);
    } catch (const Failure& failure) {
        qCCritical(Logger::widget, "Quick add could not park a drink: %s", qUtf8Printable(failure.text()));
    }
    if (reloadTimelines)
        reloadTimelines();
}

} // namespace Nerlo
