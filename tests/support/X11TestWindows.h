#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>
#include <array>
#include <memory>
#include <optional>

namespace Nerlo::Testing {

// Plays other programs on the test's private X server (see with-x11-session.sh): top-level windows with a
// chosen WM_CLASS, _NET_WM_PID and title, asked of the window manager the way pagers and programs ask,
// through client messages to the root window. Its own connection, so the code under test sees the
// windows only through the server.
class X11TestWindows {
public:
    // Connects to DISPLAY and waits (at most 10 s) until a window manager has announced itself.
    X11TestWindows();
    ~X11TestWindows();

    bool isReady() const { return m_ready; }

    struct Spec {
        QByteArray instanceName;
        QByteArray className;
        quint32 pid = 0;
        QString title;
        QRect geometry{100, 100, 320, 200};
        bool fullscreen = false;
        // Writes _NET_WM_PID as a STRING, as a broken client might.
        bool mistypedPid = false;
        // A panel: a dock window keeping this room along the screen's edges (_NET_WM_STRUT_PARTIAL: left,
        // right, top, bottom, then the start and end of each stretch).
        std::optional<std::array<quint32, 12>> strut;
    };
    // Creates and maps a window; returns its id.
    quint32 open(const Spec& spec);
    void close(quint32 window);
    // Unmaps the window as a program hides it (withdrawn, ICCCM 4.1.4), keeping it alive.
    void withdraw(quint32 window);
    // Asks the window manager to activate the window.
    void activate(quint32 window);
    // Writes the root's _NET_ACTIVE_WINDOW (None: 0) as the window manager does, to play one exact sequence
    // of focus changes, such as the brief None while the focus passes between windows.
    void writeActiveWindow(quint32 window);
    // Asks the window manager to add or remove a _NET_WM_STATE atom ("_NET_WM_STATE_ABOVE", …).
    void setState(quint32 window, const char* stateAtom, bool on);
    // Asks the window manager to iconify the window.
    void iconify(quint32 window);
    // Waits (at most 10 s) until the window manager has mapped the window's frame and written
    // _NET_FRAME_EXTENTS, or _NET_WM_STATE contains `stateAtom` when given.
    bool waitUntilManaged(quint32 window);
    bool waitForState(quint32 window, const char* stateAtom, bool on);
    // The root window's current _NET_ACTIVE_WINDOW.
    quint32 activeWindow();
    // Switches the first CRTC off and on again through RandR, as unplugging and plugging in a monitor does.
    bool setFirstOutputEnabled(bool enabled);
    // Shows the screen as these monitors (RandR 1.5, through xrandr), the first primary and on the screen's
    // output; the monitors there before go.
    bool splitScreen(const QList<QRect>& monitors);
    // Writes a panel's strut anew, as a panel that moves or changes its size does.
    void setStrut(quint32 window, const std::array<quint32, 12>& strut);
    // Waits (at most 10 s) until the window manager lists the window in _NET_CLIENT_LIST, or no longer does.
    bool waitUntilListed(quint32 window, bool listed = true);
    void flush();

private:
    struct Connection;
    std::unique_ptr<Connection> m_x;
    bool m_ready = false;
};

} // namespace Nerlo::Testing
