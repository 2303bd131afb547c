#pragma once

#include "platform/core/Timer.h"

#include <QSize>
#include <QString>

class QScreen;
class QWidget;

namespace QuendrelKit {

// Placement of the application's ordinary windows: the screen a new window belongs on, centring on that
// screen's visible area (clear of the desktop's panels, Nerlo::WorkArea), a saved frame kept only while it
// lies on that screen, and bringing a window to the front. Main thread only.
namespace WindowPlacement {

// Starts following which normal window was activated last (the "main window"); also done on first use.
void trackMainWindow();

// The first of: the active window's screen (when that is another window), the last activated normal
// window's screen (likewise), the screen under the mouse, the primary screen, the first screen.
QScreen* targetScreen(const QWidget* window);
QScreen* screenUnderMouse();
// The screen holding the largest part of the window; none when it lies on no screen.
QScreen* hostScreen(const QWidget* window);

// Centres the window on the target screen, and once more, with its new size, on its first resize within
// 1.0 s (a window whose content settles after showing).
void centerOnTargetScreen(QWidget* window, Nerlo::TimerFactory& timers = Nerlo::QtTimerFactory::shared());
void centerOnScreenUnderMouse(QWidget* window);
void recenterIfOffTargetScreen(QWidget* window);
// Nothing when the window's host screen is `screen`; otherwise centres it on `screen`.
void recenterIfOffScreen(QWidget* window, QScreen* screen);

// Keeps the window's frame in the user defaults under `autosaveName` from now on, written when the window
// is hidden or let go or the application quits, not while it moves; and restores the saved one when it lies
// on the target screen; otherwise (or with none saved) gives the window `defaultContentSize` and centres it
// on the target screen.
void restoreFrame(QWidget* window, const QString& autosaveName, const QSize& defaultContentSize,
                  Nerlo::TimerFactory& timers = Nerlo::QtTimerFactory::shared());
// The user defaults' key of a saved frame.
QString frameKey(const QString& autosaveName);

// Active application: raises and activates the window. Otherwise raises it without taking focus and asks
// for the user's attention once.
void bringToFront(QWidget* window);
void activateAndBringToFront(QWidget* window);

} // namespace WindowPlacement

} // namespace QuendrelKit
