#pragma once

#include "X11TestWindows.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <array>

namespace Nerlo::Testing::TwoMonitors {

// One X screen of 2560 × 800 of the X server's pixels (NERLO_X11_SCREEN=2560x800) shown as two monitors side by
// side, A (the primary) and B (X11TestWindows::splitScreen); Qt runs at the scale QT_SCALE_FACTOR gives (1 or 2,
// where a panel's pixels are whole in Qt's).
inline const QRect monitorA(0, 0, 1280, 800);
inline const QRect monitorB(1280, 0, 1280, 800);
// How deep a panel reaches into its monitor, in the X server's pixels.
inline constexpr int panelDepth = 28;

// A rectangle of the X server's pixels on a monitor, in Qt's: the monitor's corner stays, what lies within
// shrinks by the scale.
inline QRect inQtPixels(const QRect& device, const QRect& monitor) {
    const qreal scale = QGuiApplication::primaryScreen()->devicePixelRatio();
    const QPoint corner = monitor.topLeft();
    return QRect(corner + (device.topLeft() - corner) / scale, device.size() / scale);
}

inline QScreen* screenOf(const QRect& monitor) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->geometry().topLeft() == monitor.topLeft())
            return screen;
    }
    return nullptr;
}

// A panel's partial strut (_NET_WM_STRUT_PARTIAL) of `depth` along the top or the bottom of the whole screen,
// over the stretch of one monitor only.
inline std::array<quint32, 12> strutAlong(const QRect& monitor, bool top, int depth = panelDepth) {
    std::array<quint32, 12> strut{};
    strut[top ? 2 : 3] = quint32(depth);
    strut[top ? 8 : 10] = quint32(monitor.left());
    strut[top ? 9 : 11] = quint32(monitor.right());
    return strut;
}

// Splits the screen into the two monitors, before Qt starts as a desktop's monitors are set before a program
// starts; false, with a warning, where no window manager runs or the split failed.
inline bool splitScreen(X11TestWindows& windows) {
    if (windows.isReady() && windows.splitScreen({monitorA, monitorB}))
        return true;
    qWarning("No window manager, or the screen could not be split into two monitors");
    return false;
}

} // namespace Nerlo::Testing::TwoMonitors
