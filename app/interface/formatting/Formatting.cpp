#include "Formatting.h"

#include "FormatterCache.h"
#include "app/records/core/DayKey.h"
#include "platform/core/JsonSettings.h"
#include "platform/core/LocalizedBundle.h"

#include <QLocale>
#include <cmath>

namespace Nerlo {

namespace {

bool isSupported(const QString& code) {
    return LocalizedBundle::supportedLanguages().contains(code);
}

// Halves away from zero; "+ 0.0" turns a rounded -0 into 0, so -0.2 ml never reads "-0 ml".
QString wholeNumber(double value) {
    return formatDecimal(0, std::round(value) + 0.0);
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
        return wholeNumber(ml * fluidOuncesPerMl) + QLatin1String(" oz");
    // Decided before rounding: 999.6 ml reads "1000 ml", not "1 L".
    if (ml >= 1000) {
        QString litres = FormatterCache::shared().oneDecimalFormatter()->format(ml / 1000);
        if (litres.isEmpty())
            litres = formatDecimal(1, ml / 1000);
        return litres + QLatin1String(" L");
    }
    return wholeNumber(ml) + QLatin1String(" ml");
}

QString formatVolume(double ml, UnitSystem unit) {
    return FormatterCache::shared().volumeFormatter()->format(std::isfinite(ml) ? ml : 0, unit);
}

QString formatPercent(double ratio) {
    if (!std::isfinite(ratio))
        ratio = 0;
    const QString text = FormatterCache::shared().percentFormatter()->format(ratio);
    if (!text.isEmpty())
        return text;
    return formatDecimal(0, std::trunc(ratio * 100) + 0.0) + QLatin1Char('%');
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
