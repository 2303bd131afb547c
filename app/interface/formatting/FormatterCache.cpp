#include "FormatterCache.h"

#include "Formatting.h"
#include "platform/core/Clock.h"

#include <QLocale>
#include <QStringList>
#include <unicode/dtfmtsym.h>
#include <unicode/measunit.h>
#include <unicode/numberformatter.h>

namespace Nerlo {

namespace {

QString fromIcu(const icu::UnicodeString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

// Gregorian whatever the language would otherwise pick.
icu::Locale icuLocale(const QString& languageCode) {
    icu::Locale locale(languageCode.toLatin1().constData());
    UErrorCode status = U_ZERO_ERROR;
    locale.setKeywordValue("calendar", "gregorian", status);
    return locale;
}

// Grouped from four digits on in every language, as localizedFigure writes the other figures: ICU's own
// default leaves Spanish four-digit numbers ungrouped. Nor does a negative amount that rounds to zero keep its
// sign ("-0 ml"), as ICU's default would.
icu::number::LocalizedNumberFormatter numberFormatter(const QString& languageCode) {
    return icu::number::NumberFormatter::withLocale(icuLocale(languageCode))
        .grouping(UNUM_GROUPING_ON_ALIGNED)
        .sign(UNUM_SIGN_NEGATIVE);
}

// What Qt's locale data has no pattern for, per interface language: the order of the fields and the words
// between them. The names, digits and signs filled in are Qt's.
struct LanguageForms {
    const char* code;
    // A time of day, on the 24-hour clock in every language.
    const char16_t* time;
    // Weekday, day and month.
    const char16_t* dayTitle;
    // %1 the month's stand-alone name, %2 the year.
    const char16_t* monthTitle;
};

const LanguageForms& formsOf(const QString& languageCode) {
    static const LanguageForms forms[] = {
        {"en", u"HH:mm", u"dddd, MMMM d", u"%1 %2"},  {"tr", u"HH:mm", u"d MMMM dddd", u"%1 %2"},
        {"de", u"HH:mm", u"dddd, d. MMMM", u"%1 %2"}, {"es", u"H:mm", u"dddd, d 'de' MMMM", u"%1 de %2"},
        {"fr", u"HH:mm", u"dddd d MMMM", u"%1 %2"},   {"ja", u"H:mm", u"M\u6708d\u65E5dddd", u"%2\u5E74%1"},
    };
    for (const LanguageForms& language : forms) {
        if (languageCode == QLatin1String(language.code))
            return language;
    }
    return forms[0];
}

// The seven short weekday names, Monday first; ICU's, because Qt's data has only the longer abbreviations
// ("Fri" where the short form is "Fr").
QStringList shortWeekdayNames(const QString& languageCode) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DateFormatSymbols symbols(icuLocale(languageCode), status);
    if (U_FAILURE(status))
        return {};
    int32_t count = 0;
    const icu::UnicodeString* names =
        symbols.getWeekdays(count, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::SHORT);
    QStringList weekdays;
    // ICU counts from Sunday, as 1; Qt from Monday.
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day) {
        const int index = day % 7 + 1;
        weekdays.append(index < count ? fromIcu(names[index]) : QString());
    }
    return weekdays;
}

} // namespace

struct VolumeTextFormatter::Impl {
    icu::number::LocalizedNumberFormatter millilitres;
    icu::number::LocalizedNumberFormatter fluidOunces;
};

VolumeTextFormatter::VolumeTextFormatter(QString languageCode, std::unique_ptr<Impl> impl)
    : m_languageCode(std::move(languageCode)), m_impl(std::move(impl)) {}
VolumeTextFormatter::~VolumeTextFormatter() = default;

// ICU's number formatters are immutable and thread-safe once made, so they are shared without a lock.
QString VolumeTextFormatter::format(double ml, UnitSystem unit) const {
    UErrorCode status = U_ZERO_ERROR;
    const bool ounces = unit == UnitSystem::oz;
    const auto& formatter = ounces ? m_impl->fluidOunces : m_impl->millilitres;
    const icu::UnicodeString text =
        formatter.formatDouble(ounces ? ml * fluidOuncesPerMl : ml, status).toString(status);
    return U_SUCCESS(status) ? fromIcu(text) : QString();
}

QString DateTextFormatter::format(const QDateTime& instant) const {
    if (!instant.isValid())
        return {};
    const QDateTime local = instant.toTimeZone(processTimeZone());
    return m_format(local.date(), local.time());
}

QString DateTextFormatter::format(QDate date) const {
    if (!date.isValid())
        return {};
    return m_format(date, QTime(0, 0));
}

FormatterCache& FormatterCache::shared() {
    static FormatterCache cache;
    return cache;
}

FormatterCache::FormatterCache() : m_languageCode(appLanguageCode()) {}

QString FormatterCache::languageCode() const {
    QMutexLocker locker(&m_lock);
    return m_languageCode;
}

void FormatterCache::reloadLocale() {
    // Read the defaults before taking the lock: nothing slow happens under it.
    reloadLocale(appLanguageCode());
}

void FormatterCache::reloadLocale(const QString& languageCode) {
    QMutexLocker locker(&m_lock);
    m_languageCode = languageCode;
    m_volumeFormatter.reset();
    m_timelineTimeFormatter.reset();
    m_shortWeekdayFormatter.reset();
    m_percentFormatter.reset();
    m_oneDecimalFormatter.reset();
    m_dayTitleFormatter.reset();
    m_monthTitleFormatter.reset();
    m_shortMonthFormatter.reset();
}

void FormatterCache::releaseDateFormatters() {
    QMutexLocker locker(&m_lock);
    m_shortWeekdayFormatter.reset();
    m_dayTitleFormatter.reset();
    m_monthTitleFormatter.reset();
    m_shortMonthFormatter.reset();
}

// Made under the lock, so two threads asking at once get the same formatter.
template <typename Slot, typename Make> auto FormatterCache::get(Slot& slot, Make make) {
    QMutexLocker locker(&m_lock);
    if (!slot)
        slot = make(m_languageCode);
    return slot;
}

std::shared_ptr<const VolumeTextFormatter> FormatterCache::volumeFormatter() {
    return get(m_volumeFormatter, [](const QString& code) {
        const auto base =
            numberFormatter(code).unitWidth(UNUM_UNIT_WIDTH_SHORT).precision(icu::number::Precision::integer());
        auto impl = std::make_unique<VolumeTextFormatter::Impl>(VolumeTextFormatter::Impl{
            base.unit(icu::MeasureUnit::getMilliliter()), base.unit(icu::MeasureUnit::getFluidOunce())});
        return std::shared_ptr<const VolumeTextFormatter>(new VolumeTextFormatter(code, std::move(impl)));
    });
}

std::shared_ptr<const NumberTextFormatter> FormatterCache::percentFormatter() {
    return get(m_percentFormatter, [](const QString& code) {
        return std::shared_ptr<const NumberTextFormatter>(new NumberTextFormatter(
            code, [locale = QLocale(code)](double ratio) { return formatPercent(ratio, locale); }));
    });
}

std::shared_ptr<const NumberTextFormatter> FormatterCache::oneDecimalFormatter() {
    return get(m_oneDecimalFormatter, [](const QString& code) {
        const auto formatter = numberFormatter(code).precision(icu::number::Precision::minMaxFraction(0, 1));
        return std::shared_ptr<const NumberTextFormatter>(new NumberTextFormatter(code, [formatter](double value) {
            UErrorCode status = U_ZERO_ERROR;
            const icu::UnicodeString text = formatter.formatDouble(value, status).toString(status);
            return U_SUCCESS(status) ? fromIcu(text) : QString();
        }));
    });
}

std::shared_ptr<const DateTextFormatter> FormatterCache::timelineTimeFormatter() {
    return get(m_timelineTimeFormatter, [](const QString& code) {
        const QString pattern = QString::fromUtf16(formsOf(code).time);
        return std::shared_ptr<const DateTextFormatter>(new DateTextFormatter(
            code, [locale = QLocale(code), pattern](QDate, QTime time) { return locale.toString(time, pattern); }));
    });
}

std::shared_ptr<const DateTextFormatter> FormatterCache::shortWeekdayFormatter() {
    return get(m_shortWeekdayFormatter, [](const QString& code) {
        return std::shared_ptr<const DateTextFormatter>(new DateTextFormatter(
            code, [names = shortWeekdayNames(code)](QDate date, QTime) { return names.value(date.dayOfWeek() - 1); }));
    });
}

QString formatShortWeekday(int dayOfWeek, const QLocale& locale) {
    // The widget asks seven times a paint: the names of the last language asked are kept.
    thread_local QString language;
    thread_local QStringList names;
    const QString code = QLocale::languageToCode(locale.language());
    if (code != language || names.isEmpty()) {
        language = code;
        names = shortWeekdayNames(code);
    }
    return dayOfWeek >= 1 && dayOfWeek <= 7 ? names.value(dayOfWeek - 1) : QString();
}

std::shared_ptr<const DateTextFormatter> FormatterCache::dayTitleFormatter() {
    return get(m_dayTitleFormatter, [](const QString& code) {
        const QString pattern = QString::fromUtf16(formsOf(code).dayTitle);
        return std::shared_ptr<const DateTextFormatter>(new DateTextFormatter(
            code, [locale = QLocale(code), pattern](QDate date, QTime) { return locale.toString(date, pattern); }));
    });
}

std::shared_ptr<const DateTextFormatter> FormatterCache::monthTitleFormatter() {
    return get(m_monthTitleFormatter, [](const QString& code) {
        const QString pattern = QString::fromUtf16(formsOf(code).monthTitle);
        // The stand-alone name: some languages inflect a month's name beside a day and not alone.
        return std::shared_ptr<const DateTextFormatter>(
            new DateTextFormatter(code, [locale = QLocale(code), pattern](QDate date, QTime) {
                return pattern.arg(locale.standaloneMonthName(date.month(), QLocale::LongFormat),
                                   QString::number(date.year()));
            }));
    });
}

std::shared_ptr<const DateTextFormatter> FormatterCache::shortMonthFormatter() {
    return get(m_shortMonthFormatter, [](const QString& code) {
        return std::shared_ptr<const DateTextFormatter>(
            new DateTextFormatter(code, [locale = QLocale(code)](QDate date, QTime) {
                return locale.standaloneMonthName(date.month(), QLocale::ShortFormat);
            }));
    });
}

} // namespace Nerlo
