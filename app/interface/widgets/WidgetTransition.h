#pragma once

#include <QEasingCurve>
#include <QPointF>
#include <chrono>

class QStackedWidget;
class QWidget;

namespace Nerlo {

// One way for a widget to come into view or to leave it: how it looks while hidden (faded, shrunk about its
// centre, moved by a share of its own size), over how long and on which curve. A coming widget is the real
// one, working from its first frame; a leaving one is a picture of it, so its owner hides or drops it at
// once and nothing it does runs on. While the desktop asks for reduced motion both happen at once, and
// either way the widget ends exactly as it would without motion. A widget's own drop shadow moves with it.
struct WidgetTransition {
    qreal hiddenOpacity = 0;
    // Only for widgets without a drop shadow of their own (a card's backdrop, a page).
    qreal hiddenScale = 1;
    // In widths and heights of the widget: (0, -1) is one height higher.
    QPointF hiddenShift;
    std::chrono::milliseconds duration{0};
    QEasingCurve curve;

    // A card over a window's content, with its backdrop: from 0.97 of its size with a fade, 0.18 s ease-out.
    static WidgetTransition card();
    static WidgetTransition fade(std::chrono::milliseconds duration, const QEasingCurve& curve);
    // A move from, and back to, its own size away in the direction of `shift`, with a fade.
    static WidgetTransition moveFade(QPointF shift, std::chrono::milliseconds duration, const QEasingCurve& curve);

    // Brings `widget`, already shown in its place, into view.
    void enter(QWidget& widget) const;
    // Lays a picture of `widget` as it shows now over `host` (its parent by default, or the widget
    // itself for a change made inside it) and takes the picture out of view; returns the picture, or none
    // under reduced motion.
    QWidget* leave(QWidget& widget, QWidget* host = nullptr) const;
    // Makes `page`, one of the stack's pages, its current page, the old one leaving as the new one comes.
    void swap(QStackedWidget& stack, QWidget* page) const;
};

} // namespace Nerlo
