#include "UnitSystem.h"

#include <QByteArray>
#include <QRegularExpression>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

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

namespace {

// "2,500", "-12,345,678.25": a first group of one to three digits that does not start with 0, then groups
// of exactly three. Only these shapes read as grouped; "1,5" or "0,250" do not.
bool groupsThousands(const QByteArray& number) {
    static const QRegularExpression grouped(QStringLiteral("^[+-]?[1-9][0-9]{0,2}(,[0-9]{3})+(\\.[0-9]*)?$"));
    return grouped.match(QLatin1String(number)).hasMatch();
}

} // namespace

std::optional<double> parseDecimal(QStringView text, QChar decimalSeparator) {
    if (text.isEmpty() || text.front().isSpace())
        return std::nullopt;
    QByteArray bytes = text.toUtf8();
    if (bytes.contains('\0'))
        return std::nullopt;
    if (decimalSeparator == u'.' && groupsThousands(bytes))
        bytes.replace(",", "");
    else
        bytes.replace(',', '.');
    // strtod_l with the C locale, because Qt sets the process locale from the environment and plain strtod
    // would then read "1,5" and refuse "1.5" under a comma language.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const char* begin = bytes.constData();
    char* end = nullptr;
    const double value = strtod_l(begin, &end, cLocale);
    if (end == begin || end != begin + bytes.size())
        return std::nullopt;
    return value;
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
