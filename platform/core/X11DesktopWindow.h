#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

// A window that belongs to the desktop rather than to the task at hand, told to the window manager through
// EWMH: kept below other windows, on every workspace, and out of the task bar and the pager. Talks to the X
// server over a connection of its own, so it works for any window id whatever toolkit made it.
namespace Nerlo::X11DesktopWindow {

// Sets the states on the window: as properties the window manager reads when it maps the window, and as
// requests to the window manager for a window it already manages. Call it once before the window is
// shown and once after. False when there is no X server (e.g. offscreen) or the window is unknown.
bool keepOnDesktop(quint32 windowId);

// What the window manager has set, for the tests: the names of the window's _NET_WM_STATE atoms and its
// _NET_WM_DESKTOP (0xFFFFFFFF is every workspace).
QList<QByteArray> stateNames(quint32 windowId);
std::optional<quint32> desktop(quint32 windowId);

} // namespace Nerlo::X11DesktopWindow
