#pragma once

#include "app/records/core/UnitSystem.h"
#include "app/records/store/DrinkChoice.h"

#include <QList>

namespace Nerlo {

// The custom amount card's own state and rules, apart from its widgets: the amount follows a picked
// preset until the user sets it by hand, and the hint under the stepper shows the range and, for a
// drink that counts differently, the counted amount.
class CustomAmountState {
public:
    explicit CustomAmountState(QList<DrinkPreset> drinks = {}) : m_drinks(std::move(drinks)) {}

    double amountMl() const { return m_amountMl; }
    const DrinkChoice& choice() const { return m_choice; }
    bool amountTouched() const { return m_amountTouched; }
    const QList<DrinkPreset>& drinks() const { return m_drinks; }
    void setDrinks(QList<DrinkPreset> drinks) { m_drinks = std::move(drinks); }

    // The stepper or a recent chip: the amount is the user's from now on.
    void setAmountByHand(double amountMl);
    // A picked drink; no choice stores water. An untouched amount takes the volume of a picked preset.
    void setChoice(std::optional<DrinkChoice> choice);

    // What a card built again (for another language) keeps of the one it replaces: the amount, the drink,
    // whether the amount was set by hand and whether a submit is pending. The list of drinks stays its own.
    void restoreDraft(const CustomAmountState& earlier);

    // "25–2000 ml" or "1–68 fl oz" (in the language's pattern), then " · " and the counted amount when the drink's
    // coefficient differs from 1 by more than 0.001.
    QString rangeHint(UnitSystem unit) const;

    // Add is allowed for an amount above 0 while no submit is pending.
    bool canSubmit() const { return m_amountMl > 0 && !m_submitting; }
    bool submitting() const { return m_submitting; }
    void setSubmitting(bool submitting) { m_submitting = submitting; }

private:
    QList<DrinkPreset> m_drinks;
    double m_amountMl = 250;
    DrinkChoice m_choice = DrinkChoice::water();
    bool m_amountTouched = false;
    bool m_submitting = false;
};

} // namespace Nerlo
