#pragma once

#include <QObject>
#include <QPoint>
#include <memory>
#include <optional>

class QWidget;

namespace QuendrelKit {

// The popover as the focus dismissal sees it; the shell's popover implements it.
class DismissablePopover {
public:
    virtual ~DismissablePopover() = default;
    // Its top-level window: shown while the popover is.
    virtual QWidget* popoverWindow() const = 0;
    // False while it is pinned (a reveal, or the user's choice).
    virtual bool isTransient() const = 0;
    // Closes it, the focus having left it. `pressedAt` is where the press was that took the focus away, when
    // one did: its owner may tell a press on its tray icon, whose click is still to come, from any other.
    virtual void performClose(std::optional<QPoint> pressedAt) = 0;
};

// Tells when another window becomes the desktop's active one, and whose it is.
class ActiveWindowWatch : public QObject {
    Q_OBJECT

public:
    // No window at all is active, say between one losing the focus and the next taking it; a window that
    // names no process counts as another's.
    enum class Owner { noWindow, thisProcess, anotherProcess };

    using QObject::QObject;
    virtual Owner activeOwner() = 0;

Q_SIGNALS:
    void activeWindowChanged();
};

// Tells about mouse button presses and releases anywhere on the desktop while watching, each one, in the
// order they were made.
class PointerPressWatch : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    virtual void setWatching(bool watching) = 0;
    virtual bool isWatching() const = 0;
    // Takes in the presses the desktop has sent already, now rather than when the event loop comes to them:
    // the news that the focus moved may be read first, though the press that moved it came before.
    virtual void readPending() = 0;

Q_SIGNALS:
    void pressed();
    void released();
};

// Closes the transient popover when the user's focus leaves it: the application becoming inactive, or a
// window of another process becoming the active one, once the popover has had the focus; or, while the
// popover is shown, a mouse press outside every window of ours. No active window at all closes nothing:
// the focus passes through none on its way from another program's window to the popover. Nothing closes
// while a modal window is up or the popover is pinned. Each close tells where the press was that took the
// focus away: the press outside, or, when the focus went elsewhere, the last press since the popover was
// shown (a press on a tray icon of ours is on our own window, yet the desktop may hand the focus to the
// tray). After a close that a press made, it follows that press until the next one: a tray that tells of
// a click on its icon at the release may tell of it after the press closed the popover, and the popover's
// owner, to tell whose click that was, needs the press's release and whether another press came first.
// Watching starts at creation and ends with the object. Main thread only.
class PopoverFocusDismissal : public QObject {
    Q_OBJECT

public:
    // Either watch may be absent: on a desktop that is not X11 only the application's own activation
    // is followed.
    PopoverFocusDismissal(DismissablePopover& popover, std::unique_ptr<ActiveWindowWatch> activation,
                          std::unique_ptr<PointerPressWatch> presses, QObject* parent = nullptr);
    ~PopoverFocusDismissal() override;

    // With the X11 watches when the application runs on X11, without them elsewhere.
    static std::unique_ptr<PopoverFocusDismissal> forDesktop(DismissablePopover& popover);

    void closeIfTransient(std::optional<QPoint> pressedAt = std::nullopt);
    bool isWatchingPresses() const { return m_presses && m_presses->isWatching(); }
    // Takes in the presses and releases the desktop has sent already, telling of them now.
    void readPendingPresses();

Q_SIGNALS:
    // After a close that a press made: every button is up again (at once, when it was up before the close).
    void closingPressReleased();
    // After a close that a press made: another press came, anywhere. Nothing more is told of that close.
    void pressedAfterClose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void activeWindowChanged();
    void pressed();
    void released();
    // The focus went to another window, or to no window of this application.
    void focusLeft();
    void stopFollowingClose();

    DismissablePopover& m_popover;
    std::unique_ptr<ActiveWindowWatch> m_activation;
    std::unique_ptr<PointerPressWatch> m_presses;
    // The popover has been the active window since it was last shown.
    bool m_hadFocus = false;
    // Where the pointer was at the last press since the popover was last shown.
    std::optional<QPoint> m_lastPress;
    // Buttons pressed and not yet released since the popover was last shown.
    int m_buttonsDown = 0;
    // What the press that closed the popover has done since, while it is followed.
    enum class ClosingPress { none, held, released };
    ClosingPress m_closingPress = ClosingPress::none;
};

} // namespace QuendrelKit
