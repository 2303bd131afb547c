#pragma once

#include "app/records/core/UnitSystem.h"

#include <QDateTime>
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

// "250 ml", "1.5 L" (one decimal at most, the language's decimal sign), "8 oz". The whole-number paths
// round halves away from zero; the litres round half to even (1250 ml is "1.2 L"). A non-finite amount
// shows as "0 ml" or "0 oz".
QString formatCompactVolume(double ml, UnitSystem unit);

// The amount as a measurement in the interface language, whole millilitres or US fluid ounces.
QString formatVolume(double ml, UnitSystem unit);

// 0.5 is "50 %" in the language's own way; not capped at 100 %. A non-finite ratio shows as 0 %.
QString formatPercent(double ratio);

// "Friday, March 26" for "2027-03-26"; any text that is not a day key comes back unchanged.
QString formatDayTitle(const QString& dayKey);

QString formatTimelineTime(const QDateTime& instant);
QString formatShortWeekday(const QDateTime& instant);
QString formatMonthTitle(const QDateTime& instant);
QString formatShortMonth(const QDateTime& instant);

} // namespace Nerlo
