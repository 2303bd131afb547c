#pragma once

#include "TokenLabel.h"

namespace Nerlo {

class NumericStepper;

// The line under a stepper that says why the field shows another number than the one typed (a number raised
// or lowered into the range, or text that is no number). It informs rather than warns, in a neutral colour:
// what the field shows is a valid value, often stored already. Hidden while there is nothing to say; the form that
// holds the stepper places it, right under the field. Assistive technology hears it when it appears, and
// reads it with the field too. It comes or goes only once no mouse button is held: a click on a control below
// the field commits the field as it is pressed, and a note appearing then would move that control away from
// under the pointer before the release, and the click would be lost.
class StepperNote : public TokenLabel {
    Q_OBJECT

public:
    explicit StepperNote(NumericStepper* stepper, QWidget* parent = nullptr,
                         ColorToken colour = ColorToken::TextSecondary);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();

    NumericStepper* m_stepper;
    bool m_waitsForRelease = false;
};

} // namespace Nerlo
