#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>
#include <optional>

namespace Nerlo {

// The first instant at which the wall clock of `zone` shows `time` on `date`. A time that a
// daylight-saving change skips gives the first instant after the gap (02:30 on the spring-forward day
// gives 03:00, where QDateTime alone moves on by the gap's length), a time the clock passes twice gives
// its first occurrence. Nothing for an invalid date or time.
std::optional<QDateTime> firstInstantAtWallTime(QDate date, QTime time, const QTimeZone& zone);

} // namespace Nerlo
