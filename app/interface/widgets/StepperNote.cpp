/*
 * Shows a NumericStepper's note under it and follows noteChanged. follow copies the text, the
 * accessible name and the visibility. When the note would appear or vanish while a mouse button is
 * held, follow instead installs an application-wide filter once. On release the filter removes
 * itself and queues another follow.
 */
#include "StepperNote.h"

#include "NumericStepper.h"
#include "platform/core/PhraseBreaks.h"

#include <QAccessible>
#include <QGuiApplication>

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
    // Only a change of visibility waits. New text for a note that is already shown is updated at
    // once, since it moves nothing.
    if (note.isEmpty() != isHidden() && QGuiApplication::mouseButtons() != Qt::NoButton) {
        if (!m_waitsForRelease) {
            // The flag keeps repeated changes during one press from installing the filter twice.
            m_waitsForRelease = true;
            QCoreApplication::instance()->installEventFilter(this);
        }
        return;
    }
    // Announces only a new, non-empty text, not a note set again or a note cleared.
    const bool appears = !note.isEmpty() && text() != note;
    setText(note);
    setAccessibleName(withoutPhraseMarks(note));
    setVisible(!note.isEmpty());
    if (appears && QAccessible::isActive()) {
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

bool StepperNote::eventFilter(QObject* watched, QEvent* event) {
    // The filter sees events for every object. It acts only when no button is still held, so
    // releasing one of two held buttons keeps waiting. Every event is passed on unchanged.
    if (event->type() == QEvent::MouseButtonRelease && m_waitsForRelease &&
        QGuiApplication::mouseButtons() == Qt::NoButton) {
        m_waitsForRelease = false;
        QCoreApplication::instance()->removeEventFilter(this);
        // After the release has reached its control.
        QMetaObject::invokeMethod(this, &StepperNote::follow, Qt::QueuedConnection);
    }
    return TokenLabel::eventFilter(watched, event);
}

} // namespace Nerlo

#include "moc_StepperNote.cpp"
