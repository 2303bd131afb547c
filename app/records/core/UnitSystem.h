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

// "250 ml", "2,500 ml" (whole millilitres, halves away from zero) or "8.5 oz" (one decimal), written as
// localizedFigure() writes figures.
QString format(UnitSystem unit, double ml);

// printf's "%.<decimals>f" without the process locale: correctly rounded, "." as the separator, a
// leading "-" for a negative value, no grouping.
QString formatDecimal(int decimals, double value);

// A figure to be read, as every window writes amounts: formatDecimal()'s digits with the decimal separator of
// `locale` and the whole part grouped in threes with its group separator from four digits on ("1,050",
// "1.050", "1 050", "12,500.5", "8,5"). The default locale is the interface language in the application (it
// sets it at start and on each switch) and the system's in the widget. Four digits are grouped in every
// language, Spanish too, which by itself groups only from five: figures that stand together (an axis, a row
// of cards, a total over its goal) then read alike whatever their length. A locale that groups nothing (the
// C locale) writes plain digits. A value that rounds to zero has no sign: never "-0" or "-0.0". A stepper's
// field is written so too, as parseDecimal() reads a grouped number back.
QString localizedFigure(int decimals, double value, const QLocale& locale = QLocale());
// formatDecimal()'s text ("-12500.5") written by the same rule.
QString localizedDigits(const QString& digits, const QLocale& locale = QLocale());
// A whole number by the same rule, exact over the whole 64-bit range ("1.250" in Spanish, as its amounts).
QString localizedWholeFigure(qint64 value, const QLocale& locale = QLocale());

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
