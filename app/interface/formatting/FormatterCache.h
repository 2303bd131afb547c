#pragma once

#include "app/records/core/UnitSystem.h"

#include <QDate>
#include <QDateTime>
#include <QMutex>
#include <QString>
#include <functional>
#include <memory>

namespace Nerlo {

// The formatters the cache hands out are immutable and safe to use from any thread. A formatter keeps the
// language it was made with after the cache moves on to another.

// A number style of one language (percent, one decimal).
class NumberTextFormatter {
public:
    QString languageCode() const { return m_languageCode; }
    // Empty when the value cannot be formatted.
    QString format(double value) const { return m_format(value); }

private:
    friend class FormatterCache;
    using Format = std::function<QString(double)>;
    NumberTextFormatter(QString languageCode, Format format)
        : m_languageCode(std::move(languageCode)), m_format(std::move(format)) {}
    QString m_languageCode;
    Format m_format;
};

// Amounts as measurements: whole millilitres or whole US fluid ounces with the language's own unit symbol,
// grouping and decimal signs.
class VolumeTextFormatter {
public:
    ~VolumeTextFormatter();
    QString languageCode() const { return m_languageCode; }
    QString format(double ml, UnitSystem unit) const;

private:
    friend class FormatterCache;
    struct Impl;
    VolumeTextFormatter(QString languageCode, std::unique_ptr<Impl> impl);
    QString m_languageCode;
    std::unique_ptr<Impl> m_impl;
};

// Dates in one of the language's forms (a time of day, a short weekday, a day's title, …); Gregorian
// calendar, the process time zone.
class DateTextFormatter {
public:
    QString languageCode() const { return m_languageCode; }
    QString format(const QDateTime& instant) const;
    // A calendar date as it stands, without passing through an instant in some time zone.
    QString format(QDate date) const;

private:
    friend class FormatterCache;
    using Format = std::function<QString(QDate, QTime)>;
    DateTextFormatter(QString languageCode, Format format)
        : m_languageCode(std::move(languageCode)), m_format(std::move(format)) {}
    QString m_languageCode;
    Format m_format;
};

// The locale-bound formatters of the in-app language, each made once and shared by every caller until the
// language changes. Safe from any thread.
//
// Qt's locale data writes the times, dates, month names and percentages; ICU, whose data costs the process
// megabytes once loaded, is asked only for what Qt has no data for (measurement units, the short weekday
// names, the litres' decimals), and only when such a text is first asked for.
class FormatterCache {
public:
    static FormatterCache& shared();

    // The language the cache's formatters are made in.
    QString languageCode() const;

    // Takes appLanguageCode() afresh and drops every formatter; ones already handed out keep their language.
    void reloadLocale();
    // The same for a language already resolved.
    void reloadLocale(const QString& languageCode);
    // Drops the formatters of past days (short weekdays, a day's title, months), which only the statistics
    // page asks for: it calls this as it goes, and the next page makes them again.
    void releaseDateFormatters();

    std::shared_ptr<const VolumeTextFormatter> volumeFormatter();
    std::shared_ptr<const DateTextFormatter> timelineTimeFormatter();
    std::shared_ptr<const DateTextFormatter> shortWeekdayFormatter();
    std::shared_ptr<const NumberTextFormatter> percentFormatter();
    std::shared_ptr<const NumberTextFormatter> oneDecimalFormatter();
    std::shared_ptr<const DateTextFormatter> dayTitleFormatter();
    std::shared_ptr<const DateTextFormatter> monthTitleFormatter();
    std::shared_ptr<const DateTextFormatter> shortMonthFormatter();

private:
    FormatterCache();
    template <typename Slot, typename Make> auto get(Slot& slot, Make make);

    mutable QMutex m_lock;
    QString m_languageCode;
    std::shared_ptr<const VolumeTextFormatter> m_volumeFormatter;
    std::shared_ptr<const DateTextFormatter> m_timelineTimeFormatter;
    std::shared_ptr<const DateTextFormatter> m_shortWeekdayFormatter;
    std::shared_ptr<const NumberTextFormatter> m_percentFormatter;
    std::shared_ptr<const NumberTextFormatter> m_oneDecimalFormatter;
    std::shared_ptr<const DateTextFormatter> m_dayTitleFormatter;
    std::shared_ptr<const DateTextFormatter> m_monthTitleFormatter;
    std::shared_ptr<const DateTextFormatter> m_shortMonthFormatter;
};

} // namespace Nerlo
