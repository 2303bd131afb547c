/*
 * Gives each drink kind its default hydration coefficient, caffeine per 100 ml, icon and
 * translation key. DrinkChoice draws on the coefficient, icon and key for a kind chosen without a
 * preset.
 */
#include "DrinkKind.h"

namespace Nerlo::DrinkKinds {

double defaultHydrationCoefficient(DrinkKind kind) {
    switch (kind) {
    case DrinkKind::milk:
        return 1.2;
    case DrinkKind::sportsDrink:
        return 1.1;
    case DrinkKind::energyDrink:
        return 0.9;
    case DrinkKind::alcohol:
        return 0.75;
    case DrinkKind::water:
    case DrinkKind::juice:
    case DrinkKind::tea:
    case DrinkKind::coffee:
    case DrinkKind::custom:
        break;
    }
    // The kinds listed without a value fall through to the neutral coefficient of 1.0.
    return 1.0;
}

double defaultCaffeineMgPer100Ml(DrinkKind kind) {
    switch (kind) {
    case DrinkKind::tea:
        return 18.8;
    case DrinkKind::coffee:
        return 38;
    case DrinkKind::energyDrink:
        return 32;
    // The default branch gives 0 mg for every other kind, so a new kind has no caffeine unless it
    // is added here.
    default:
        return 0;
    }
}

QString defaultIcon(DrinkKind kind) {
    switch (kind) {
    case DrinkKind::water:
        return QStringLiteral("\U0001F4A7");
    case DrinkKind::milk:
        return QStringLiteral("\U0001F95B");
    case DrinkKind::sportsDrink:
        return QStringLiteral("\U0001F964");
    case DrinkKind::juice:
        return QStringLiteral("\U0001F9C3");
    case DrinkKind::tea:
        return QStringLiteral("\U0001F375");
    case DrinkKind::coffee:
        return QStringLiteral("\u2615");
    case DrinkKind::energyDrink:
        return QStringLiteral("\u26A1");
    case DrinkKind::alcohol:
        return QStringLiteral("\U0001F37A");
    case DrinkKind::custom:
        return QStringLiteral("\u270F\uFE0F");
    }
    return {};
}

QString localizationKey(DrinkKind kind) {
    // The prefix followed by the kind's stored text, the same form that localizedDrinkName
    // recognises and translates.
    return localizationPrefix + toStoredText(kind);
}

} // namespace Nerlo::DrinkKinds
