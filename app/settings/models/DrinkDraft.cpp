/*
 * Supplies the drink editor's draft rules: a new drink's defaults, choosing a kind, caffeine and
 * factor conversions between stored and shown units, ounce input, and finding the draft in
 * whichever editor state is open.
 */
#include "DrinkDraft.h"

#include "app/records/core/UnitSystem.h"

#include <cmath>

namespace Nerlo {

QString DrinkDraft::newDrinkIcon() {
    return QString::fromUtf8("\U0001F95B");
}

DrinkDraft DrinkDraft::newDrink() {
    return DrinkDraft{QString(), 250, newDrinkIcon(), DrinkKind::custom, 1.0, std::nullopt};
}

void DrinkDraft::applyKind(DrinkKind kind) {
    // The icon follows the new kind only while it is still the old kind's default or the new-drink
    // icon; otherwise the user's pick stays.
    if (icon == DrinkKinds::defaultIcon(drinkKind) || icon == newDrinkIcon())
        icon = DrinkKinds::defaultIcon(kind);
    drinkKind = kind;
    hydrationCoefficient = DrinkKinds::defaultHydrationCoefficient(kind);
    caffeineMgPer100Ml.reset();
}

double DrinkDraft::caffeineMg() const {
    const double per100Ml = caffeineMgPer100Ml.value_or(DrinkKinds::defaultCaffeineMgPer100Ml(drinkKind));
    // Example: 95 mg per 100 ml in 250 ml is 237.5, which rounds to 238.
    return std::round(per100Ml * volumeMl / 100);
}

void DrinkDraft::setServingCaffeineMg(double mg) {
    // A volume of zero or less leaves the stored caffeine unchanged.
    if (volumeMl > 0)
        caffeineMgPer100Ml = mg * 100 / volumeMl;
}

double DrinkDraft::factorPercent() const {
    return std::round(hydrationCoefficient * 100);
}

double DrinkDraft::volumeMlFromOunces(double ounces) {
    // Exact comparison against the range's ends, so only those two values are snapped.
    if (ounces == minimumVolumeOz)
        return minimumVolumeMl;
    if (ounces == maximumVolumeOz)
        return maximumVolumeMl;
    return ounces / fluidOuncesPerMl;
}

const DrinkDraft* DrinkEditorState::draft() const {
    if (const auto* creating = std::get_if<Creating>(&state))
        return &creating->draft;
    if (const auto* editing = std::get_if<Editing>(&state))
        return &editing->draft;
    return nullptr;
}

} // namespace Nerlo
