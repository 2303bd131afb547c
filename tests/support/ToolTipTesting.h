#pragma once

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QWidget>

namespace Nerlo::Testing {

// What the pointer resting at `at` of the widget brings up as a tooltip: its text, or nothing.
inline QString toolTipShownAt(QWidget* widget, const QPoint& at) {
    // A tip on show from before would otherwise read as this one's.
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000))
        return QStringLiteral("(an earlier tooltip stays)");
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace Nerlo::Testing
