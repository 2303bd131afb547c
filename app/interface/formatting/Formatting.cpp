#include "Formatting.h"

#include "FormatterCache.h"
#include "app/records/core/DayKey.h"
#include "platform/core/JsonSettings.h"
#include "platform/core/LocalizedBundle.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unicode/unum.h>

namespace Nerlo {

namespace {

bool isSupported(const QString& code) {
    return LocalizedBundle::supportedLanguages().contains(code);
}

// A ratio's whole percent, rounded as the decimal the ratio reads as rather than as its binary value: 0.575
// is 57.5 % and rounds (half to even) to 58 %, though 0.575 × 100 is 57.4999… in binary. Percentages have
// always been written so.
qint64 wholePercent(double ratio) {
    // The shortest text that reads back as the ratio, e.g. "5.75e-01".
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, ratio, std::chars_format::scientific);
    if (written.ec != std::errc())
        return 0;
    const std::string_view shortest(text, written.ptr - text);
    const std::size_t exponentAt = shortest.find('e');
    std::string digits;
    for (const char c : shortest.substr(0, exponentAt)) {
        if (c != '.')
            digits += c;
    }
    int exponent = 0;
    std::from_chars(shortest.data() + exponentAt + (shortest[exponentAt + 1] == '+' ? 2 : 1),
                    shortest.data() + shortest.size(), exponent);
    // The digits before the percent's decimal point: one for the mantissa's first, two for the percent.
    const int wholeDigits = exponent + 3;
    if (wholeDigits > std::numeric_limits<qint64>::digits10)
        return std::numeric_limits<qint64>::max();
    if (wholeDigits < 0)
        return 0;
    qint64 whole = 0;
    for (int i = 0; i < wholeDigits; ++i)
        whole = whole * 10 + (i < int(digits.size()) ? digits[i] - '0' : 0);
    if (wholeDigits >= int(digits.size()))
        return whole;
    const char dropped = digits[wholeDigits];
    const bool beyondHalf = digits.find_first_not_of('0', wholeDigits + 1) != std::string::npos;
    if (dropped > '5' || (dropped == '5' && (beyondHalf || whole % 2 != 0)))
        ++whole;
    return whole;
}

// Outside the six interface languages (the widget writes in the system's locale, whatever it is) Qt's data
// cannot say where the percent sign goes; ICU, loaded only then, writes these as it always did.
QString icuPercent(double ratio, const QLocale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    const QByteArray name = locale.name().toUtf8();
    std::unique_ptr<UNumberFormat, decltype(&unum_close)> formatter(
        unum_open(UNUM_PERCENT, nullptr, 0, name.constData(), nullptr, &status), &unum_close);
    if (U_FAILURE(status) || !formatter)
        return formatDecimal(0, std::trunc(ratio * 100) + 0.0) + QLatin1Char('%');
    unum_setAttribute(formatter.get(), UNUM_MAX_FRACTION_DIGITS, 0);
    UChar buffer[64];
    const int32_t length = unum_formatDouble(formatter.get(), ratio, buffer, 64, nullptr, &status);
    if (U_FAILURE(status) || length <= 0 || length > 64)
        return formatDecimal(0, std::trunc(ratio * 100) + 0.0) + QLatin1Char('%');
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer), length);
}

enum class PercentPlacement { after, afterSpace, before };

// Where a locale of the six interface languages writes its percent sign, which Qt's locale data does not
// say: each language's form and those of its regions that write it otherwise.
PercentPlacement percentPlacement(const QLocale& locale) {
    const QLocale::Territory territory = locale.territory();
    switch (locale.language()) {
    case QLocale::Turkish:
        return PercentPlacement::before;
    case QLocale::German:
        return territory == QLocale::Switzerland || territory == QLocale::Liechtenstein ? PercentPlacement::after
                                                                                        : PercentPlacement::afterSpace;
    case QLocale::French:
        return territory == QLocale::Switzerland ? PercentPlacement::after : PercentPlacement::afterSpace;
    case QLocale::Spanish:
        return territory == QLocale::Mexico ? PercentPlacement::after : PercentPlacement::afterSpace;
    case QLocale::English:
        switch (territory) {
        case QLocale::Austria:
        case QLocale::Denmark:
        case QLocale::Finland:
        case QLocale::Germany:
        case QLocale::Sweden:
            return PercentPlacement::afterSpace;
        default:
            return PercentPlacement::after;
        }
    default:
        return PercentPlacement::after;
    }
}

} // namespace

QString resolveAppLanguage(const std::optional<QString>& stored, const QStringList& preferredLanguages) {
    if (stored && isSupported(*stored))
        return *stored;
    for (const QString& identifier : preferredLanguages) {
        const QString language = identifier.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0);
        // An identifier without a language part counts as a whole.
        const QString code = language.isEmpty() ? identifier : language.toLower();
        if (isSupported(code))
            return code;
    }
    return QStringLiteral("en");
}

QString appLanguageCode() {
    return appLanguageCode(*JsonSettings::openUserDefaults());
}

QString appLanguageCode(const QSettings& defaults) {
    std::optional<QString> stored;
    const QVariant value = defaults.value(QStringLiteral("appLanguage"));
    if (value.metaType() == QMetaType::fromType<QString>())
        stored = value.toString();
    return resolveAppLanguage(stored, QLocale::system().uiLanguages());
}

QString formatCompactVolume(double ml, UnitSystem unit) {
    if (!std::isfinite(ml))
        ml = 0;
    if (unit == UnitSystem::oz)
        return formatWholeNumber(ml * fluidOuncesPerMl) + QLatin1String(" oz");
    // Decided before rounding: 999.6 ml reads "1,000 ml", not "1 L".
    if (ml >= 1000) {
        QString litres = FormatterCache::shared().oneDecimalFormatter()->format(ml / 1000);
        if (litres.isEmpty())
            litres = formatDecimal(1, ml / 1000);
        return litres + QLatin1String(" L");
    }
    return formatWholeNumber(ml) + QLatin1String(" ml");
}

QString formatVolume(double ml, UnitSystem unit) {
    return FormatterCache::shared().volumeFormatter()->format(std::isfinite(ml) ? ml : 0, unit);
}

QString formatWholeNumber(double value) {
    // "+ 0.0" turns a rounded -0 into 0, so -0.2 ml never reads "-0 ml".
    const double whole = std::isfinite(value) ? std::round(value) + 0.0 : 0.0;
    return localizedFigure(0, whole, QLocale(FormatterCache::shared().languageCode()));
}

QString formatAmount(double ml, UnitSystem unit) {
    if (unit == UnitSystem::oz)
        return format(unit, ml);
    return formatWholeNumber(ml) + QLatin1String(" ml");
}

QString formatPercent(double ratio) {
    return FormatterCache::shared().percentFormatter()->format(ratio);
}

QString formatPercent(double ratio, const QLocale& locale) {
    if (!std::isfinite(ratio))
        ratio = 0;
    // The C locale (a session without LANG) writes as ICU's POSIX English does: no grouping, the sign after.
    if (locale.language() != QLocale::C && !isSupported(QLocale::languageToCode(locale.language())))
        // ICU signs a negative ratio that rounds to zero percent: "-0 %".
        return icuPercent(wholePercent(std::abs(ratio)) == 0 ? 0.0 : ratio, locale);
    const qint64 percent = wholePercent(std::abs(ratio));
    // Grouped as the amounts beside it are: Qt's own grouping leaves a Spanish "1250" beside "1.250 ml".
    const QString number = localizedWholeFigure(percent, locale);
    QString text;
    switch (percentPlacement(locale)) {
    case PercentPlacement::before:
        text = locale.percent() + number;
        break;
    case PercentPlacement::afterSpace:
        text = number + QChar(0x00A0) + locale.percent();
        break;
    case PercentPlacement::after:
        text = number + locale.percent();
        break;
    }
    return ratio < 0 && percent > 0 ? locale.negativeSign() + text : text;
}

QString formatDayTitle(const QString& dayKey) {
    const auto date = DayKey::parse(dayKey);
    if (!date)
        return dayKey;
    return FormatterCache::shared().dayTitleFormatter()->format(*date);
}

QString formatTimelineTime(const QDateTime& instant) {
    return FormatterCache::shared().timelineTimeFormatter()->format(instant);
}

QString formatShortWeekday(const QDateTime& instant) {
    return FormatterCache::shared().shortWeekdayFormatter()->format(instant);
}

QString formatMonthTitle(const QDateTime& instant) {
    return FormatterCache::shared().monthTitleFormatter()->format(instant);
}

QString formatShortMonth(const QDateTime& instant) {
    return FormatterCache::shared().shortMonthFormatter()->format(instant);
}

} // namespace Nerlo
