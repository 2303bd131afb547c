#pragma once

#include "app/today/model/LogEntryEditorState.h"
#include "platform/core/Timer.h"

#include <QWidget>
#include <memory>

class QLabel;
class QShortcut;
class QStackedLayout;

namespace Nerlo {

class ConfirmModal;
class DrinkPicker;
class NerloButton;
class PlainButton;
class TimePickerControl;
class VolumeStepper;

// The card that changes or deletes a recorded drink, or adds one to a logical day: its drink, amount and
// time of day. Save stays disabled while the amount is not above 0 or the time lies ahead (checked on
// every change, every minute while open, and again at Save). Delete asks for confirmation first. The
// card stores nothing; its owner acts on what it reports and removes it.
class LogEntryEditorSheet final : public QWidget {
    Q_OBJECT

public:
    using Mode = LogEntryEditorMode;

    LogEntryEditorSheet(Mode mode, const QList<DrinkPreset>& drinks, UnitSystem unit, int dayStartHour,
                        const Clock& clock, TimerFactory& timers, QWidget* parent = nullptr);
    ~LogEntryEditorSheet() override;

    const LogEntryEditorState& state() const { return m_state; }
    DrinkPicker* drinkPicker() const { return m_picker; }
    VolumeStepper* amountField() const { return m_amount; }
    TimePickerControl* timeField() const { return m_time; }
    NerloButton* saveButton() const { return m_save; }
    PlainButton* deleteButton() const { return m_delete; }
    ConfirmModal* confirmation() const { return m_confirmation; }
    bool isShowingFutureError() const;

    // Takes up what an earlier editor of the same entry held (the card built again for another language):
    // amount, drink, time, and the delete confirmation when it was showing.
    void restoreDraft(const LogEntryEditorState& earlier);

    void save();
    void cancel();
    void askToDelete();
    // Puts the keyboard focus on the amount, or on Delete while the delete is being confirmed.
    void focusFirstControl();

    // Sized to the face on show: the editor, or the smaller confirmation.
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

Q_SIGNALS:
    void saved(const Nerlo::LogEntryDraft& draft);
    void deleted();
    void cancelled();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildEditor();
    QWidget* buildConfirmation();
    void refresh();
    void fitToFace();

    LogEntryEditorState m_state;
    UnitSystem m_unit;
    std::unique_ptr<Timer> m_minuteTimer;
    QStackedLayout* m_faces;
    DrinkPicker* m_picker = nullptr;
    VolumeStepper* m_amount = nullptr;
    QLabel* m_countedHint = nullptr;
    TimePickerControl* m_time = nullptr;
    QLabel* m_futureError = nullptr;
    PlainButton* m_delete = nullptr;
    NerloButton* m_save = nullptr;
    ConfirmModal* m_confirmation = nullptr;
    QList<QShortcut*> m_shortcuts;
};

} // namespace Nerlo
