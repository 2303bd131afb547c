/*
 * Declares the drink kinds, the text each kind is stored under, and the per-kind defaults for
 * hydration coefficient, caffeine, icon and localisation key.
 */
#pragma once

#include "app/records/core/StoredEnum.h"

namespace Nerlo {

enum class DrinkKind { water, milk, sportsDrink, juice, tea, coffee, energyDrink, alcohol, custom };

template <> struct StoredNames<DrinkKind> {
    // Nine rows, one per enumerator, each stored as its enumerator's name; a kind added to the
    // enum needs a row here and a larger count.
    static constexpr StoredCaseTable<DrinkKind, 9> cases{{
        {DrinkKind::water, "water"},
        {DrinkKind::milk, "milk"},
        {DrinkKind::sportsDrink, "sportsDrink"},
        {DrinkKind::juice, "juice"},
        {DrinkKind::tea, "tea"},
        {DrinkKind::coffee, "coffee"},
        {DrinkKind::energyDrink, "energyDrink"},
        {DrinkKind::alcohol, "alcohol"},
        {DrinkKind::custom, "custom"},
    }};
};

namespace DrinkKinds {

double defaultHydrationCoefficient(DrinkKind kind);
double defaultCaffeineMgPer100Ml(DrinkKind kind);
QString defaultIcon(DrinkKind kind);
// "drink_kind." followed by the stored name.
QString localizationKey(DrinkKind kind);

inline constexpr QLatin1String localizationPrefix{"drink_kind."};

} // namespace DrinkKinds

} // namespace Nerlo
