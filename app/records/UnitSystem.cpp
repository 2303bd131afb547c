#include "UnitSystem.h"

#include <charconv>
#include <cmath>

namespace Nerlo {

QString formatDecimal(int decimals, double value) {
    // std::to_chars rounds the exact binary value, which is what glibc's printf does, and unlike printf
    // it never takes the decimal separator from the process locale.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, std::max(decimals, 0));
    if (result.ec != std::errc())
        return {};
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString format(UnitSystem unit, double ml) {
    switch (unit) {
    case UnitSystem::oz:
        return formatDecimal(1, ml * fluidOuncesPerMl) + QLatin1String(" oz");
    case UnitSystem::ml:
        break;
    }
    return formatDecimal(0, std::round(ml)) + QLatin1String(" ml");
}

} // namespace Nerlo
