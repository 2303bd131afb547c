/*
 * Carries the custom amount card's rules. An amount set by hand stays put; otherwise a picked
 * preset supplies its volume. The hint joins the stepper's range with the counted amount when the
 * drink's coefficient is not 1.
 */
#include "CustomAmountState.h"

#include "app/interface/formatting/LocalizedFormat.h"

#include <cmath>

namespace Nerlo {

void CustomAmountState::setAmountByHand(double amountMl) {
    m_amountTouched = true;
    m_amountMl = amountMl;
}

void CustomAmountState::setChoice(std::optional<DrinkChoice> choice) {
    m_choice = choice.value_or(DrinkChoice::water());
    // Once the amount is set by hand it stays, so picking a drink after using the stepper changes
    // only the drink.
    if (m_amountTouched)
        return;
    const auto id = m_choice.presetId();
    // A choice with no preset id, or with an id that matches no listed preset, leaves the amount
    // as it was.
    if (!id)
        return;
    for (const DrinkPreset& preset : m_drinks) {
        if (preset.id == *id) {
            m_amountMl = preset.volumeMl;
            return;
        }
    }
}

void CustomAmountState::restoreDraft(const CustomAmountState& earlier) {
    m_amountMl = earlier.m_amountMl;
    m_choice = earlier.m_choice;
    m_amountTouched = earlier.m_amountTouched;
    m_submitting = earlier.m_submitting;
}

QString CustomAmountState::rangeHint(UnitSystem unit) const {
    // The volume stepper's bounds, in the language's digits and its way of writing a range.
    const bool ounces = unit == UnitSystem::oz;
    QString hint = localizedFormat(QStringLiteral("popover.customamount.range %@ %@ %@"),
                                   {localizedFigure(0, ounces ? 1 : 25), localizedFigure(0, ounces ? 68 : 2000),
                                    ounces ? QStringLiteral("fl oz") : QStringLiteral("ml")});
    const double coefficient = m_choice.hydrationCoefficient(m_drinks);
    // For example, a coefficient of 0.8 on 250 ml appends the counted 200 ml, while 0.9995 appends
    // nothing.
    if (std::abs(coefficient - 1) > 0.001) {
        hint += QStringLiteral(" \u00B7 ") + localizedFormat(QStringLiteral("timeline.entry.counted_hint"),
                                                             {format(unit, coefficient * m_amountMl)});
    }
    return hint;
}

} // namespace Nerlo
