#pragma once

#include "TokenLabel.h"

namespace Nerlo {

class NumericStepper;

// The line under a stepper that says why the field shows another number than the one typed (a number raised
// or lowered into the range, or text that is no number). Hidden while there is nothing to say; the form that
// holds the stepper places it, right under the field. Assistive technology hears it when it appears, and
// reads it with the field too.
class StepperNote : public TokenLabel {
    Q_OBJECT

public:
    explicit StepperNote(NumericStepper* stepper, QWidget* parent = nullptr, ColorToken colour = ColorToken::Danger);

private:
    void follow();

    NumericStepper* m_stepper;
};

} // namespace Nerlo
