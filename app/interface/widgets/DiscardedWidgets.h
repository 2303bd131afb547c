#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace Nerlo {

// Widgets a view takes down while an event may still be on its way to them (a language change reaches every
// widget, and the one being told may be among these): hidden and out of the view at once, deleted at the event
// loop's next turn, and at the latest with the view. They were built over what the view was given (its model,
// clock and timers), which its owner may free right after the view: none may outlive it.
class DiscardedWidgets {
public:
    DiscardedWidgets() = default;
    DiscardedWidgets(const DiscardedWidgets&) = delete;
    DiscardedWidgets& operator=(const DiscardedWidgets&) = delete;
    ~DiscardedWidgets() {
        for (const QPointer<QWidget>& widget : std::as_const(m_widgets))
            delete widget.data();
    }

    void discard(QWidget* widget) {
        if (!widget)
            return;
        m_widgets.removeAll(nullptr);
        widget->hide();
        widget->setParent(nullptr);
        widget->deleteLater();
        m_widgets.append(widget);
    }

private:
    QList<QPointer<QWidget>> m_widgets;
};

} // namespace Nerlo
