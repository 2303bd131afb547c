#include "FocusedWheel.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace Nerlo::FocusedWheel {

namespace {

class Filter final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel || static_cast<QWidget*>(watched)->hasFocus())
            return false;
        // Ignored, a wheel the window system delivered goes on to the control's parents: the page's
        // scroll area takes it there.
        event->ignore();
        return true;
    }
};

} // namespace

void install(QWidget* control) {
    static Filter* const filter = new Filter;
    control->installEventFilter(filter);
    if ((control->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
        control->setFocusPolicy(Qt::StrongFocus);
}

} // namespace Nerlo::FocusedWheel
