#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QSocketNotifier;

namespace Nerlo {

// The client window the window manager calls active, with what identifies its program.
struct X11ActiveApplication {
    quint32 window = 0;
    // The two halves of WM_CLASS: the instance ("crx_…" for a browser's app window) and the class.
    QString instanceName;
    QString className;
    // _NET_WM_PID, absent when the client does not set it (or sets it with the wrong type).
    std::optional<quint32> pid;
    // _NET_WM_NAME (UTF-8), empty when absent.
    QString title;

    bool operator==(const X11ActiveApplication&) const = default;
};

// A managed top-level window of one process as the user sees it.
struct X11ClientWindow {
    quint32 window = 0;
    // The window with its decorations (_NET_FRAME_EXTENTS), in root coordinates.
    QRect frame;
    bool fullscreen = false;
    bool above = false;
    // _NET_WM_WINDOW_TYPE_NORMAL, or no type at all, which EWMH reads as normal for a top-level window.
    bool normalType = true;

    bool operator==(const X11ClientWindow&) const = default;
};

// An output that shows part of the screen: a connected monitor driven by an active CRTC.
struct X11Output {
    QString name;
    QRect geometry;

    bool operator==(const X11Output&) const = default;
};

// True in a Wayland session. There the X server (XWayland) sees only the programs that run through it, so
// what this layer answers would leave out every native window.
bool isWaylandSession();

// True when two active outputs show one and the same rectangle: the screen is mirrored.
bool hasMirroredOutputs(const std::vector<X11Output>& outputs);

// The desktop as the window manager publishes it, read through a connection of our own to the X server,
// so nothing here depends on the toolkit's connection or its caching. Changes arrive as signals from the
// connection's socket; nothing polls. Main thread only.
class X11Desktop : public QObject {
    Q_OBJECT

public:
    // Connects to `displayName` (the DISPLAY variable when empty). Null, with a warning logged, when no X
    // server answers.
    static std::unique_ptr<X11Desktop> connect(const QByteArray& displayName = {});
    ~X11Desktop() override;

    // The client of _NET_ACTIVE_WINDOW; absent when no window is active, the property is missing or
    // mistyped, or the window it names is gone or not shown.
    std::optional<X11ActiveApplication> activeApplication();

    // The viewable, not hidden windows of _NET_CLIENT_LIST_STACKING whose _NET_WM_PID is `pid`, topmost
    // first. A window whose properties are missing or mistyped is left out.
    std::vector<X11ClientWindow> windowsOfProcess(quint32 pid);

    // The active outputs (RandR); the whole root window as one output when RandR is unavailable.
    std::vector<X11Output> activeOutputs();

    // False once the server has closed the connection.
    bool isConnected() const;

    // Follows these windows from now on, besides those already followed, until they are destroyed: each
    // going away, being hidden, or changing its state, title or size emits watchedWindowChanged.
    void watchWindows(const std::vector<quint32>& windows);

Q_SIGNALS:
    // _NET_ACTIVE_WINDOW on the root changed (another window, or none, became active).
    void activeWindowChanged();
    // The outputs or the screen's size changed.
    void screensChanged();
    // A watched window was destroyed, unmapped or resized, or its _NET_WM_STATE or _NET_WM_NAME changed.
    // _NET_ACTIVE_WINDOW may stay as it was: a window manager need not clear it for a window that leaves
    // without another taking the focus, nor change it when the active window leaves full screen.
    void watchedWindowChanged();

private:
    struct Connection;
    explicit X11Desktop(std::unique_ptr<Connection> connection);
    void readEvents();
    void scheduleQueuedEvents();

    std::unique_ptr<Connection> m_connection;
    QSocketNotifier* m_notifier = nullptr;
    bool m_drainScheduled = false;
};

} // namespace Nerlo
