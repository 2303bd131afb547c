#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <chrono>
#include <optional>

namespace Nerlo {

enum class PopoverAppearance { light, dark };

// The popover window as the menu-bar controller drives it: a frameless window placed against an anchor on
// the screen (below it, or above it in the screen's lower half), closed when focus leaves it while it is
// transient, and by Escape.
class MenuBarPopover : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool isShown() const = 0;
    // Opens the window at `size` against `anchor`; sends willShow() first.
    virtual void showAt(const QRect& anchor, QSize size) = 0;
    // Places the open window against another anchor; nothing else changes.
    virtual void reanchor(const QRect& anchor) = 0;
    // Closes the window; sends didClose() without a press.
    virtual void performClose() = 0;
    virtual double contentHeight() const = 0;
    // Grows or shrinks the open window to `height`, keeping its width, over `duration` along `curve`.
    virtual void animateContentHeight(double height, std::chrono::milliseconds duration, const QEasingCurve& curve) = 0;
    // A pinned popover stays open when focus leaves it.
    virtual void setPinned(bool pinned) = 0;
    virtual void setAppearance(PopoverAppearance appearance) = 0;
    // Takes in the presses the desktop has sent already, telling of them now rather than when the event
    // loop comes to them.
    virtual void readPendingPresses() = 0;

Q_SIGNALS:
    void willShow();
    // Closed, however it was. `pressedAt` is where the press was that took the focus away and so closed it,
    // when one did: outside every window of Nerlo's, or the last press before the focus went to another
    // window. None for Escape, a focus change without a press, or performClose().
    void didClose(std::optional<QPoint> pressedAt);
    // After a close with a press: every button came up (at once, when they were up before the close).
    void closingPressReleased();
    // After a close with a press: another press came, anywhere. Nothing more is told of that close.
    void pressedAfterClose();
};

// The popover model's height, which the open popover follows.
class PopoverHeightSource : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    virtual double preferredHeight() const = 0;

Q_SIGNALS:
    void changed();
};

} // namespace Nerlo
