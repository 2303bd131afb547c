#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace Nerlo::IsoDate {

// "2025-03-08": a date of the years 1 to 9999, its digits ASCII; anything else is not one.
std::optional<QDate> dateFromText(QStringView text);

// "2025-03-08T01:10:00Z": UTC, whole seconds (a fraction is dropped, not rounded).
QString toText(const QDateTime& instant);

// Reads "yyyy-MM-ddTHH:mm:ss" followed by "Z" or an offset "+hh:mm"/"-hh:mm"; anything else, fractions
// of seconds included, is not a date; nor is an instant whose UTC date falls outside the years 1 to 9999.
std::optional<QDateTime> fromText(QStringView text);

} // namespace Nerlo::IsoDate
