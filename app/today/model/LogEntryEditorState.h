#pragma once

#include "LogEntryDraft.h"
#include "app/records/core/UnitSystem.h"
#include "platform/core/Clock.h"

#include <QList>
#include <QTime>
#include <QTimeZone>
#include <optional>

namespace Nerlo {

// The rules of the log entry editor, apart from its widgets: what it starts with, which instant the
// picked time of day means, when Save is allowed and what it hands back.
class LogEntryEditorState {
public:
    LogEntryEditorState(LogEntryEditorMode mode, QList<DrinkPreset> drinks, int dayStartHour, const Clock& clock,
                        QTimeZone zone = processTimeZone());

    const LogEntryEditorMode& mode() const { return m_mode; }
    const QList<DrinkPreset>& drinks() const { return m_drinks; }
    int dayStartHour() const { return m_dayStartHour; }

    double amountMl() const { return m_amountMl; }
    void setAmountMl(double amountMl) { m_amountMl = amountMl; }
    // None keeps the recorded drink (edit); adding starts on water.
    const std::optional<DrinkChoice>& choice() const { return m_choice; }
    void setChoice(std::optional<DrinkChoice> choice) { m_choice = std::move(choice); }
    // The picked time of day; only its hour and minute count.
    QTime time() const { return m_time; }
    void setTime(QTime time) { m_time = time; }
    bool confirmingDelete() const { return m_confirmingDelete; }
    void setConfirmingDelete(bool confirming) { m_confirmingDelete = confirming; }
    // What an editor built again (for another language) keeps of the one it replaces: the amount, the drink,
    // the time and the delete being confirmed. Mode, drinks and day start stay its own.
    void restoreDraft(const LogEntryEditorState& earlier) {
        m_amountMl = earlier.m_amountMl;
        m_choice = earlier.m_choice;
        m_time = earlier.m_time;
        m_confirmingDelete = earlier.m_confirmingDelete;
    }

    // The instant the picked time means within the entry's logical day: the log's own timestamp while an
    // edit keeps its hour and minute (seconds and all), else that day at hour:minute:00, where an hour
    // before the day start belongs to the next calendar date. Nothing when the day key does not parse.
    std::optional<QDateTime> resolvedTimestamp() const;
    // The resolved instant lies after now (read from the clock at each call).
    bool isInFuture() const;
    bool canSave() const;
    // The draft Save hands over, when Save is allowed now.
    std::optional<LogEntryDraft> makeDraft() const;

    // The counted amount when the drink counts differently from the amount drunk.
    std::optional<QString> countedHint(UnitSystem unit) const;

    // The recorded drink, offered first by the drink picker while editing: its name in the display
    // language (or the "custom" name) and its icon (or the droplet).
    QString recordedDrinkName() const;
    QString recordedDrinkIcon() const;

    // The time an add starts with: now on today's day, else noon of the key's date (of the next date when
    // the day starts after noon); now when the key does not parse.
    static QTime initialTime(const QString& dayKey, int dayStartHour, const Clock& clock, const QTimeZone& zone);

private:
    LogEntryEditorMode m_mode;
    QList<DrinkPreset> m_drinks;
    int m_dayStartHour;
    const Clock& m_clock;
    QTimeZone m_zone;
    double m_amountMl = 250;
    std::optional<DrinkChoice> m_choice;
    QTime m_time;
    bool m_confirmingDelete = false;
};

} // namespace Nerlo
