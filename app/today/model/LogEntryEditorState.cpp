/*
 * Keeps the log entry editor's values and derives from them the instant a picked time of day
 * means, whether Save is allowed and the draft Save hands back. The constructor seeds the amount
 * and time from the log when editing, or water and initialTime when adding. resolvedTimestamp
 * turns hour and minute into an instant within the logical day, and isInFuture, canSave and
 * makeDraft each read it against the clock at the moment of the call, so their answers can change
 * as time passes without any setter being called.
 */
#include "LogEntryEditorState.h"

#include "TimelineTexts.h"
#include "app/interface/formatting/LocalizedFormat.h"
#include "app/records/core/DayKey.h"
#include "app/records/core/WallTime.h"

#include <cmath>

namespace Nerlo {

LogEntryEditorState::LogEntryEditorState(LogEntryEditorMode mode, QList<DrinkPreset> drinks, int dayStartHour,
                                         const Clock& clock, QTimeZone zone)
    : m_mode(std::move(mode)), m_drinks(std::move(drinks)), m_dayStartHour(dayStartHour), m_clock(clock),
      m_zone(std::move(zone)) {
    // Editing starts from the log's amount and its time of day in this editor's zone, with no
    // choice so the recorded drink is kept; adding keeps the default amount of 250 and starts on
    // water.
    if (const HydrationLog* log = m_mode.log()) {
        m_amountMl = log->amountMl;
        m_time = log->timestamp.toTimeZone(m_zone).time();
    } else {
        m_choice = DrinkChoice::water();
        m_time = initialTime(m_mode.dayKey(), m_dayStartHour, m_clock, m_zone);
    }
}

QTime LogEntryEditorState::initialTime(const QString& dayKey, int dayStartHour, const Clock& clock,
                                       const QTimeZone& zone) {
    const QDateTime now = clock.now();
    const QTime nowTime = now.toTimeZone(zone).time();
    // Today's key is computed from now the same way as the editor's key, so the current time is
    // offered only when adding to the logical day now in progress.
    if (dayKey == DayKey::dayKey(now, dayStartHour, zone))
        return nowTime;
    const auto date = DayKey::parse(dayKey);
    if (!date)
        return nowTime;
    // Noon of the key's own date falls before a logical day that starts in the afternoon.
    const QDate day = dayStartHour < 13 ? *date : date->addDays(1);
    // With a day start of 14, the day keyed D runs from 14:00 on D to 14:00 on D+1, so noon of D+1
    // is the noon inside it; with a day start of 4 it is noon of D.
    const auto noon = firstInstantAtWallTime(day, QTime(12, 0), zone);
    // When no instant in the zone shows that wall time, the current time is the fallback.
    if (!noon)
        return nowTime;
    return noon->toTimeZone(zone).time();
}

std::optional<QDateTime> LogEntryEditorState::resolvedTimestamp() const {
    // An invalid time counts as 00:00.
    const int hour = m_time.isValid() ? m_time.hour() : 0;
    const int minute = m_time.isValid() ? m_time.minute() : 0;
    // An unchanged hour and minute give back the log's own timestamp, seconds included, so saving
    // an edit without touching the time does not move the drink.
    if (const HydrationLog* log = m_mode.log()) {
        const QTime logged = log->timestamp.toTimeZone(m_zone).time();
        if (logged.hour() == hour && logged.minute() == minute)
            return log->timestamp;
    }
    const auto keyDate = DayKey::parse(m_mode.dayKey());
    if (!keyDate)
        return std::nullopt;
    // The small hours belong to the logical day that began the evening before.
    const QDate date = hour < m_dayStartHour ? keyDate->addDays(1) : *keyDate;
    // Example: day start 4, key D, picked 02:30 gives 02:30 on D+1; picked 23:10 gives 23:10 on D.
    return firstInstantAtWallTime(date, QTime(hour, minute), m_zone);
}

bool LogEntryEditorState::isInFuture() const {
    const auto resolved = resolvedTimestamp();
    return resolved && *resolved > m_clock.now();
}

bool LogEntryEditorState::canSave() const {
    // Zero, negative and not-a-number amounts all fail this check.
    if (!(m_amountMl > 0))
        return false;
    const auto resolved = resolvedTimestamp();
    // An instant equal to now may be saved; only one strictly later may not.
    return resolved && !(*resolved > m_clock.now());
}

std::optional<LogEntryDraft> LogEntryEditorState::makeDraft() const {
    if (!canSave())
        return std::nullopt;
    // canSave has just found the resolved instant, so it is present here; the clock is read again
    // for it.
    LogEntryDraft draft{.amountMl = m_amountMl, .timestamp = *resolvedTimestamp()};
    // Without a choice the draft keeps the drink unchanged, so an edit leaves the recorded drink
    // as it is.
    if (m_choice)
        draft.drink = LogDrinkEdit::drink(m_choice->makePreset(m_drinks, m_clock));
    return draft;
}

std::optional<QString> LogEntryEditorState::countedHint(UnitSystem unit) const {
    // The coefficient comes from the chosen drink, else from the edited log's counted share of its
    // amount: a log of 200 ml counted as 180 gives 0.9, and an entered 300 ml then shows 270.
    double coefficient = 1;
    if (m_choice) {
        coefficient = m_choice->hydrationCoefficient(m_drinks);
    } else if (const HydrationLog* log = m_mode.log()) {
        if (log->amountMl > 0)
            coefficient = log->adjustedMl / log->amountMl;
    }
    // A coefficient within 0.001 of 1, or a not-a-number one, gives no hint.
    if (!(std::abs(coefficient - 1) > 0.001))
        return std::nullopt;
    return localizedFormat(QStringLiteral("timeline.entry.counted_hint"), {format(unit, coefficient * m_amountMl)});
}

QString LogEntryEditorState::recordedDrinkName() const {
    const HydrationLog* log = m_mode.log();
    return log ? TimelineTexts::displayName(*log) : QString();
}

QString LogEntryEditorState::recordedDrinkIcon() const {
    const HydrationLog* log = m_mode.log();
    if (!log)
        return {};
    // An empty snapshot icon falls back to a fixed icon.
    return log->presetSnapshotIcon.isEmpty() ? QStringLiteral("\U0001F4A7") : log->presetSnapshotIcon;
}

} // namespace Nerlo
