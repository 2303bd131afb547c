#pragma once

#include "StoredEnum.h"

#include <QLocale>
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

// "250 ml" (whole millilitres, halves away from zero) or "8.5 oz" (one decimal), in the decimal separator of
// localizedDecimal() and no grouping.
QString format(UnitSystem unit, double ml);

// printf's "%.<decimals>f" without the process locale: correctly rounded, "." as the separator, a
// leading "-" for a negative value, no grouping.
QString formatDecimal(int decimals, double value);

// formatDecimal() in the decimal separator of the default locale, which the application sets to the
// interface language at start and on each switch ("8,5" in German and Turkish): an amount shown reads as
// the steppers show it, which take the same separator.
QString localizedDecimal(int decimals, double value);

// A number typed by the user in an interface language, read as a user of that language writes it. The
// language's decimal separator (",", or "." for every other) marks the fraction. A number grouped in
// thousands the language's way reads as grouped: "2,500" and "1,000.5" under a "." language, "2.500" and
// "1.000.000,5" under a "," language, and "2 500" (any space) where the language groups with a space. Any
// other "," or "." is a decimal point, as typed in the other convention ("1,5" under English, "1.5" under
// German); a text that reads as neither ("1,000.5" under German, "1.000,5" under English, "1,00,000") is
// refused. An exponent follows the same rule ("1,000e3" is 1,000,000 under English). Full-width digits and
// signs read as their ASCII forms. Then the whole text must be one C-locale decimal number (as strtod reads
// it, infinity and not-a-number included, hexadecimal not). Nothing for an empty text, a text that starts with
// white space, or anything left over after the number.
std::optional<double> parseDecimal(QStringView text, const QLocale& locale);

} // namespace Nerlo
