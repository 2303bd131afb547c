#pragma once

#include "app/today/model/CustomAmountState.h"

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QShortcut;

namespace Nerlo {

class DrinkPicker;
class NerloButton;
class PlainButton;
class VolumeStepper;

// The card for any amount of any drink: a drink picker, the amount (which follows a picked preset until
// set by hand), today's recent custom amounts, Cancel and Add. Return adds, Escape cancels. After one
// submit the card waits, Add disabled, until its owner removes it.
class CustomAmountSheet final : public QWidget {
    Q_OBJECT

public:
    CustomAmountSheet(const QList<double>& recents, const QList<DrinkPreset>& drinks, UnitSystem unit,
                      QWidget* parent = nullptr);
    ~CustomAmountSheet() override;

    const CustomAmountState& state() const { return m_state; }
    NerloButton* addButton() const { return m_add; }
    NerloButton* cancelButton() const { return m_cancel; }
    DrinkPicker* drinkPicker() const { return m_picker; }
    VolumeStepper* amountField() const { return m_amount; }
    QList<PlainButton*> recentChips() const { return m_recentChips; }
    QString hintText() const;

    // Takes up what an earlier card held (the card built again for another language): amount, drink, and
    // Add still waiting when a submit was pending.
    void restoreDraft(const CustomAmountState& earlier);

    // Add or Return: once while allowed. An amount typed that had to be corrected is shown first, with its
    // note, and the next Add or Return adds what is shown.
    void submit();
    void cancel();
    // Puts the keyboard focus on the amount.
    void focusFirstControl();

    QSize sizeHint() const override;

Q_SIGNALS:
    void submitted(double amountMl, const Nerlo::DrinkChoice& choice);
    void cancelled();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    CustomAmountState m_state;
    UnitSystem m_unit;
    DrinkPicker* m_picker;
    VolumeStepper* m_amount;
    QLabel* m_hint;
    NerloButton* m_cancel;
    NerloButton* m_add;
    QList<PlainButton*> m_recentChips;
};

} // namespace Nerlo
