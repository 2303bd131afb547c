#pragma once

#include "app/records/store/DrinkChoice.h"
#include "app/records/store/HydrationLog.h"

#include <QDateTime>
#include <QString>
#include <variant>

namespace Nerlo {

// What the log entry editor works on: a recorded drink to change or delete, or a logical day to add a
// new entry to.
class LogEntryEditorMode {
public:
    static LogEntryEditorMode edit(HydrationLog log) { return LogEntryEditorMode(std::move(log)); }
    static LogEntryEditorMode add(QString dayKey) { return LogEntryEditorMode(std::move(dayKey)); }

    bool isEdit() const { return m_value.index() == 0; }
    // The log of an edit; nothing when adding.
    const HydrationLog* log() const { return std::get_if<HydrationLog>(&m_value); }
    // The day the entry belongs to: the log's own day when editing.
    QString dayKey() const { return isEdit() ? log()->assignedDayKey : std::get<QString>(m_value); }

    bool operator==(const LogEntryEditorMode&) const = default;

private:
    explicit LogEntryEditorMode(std::variant<HydrationLog, QString> value) : m_value(std::move(value)) {}

    std::variant<HydrationLog, QString> m_value;
};

// What the editor hands its owner on save.
struct LogEntryDraft {
    double amountMl = 0; // as entered
    QDateTime timestamp; // inside the entry's logical day (or the log's own), never after the save
    LogDrinkEdit drink = LogDrinkEdit::unchanged();

    bool operator==(const LogEntryDraft&) const = default;
};

} // namespace Nerlo
