#include "StepperNote.h"

#include "NumericStepper.h"
#include "platform/core/PhraseBreaks.h"

#include <QAccessible>

namespace Nerlo {

StepperNote::StepperNote(NumericStepper* stepper, QWidget* parent, ColorToken colour)
    : TokenLabel(NerloFont::caption, colour, parent), m_stepper(stepper) {
    setObjectName(stepper->objectName() + QLatin1String(".note"));
    setWordWrap(true);
    setVisible(false);
    connect(stepper, &NumericStepper::noteChanged, this, &StepperNote::follow);
    follow();
}

void StepperNote::follow() {
    const QString note = m_stepper->note();
    const bool appears = !note.isEmpty() && text() != note;
    setText(note);
    setAccessibleName(withoutPhraseMarks(note));
    setVisible(!note.isEmpty());
    if (appears && QAccessible::isActive()) {
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

} // namespace Nerlo
