#pragma once

#include "app/records/core/UnitSystem.h"

#include <QDateTime>
#include <QLocale>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <optional>

namespace Nerlo {

// The interface language: the "appLanguage" user default when it is one of the six supported codes,
// else the first supported language among the system's preferred ones, else "en". Read afresh each call.
QString appLanguageCode();
// The same rule over given user defaults.
QString appLanguageCode(const QSettings& defaults);

// The same rule over given inputs. A stored code must match exactly ("DE" is not "de"); a preferred
// language counts by its language part ("de-AT" is "de").
QString resolveAppLanguage(const std::optional<QString>& stored, const QStringList& preferredLanguages);

// "250 ml", "1.5 L" (one decimal at most, the language's decimal sign), "8 oz", grouped as formatWholeNumber
// groups ("1,050 L"). The whole-number paths round halves away from zero; the litres round half to even
// (1250 ml is "1.2 L"). A non-finite amount shows as "0 ml" or "0 oz".
QString formatCompactVolume(double ml, UnitSystem unit);

// The amount as a measurement in the interface language, whole millilitres or US fluid ounces, grouped as
// formatWholeNumber groups.
QString formatVolume(double ml, UnitSystem unit);

// A whole figure as every window writes amounts (localizedFigure in the interface language): halves away from
// zero, grouped from four digits on in all six languages ("2,850", "12,500", "2.850", "12 500"), so that the
// figures of an axis, a chart or a row of cards read alike. A non-finite value shows as 0.
QString formatWholeNumber(double value);
// A volume by the same rule: "2,850 ml", "12 500 ml", or "8.5 oz" in ounces, as amounts are written everywhere.
QString formatAmount(double ml, UnitSystem unit);

// 0.5 is "50 %" in the language's own way; not capped at 100 %. A non-finite ratio shows as 0 %.
QString formatPercent(double ratio);
// The same in a given locale (the widget writes in the system's). In the six interface languages and the C
// locale it takes Qt's locale data alone: the number written as localizedFigure writes every figure ("1.250 %" in
// Spanish, as "1.250 ml"), the percent sign placed as the locale places it; any other language is written by ICU.
// Whole percent, halves to even as the ratio reads in decimal (0.575 is 58 %); a ratio beyond 64-bit whole percent
// shows the largest such number. A ratio that rounds to 0 % has no sign.
QString formatPercent(double ratio, const QLocale& locale);

// "Friday, March 26" for "2027-03-26"; any text that is not a day key comes back unchanged.
QString formatDayTitle(const QString& dayKey);

QString formatTimelineTime(const QDateTime& instant);
QString formatShortWeekday(const QDateTime& instant);
// The same short weekday name (1 is Monday) in a given locale's language: the desktop widget writes in the
// system's language, and its week takes the names the statistics' charts take, so the two agree in each language.
// An empty text for a day outside 1 to 7.
QString formatShortWeekday(int dayOfWeek, const QLocale& locale);
QString formatMonthTitle(const QDateTime& instant);
QString formatShortMonth(const QDateTime& instant);

} // namespace Nerlo
