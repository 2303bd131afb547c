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

// A rectangle of the window system's pixels on `screen`, in Qt's: the largest rectangle of whole pixels that
// lies inside it, so what is placed in it never reaches past its edges by a part of a pixel.
QRect fromDevicePixels(const QRect& rect, const ScaledScreen& screen);

// The room a window keeps to itself along the edges of the whole screen (a panel's partial strut), in the
// window system's pixels: how deep from each edge, and the first and last pixel of the stretch along it.
struct ReservedEdges {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int leftStartY = 0;
    int leftEndY = 0;
    int rightStartY = 0;
    int rightEndY = 0;
    int topStartX = 0;
    int topEndX = 0;
    int bottomStartX = 0;
    int bottomEndX = 0;

    bool operator==(const ReservedEdges&) const = default;
};

// What windows may cover of `monitor`, on a screen of `screenSize`, all in the window system's pixels. Where
// windows keep room on the edges, the monitor less the room each keeps on it: the desktop's one work area
// spans every monitor, and a panel on one would cut it from all of them. A reservation that would leave
// nothing of the monitor belongs to another monitor beyond it and is passed over. Where no window keeps any
// (a desktop whose shell draws its panels itself), the desktop's work area on the monitor, when it has one;
// otherwise the whole monitor.
QRect workArea(const QRect& monitor, const QSize& screenSize, const QList<ReservedEdges>& reservations,
               const std::optional<QRect>& desktopWorkArea);

} // namespace Nerlo::WindowGeometry
