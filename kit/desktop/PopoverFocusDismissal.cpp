#include "PopoverFocusDismissal.h"

#include "X11RawButtonWatch.h"
#include "platform/core/X11Desktop.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <unistd.h>

namespace QuendrelKit {

namespace {

// _NET_ACTIVE_WINDOW and its client's _NET_WM_PID, through the platform's X11 layer.
class X11ActiveWindowWatch final : public ActiveWindowWatch {
public:
    explicit X11ActiveWindowWatch(std::unique_ptr<Nerlo::X11Desktop> desktop) : m_desktop(std::move(desktop)) {
        connect(m_desktop.get(), &Nerlo::X11Desktop::activeWindowChanged, this,
                &ActiveWindowWatch::activeWindowChanged);
    }

    Owner activeOwner() override {
        const auto active = m_desktop->activeApplication();
        if (!active)
            return Owner::noWindow;
        return active->pid == quint32(::getpid()) ? Owner::thisProcess : Owner::anotherProcess;
    }

private:
    std::unique_ptr<Nerlo::X11Desktop> m_desktop;
};

// True when the point lies on one of our own visible top-level windows.
bool isOnOwnWindow(const QPoint& point) {
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && window->frameGeometry().contains(point))
            return true;
    }
    return false;
}

} // namespace

PopoverFocusDismissal::PopoverFocusDismissal(DismissablePopover& popover, std::unique_ptr<ActiveWindowWatch> activation,
                                             std::unique_ptr<PointerPressWatch> presses, QObject* parent)
    : QObject(parent), m_popover(popover), m_activation(std::move(activation)), m_presses(std::move(presses)) {
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive && m_hadFocus)
            focusLeft();
    });
    if (m_activation)
        connect(m_activation.get(), &ActiveWindowWatch::activeWindowChanged, this,
                &PopoverFocusDismissal::activeWindowChanged);
    if (m_presses) {
        connect(m_presses.get(), &PointerPressWatch::pressed, this, &PopoverFocusDismissal::pressed);
        connect(m_presses.get(), &PointerPressWatch::released, this, &PopoverFocusDismissal::released);
    }
    QWidget* window = m_popover.popoverWindow();
    window->installEventFilter(this);
    m_hadFocus = window->isVisible() && window->isActiveWindow();
    if (m_presses && window->isVisible())
        m_presses->setWatching(true);
}

PopoverFocusDismissal::~PopoverFocusDismissal() = default;

std::unique_ptr<PopoverFocusDismissal> PopoverFocusDismissal::forDesktop(DismissablePopover& popover) {
    std::unique_ptr<ActiveWindowWatch> activation;
    std::unique_ptr<PointerPressWatch> presses;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (auto desktop = Nerlo::X11Desktop::connect())
            activation = std::make_unique<X11ActiveWindowWatch>(std::move(desktop));
        presses = X11RawButtonWatch::connect();
    }
    return std::make_unique<PopoverFocusDismissal>(popover, std::move(activation), std::move(presses));
}

bool PopoverFocusDismissal::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_popover.popoverWindow())
        return false;
    if (event->type() == QEvent::Show) {
        // A press made before the showing and not read yet, the one whose click a tray told of first and so
        // opened the popover, belongs to what came before: read as of now, it would close the popover.
        if (m_presses && m_presses->isWatching())
            m_presses->readPending();
        m_hadFocus = false;
        m_lastPress.reset();
        m_buttonsDown = 0;
        m_closingPress = ClosingPress::none;
    } else if (event->type() == QEvent::WindowActivate)
        m_hadFocus = true;
    if (m_presses) {
        // Presses are watched only while the popover is up, and after a close a press made until the next
        // press, so clicks elsewhere cost nothing otherwise.
        if (event->type() == QEvent::Show)
            m_presses->setWatching(true);
        else if (event->type() == QEvent::Hide && m_closingPress == ClosingPress::none)
            m_presses->setWatching(false);
    }
    return false;
}

void PopoverFocusDismissal::closeIfTransient(std::optional<QPoint> pressedAt) {
    if (QApplication::activeModalWidget())
        return;
    QWidget* window = m_popover.popoverWindow();
    if (!window->isVisible() || !m_popover.isTransient())
        return;
    // Set before the close, so hiding keeps the presses watched without a moment in which one is missed.
    m_closingPress = pressedAt && m_presses ? ClosingPress::held : ClosingPress::none;
    m_popover.performClose(pressedAt);
    if (window->isVisible())
        m_closingPress = ClosingPress::none;
    else if (m_closingPress == ClosingPress::held && m_buttonsDown == 0) {
        // Read before the news that the focus moved, the release came before the close.
        m_closingPress = ClosingPress::released;
        Q_EMIT closingPressReleased();
    }
}

void PopoverFocusDismissal::readPendingPresses() {
    if (m_presses)
        m_presses->readPending();
}

void PopoverFocusDismissal::stopFollowingClose() {
    m_closingPress = ClosingPress::none;
    if (!m_popover.popoverWindow()->isVisible())
        m_presses->setWatching(false);
}

void PopoverFocusDismissal::focusLeft() {
    // The press that moved the focus reaches us on a connection of its own, and may not have been read
    // yet: read, it may close the popover itself, with its place.
    if (m_presses)
        m_presses->readPending();
    closeIfTransient(m_lastPress);
}

void PopoverFocusDismissal::activeWindowChanged() {
    // Opened from the tray while another program's window had the focus, the popover sees that window lose
    // it to none first, and only then gets it: none is nobody's activation. A press outside, or the
    // application turning inactive, still closes the popover when the focus goes nowhere. Until the popover
    // has had the focus, the focus has not left it: a busy program reads the news that the other window
    // became active, sent before the click that opened the popover, only after it opened it, while the
    // window manager has not yet moved the focus.
    switch (m_activation->activeOwner()) {
    case ActiveWindowWatch::Owner::thisProcess:
        // Shown again before the toolkit saw it lose the focus, the popover is not activated anew.
        m_hadFocus |= m_popover.popoverWindow()->isVisible();
        break;
    case ActiveWindowWatch::Owner::anotherProcess:
        if (m_hadFocus)
            focusLeft();
        break;
    case ActiveWindowWatch::Owner::noWindow:
        break;
    }
}

void PopoverFocusDismissal::pressed() {
    ++m_buttonsDown;
    if (m_closingPress != ClosingPress::none) {
        // The hand's next press, wherever it is: a click told of from now on may be this one's.
        stopFollowingClose();
        Q_EMIT pressedAfterClose();
        return;
    }
    // Raw events carry no place: the pointer is where the press was, unless it has moved on since.
    const QPoint at = QCursor::pos();
    m_lastPress = at;
    // Raw presses include those on our own windows, the popover's among them.
    if (isOnOwnWindow(at))
        return;
    closeIfTransient(at);
}

void PopoverFocusDismissal::released() {
    // A button held since before the popover showed comes up uncounted.
    m_buttonsDown = std::max(0, m_buttonsDown - 1);
    if (m_closingPress == ClosingPress::held && m_buttonsDown == 0) {
        m_closingPress = ClosingPress::released;
        Q_EMIT closingPressReleased();
    }
}

} // namespace QuendrelKit

#include "moc_PopoverFocusDismissal.cpp"
