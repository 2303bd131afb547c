#include "FormatterCache.h"

#include "Formatting.h"
#include "platform/core/Clock.h"

#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/measunit.h>
#include <unicode/numberformatter.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

namespace Nerlo {

namespace {

icu::UnicodeString toIcu(const QString& text) {
    return icu::UnicodeString(reinterpret_cast<const char16_t*>(text.utf16()), int32_t(text.size()));
}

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

constexpr double icuEpochJulianDay = 2440588; // 1970-01-01

} // namespace

// ICU's number formatters are immutable and thread-safe once made, so they are shared without a lock.
struct NumberTextFormatter::Impl {
    icu::number::LocalizedNumberFormatter formatter;
};

NumberTextFormatter::NumberTextFormatter(QString languageCode, std::unique_ptr<Impl> impl)
    : m_languageCode(std::move(languageCode)), m_impl(std::move(impl)) {}
NumberTextFormatter::~NumberTextFormatter() = default;

QString NumberTextFormatter::format(double value) const {
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text = m_impl->formatter.formatDouble(value, status).toString(status);
    return U_SUCCESS(status) ? fromIcu(text) : QString();
}

struct VolumeTextFormatter::Impl {
    icu::number::LocalizedNumberFormatter millilitres;
    icu::number::LocalizedNumberFormatter fluidOunces;
};

VolumeTextFormatter::VolumeTextFormatter(QString languageCode, std::unique_ptr<Impl> impl)
    : m_languageCode(std::move(languageCode)), m_impl(std::move(impl)) {}
VolumeTextFormatter::~VolumeTextFormatter() = default;

QString VolumeTextFormatter::format(double ml, UnitSystem unit) const {
    UErrorCode status = U_ZERO_ERROR;
    const bool ounces = unit == UnitSystem::oz;
    const auto& formatter = ounces ? m_impl->fluidOunces : m_impl->millilitres;
    const icu::UnicodeString text =
        formatter.formatDouble(ounces ? ml * fluidOuncesPerMl : ml, status).toString(status);
    return U_SUCCESS(status) ? fromIcu(text) : QString();
}

// ICU's date formats are not thread-safe even for formatting, so each call holds the formatter's lock.
struct DateTextFormatter::Impl {
    QMutex lock;
    icu::UnicodeString pattern;
    std::unique_ptr<icu::SimpleDateFormat> inProcessZone;
    std::unique_ptr<icu::SimpleDateFormat> inUtc;
};

DateTextFormatter::DateTextFormatter(QString languageCode, std::unique_ptr<Impl> impl)
    : m_languageCode(std::move(languageCode)), m_impl(std::move(impl)) {}
DateTextFormatter::~DateTextFormatter() = default;

QString DateTextFormatter::pattern() const {
    return fromIcu(m_impl->pattern);
}

QString DateTextFormatter::format(const QDateTime& instant) const {
    if (!instant.isValid() || !m_impl->inProcessZone)
        return {};
    icu::UnicodeString text;
    QMutexLocker locker(&m_impl->lock);
    m_impl->inProcessZone->format(UDate(instant.toMSecsSinceEpoch()), text);
    return fromIcu(text);
}

QString DateTextFormatter::format(QDate date) const {
    if (!date.isValid() || !m_impl->inUtc)
        return {};
    // Midnight UTC of the date, formatted in UTC: the fields shown are the date's own.
    const double millis = (double(date.toJulianDay()) - icuEpochJulianDay) * 86400000.0;
    icu::UnicodeString text;
    QMutexLocker locker(&m_impl->lock);
    m_impl->inUtc->format(UDate(millis), text);
    return fromIcu(text);
}

namespace {

icu::number::LocalizedNumberFormatter numberFormatter(const QString& languageCode) {
    return icu::number::NumberFormatter::withLocale(icuLocale(languageCode));
}

std::unique_ptr<icu::SimpleDateFormat> dateFormat(const icu::UnicodeString& pattern, const icu::Locale& locale,
                                                  const icu::TimeZone& zone) {
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    if (U_FAILURE(status))
        return nullptr;
    auto* calendar = new icu::GregorianCalendar(zone, locale, status);
    if (U_FAILURE(status)) {
        delete calendar;
        return nullptr;
    }
    format->adoptCalendar(calendar);
    return format;
}

} // namespace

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
        auto impl = std::make_unique<NumberTextFormatter::Impl>(
            NumberTextFormatter::Impl{numberFormatter(code)
                                          .unit(icu::NoUnit::percent())
                                          .scale(icu::number::Scale::powerOfTen(2))
                                          .precision(icu::number::Precision::integer())});
        return std::shared_ptr<const NumberTextFormatter>(new NumberTextFormatter(code, std::move(impl)));
    });
}

std::shared_ptr<const NumberTextFormatter> FormatterCache::oneDecimalFormatter() {
    return get(m_oneDecimalFormatter, [](const QString& code) {
        auto impl = std::make_unique<NumberTextFormatter::Impl>(
            NumberTextFormatter::Impl{numberFormatter(code).precision(icu::number::Precision::minMaxFraction(0, 1))});
        return std::shared_ptr<const NumberTextFormatter>(new NumberTextFormatter(code, std::move(impl)));
    });
}

std::shared_ptr<const DateTextFormatter> FormatterCache::makeDateFormatter(const QString& code, const char* skeleton) {
    const icu::Locale locale = icuLocale(code);
    auto impl = std::make_unique<DateTextFormatter::Impl>();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_SUCCESS(status))
        impl->pattern = generator->getBestPattern(icu::UnicodeString(skeleton), status);
    if (U_FAILURE(status) || impl->pattern.isEmpty())
        impl->pattern = icu::UnicodeString(skeleton);
    const std::unique_ptr<icu::TimeZone> processZone(
        icu::TimeZone::createTimeZone(toIcu(QString::fromLatin1(processTimeZone().id()))));
    impl->inProcessZone = dateFormat(impl->pattern, locale, *processZone);
    impl->inUtc = dateFormat(impl->pattern, locale, *icu::TimeZone::getGMT());
    return std::shared_ptr<const DateTextFormatter>(new DateTextFormatter(code, std::move(impl)));
}

std::shared_ptr<const DateTextFormatter> FormatterCache::timelineTimeFormatter() {
    return get(m_timelineTimeFormatter, [](const QString& code) { return makeDateFormatter(code, "Hm"); });
}

std::shared_ptr<const DateTextFormatter> FormatterCache::shortWeekdayFormatter() {
    return get(m_shortWeekdayFormatter, [](const QString& code) { return makeDateFormatter(code, "EEEEEE"); });
}

std::shared_ptr<const DateTextFormatter> FormatterCache::dayTitleFormatter() {
    return get(m_dayTitleFormatter, [](const QString& code) { return makeDateFormatter(code, "EEEEdMMMM"); });
}

std::shared_ptr<const DateTextFormatter> FormatterCache::monthTitleFormatter() {
    return get(m_monthTitleFormatter, [](const QString& code) { return makeDateFormatter(code, "LLLLyyyy"); });
}

std::shared_ptr<const DateTextFormatter> FormatterCache::shortMonthFormatter() {
    return get(m_shortMonthFormatter, [](const QString& code) { return makeDateFormatter(code, "LLL"); });
}

} // namespace Nerlo
