#pragma once

#include "StoredEnum.h"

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

// A number typed by the user, in an interface language whose decimal separator is `decimalSeparator`.
// Under a "," language every "," reads as ".". Under a "." language commas that group thousands are
// dropped ("2,500" is 2500, "1,000.5" is 1000.5); a comma that groups nothing still reads as "." ("1,5" is
// 1.5). Then the whole text must be one C-locale decimal number (as strtod reads it, infinity and
// not-a-number included). Nothing for an empty text, a text that starts with white space, or anything
// left over after the number.
std::optional<double> parseDecimal(QStringView text, QChar decimalSeparator);

} // namespace Nerlo
