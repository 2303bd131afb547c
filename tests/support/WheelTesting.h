#pragma once

#include <QApplication>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>
#include <QWidget>

namespace Nerlo::Testing {

// Turns the mouse wheel by `notches` (above 0 away from the user: up the page) with the pointer resting at
// `at` of `window`, as the window system delivers a wheel: to the widget under the pointer, marked as coming
// from outside. Qt then treats it as a real one: the wheel gives the focus to a control whose policy takes
// it so, and an event the widget leaves goes on up through its parents until one takes it.
inline void turnWheel(QWidget* window, QPoint at, int notches) {
    QWidget* target = window->childAt(at);
    if (!target)
        target = window;
    const QPointF local = target->mapFrom(window, QPointF(at));
    QWheelEvent wheel(local, window->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    // As QTest does for the mouse: sendEvent would take the mark off again.
    qApp->notify(target, &wheel);
}

} // namespace Nerlo::Testing
