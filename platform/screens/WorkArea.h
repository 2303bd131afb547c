#pragma once

#include <QRect>

class QScreen;

namespace Nerlo::WorkArea {

// What windows may cover of the screen, in Qt's pixels: the screen less the room the desktop's panels keep on
// it, or the desktop's work area on it where no window keeps any. Qt's own answer
// (QScreen::availableGeometry) is the whole monitor whenever the X server shows more than one, so a window
// placed by it alone opens under a panel. Read from the X server at each call, so a panel that started, moved
// or left since the last is seen. Without an X server (offscreen, a Wayland session not run through
// XWayland), Qt's answer. Main thread only.
QRect of(const QScreen& screen);

} // namespace Nerlo::WorkArea
