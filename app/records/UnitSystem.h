#pragma once

#include "app/records/StoredEnum.h"

#include <QStringView>
#include <optional>

namespace Nerlo {

// Amounts are stored in millilitres; the unit system only changes how they are shown and entered.
enum class UnitSystem { ml, oz };

template <> struct StoredNames<UnitSystem> {
    static constexpr StoredCaseTable<UnitSystem, 2> cases{{{UnitSystem::ml, "ml"}, {UnitSystem::oz, "oz"}}};
};

// US fluid ounces per millilitre.
inline constexpr double fluidOuncesPerMl = 0.033814;

// "250 ml" (whole millilitres, halves away from zero) or "8.5 oz" (one decimal), with "." as the decimal
// separator in every language and no grouping.
QString format(UnitSystem unit, double ml);

// printf's "%.<decimals>f" without the process locale: correctly rounded, "." as the separator, a
// leading "-" for a negative value, no grouping.
QString formatDecimal(int decimals, double value);

// A number typed by the user: every "," reads as ".", then the whole text must be one C-locale decimal
// number (as strtod reads it, infinity and not-a-number included). Nothing for an empty text, a text
// that starts with white space, or anything left over after the number; no grouping separators.
std::optional<double> parseDecimal(QStringView text);

} // namespace Nerlo
