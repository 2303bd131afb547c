#pragma once

#include <QList>
#include <QPointF>
#include <QRect>
#include <QSizeF>
#include <optional>

namespace Nerlo::WindowGeometry {

// The rules of window placement over plain rectangles, so they can be checked without screens. The kit
// places the application's windows with them, the widget its own.

// The origin that centres a window of `size` on `area`, unrounded.
QPointF centeredOrigin(const QRectF& area, const QSizeF& size);

// Of the screens whose frames overlap the window's frame, the one with the largest overlap (the earlier
// one on a tie); without any overlap, the window's own screen.
std::optional<qsizetype> hostScreen(const QRect& windowFrame, const QList<QRect>& screenFrames,
                                    std::optional<qsizetype> ownScreen);

// The origin that moves a frame into `area` as little as it can; a frame larger than the area keeps its
// top-left corner inside, so its title or its handle stays within reach.
QPoint keptInside(const QRect& frame, const QRect& area);

// The first screen whose frame holds the point, else the primary screen, else the first.
std::optional<qsizetype> screenAt(const QPoint& point, const QList<QRect>& screenFrames,
                                  std::optional<qsizetype> primary);

// A screen as Qt lays it out: its frame in device-independent pixels, and how many of the window system's
// pixels make one of those.
struct ScaledScreen {
    QRect frame;
    qreal devicePixelRatio = 1.0;
};

// A point in the window system's pixels, as other programs give one (a tray host telling where it was
// clicked), in the device-independent pixels of `screens`, the first being the primary. Qt keeps each
// screen's top-left corner where the window system has it and scales what lies within by the screen's
// ratio, rounding to the nearest pixel; a point on no screen is taken as the primary's.
QPoint fromDevicePixels(const QPoint& point, const QList<ScaledScreen>& screens);

} // namespace Nerlo::WindowGeometry
