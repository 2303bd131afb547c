/*
 * Pure rectangle arithmetic for placing windows, with no shared state. centeredOrigin centres a
 * size on an area, hostScreen and screenAt pick a screen for a window or a point, and keptInside
 * clamps a frame into an area. The fromDevicePixels overloads convert the window system's pixels
 * into Qt's. The point overload builds device-pixel frames and reuses screenAt on them. workArea
 * cuts each reservation's four edge bands out of a monitor through cutAway.
 */
#include "WindowGeometry.h"

#include <algorithm>
#include <cmath>

namespace Nerlo::WindowGeometry {

QPointF centeredOrigin(const QRectF& area, const QSizeF& size) {
    return {area.center().x() - size.width() * 0.5, area.center().y() - size.height() * 0.5};
}

std::optional<qsizetype> hostScreen(const QRect& windowFrame, const QList<QRect>& screenFrames,
                                    std::optional<qsizetype> ownScreen) {
    std::optional<qsizetype> best;
    // Starting at zero lets only a positive overlap win, and a later screen must exceed the best,
    // so a tie keeps the earlier index.
    qint64 bestArea = 0;
    for (qsizetype i = 0; i < screenFrames.size(); ++i) {
        const QRect overlap = windowFrame.intersected(screenFrames.at(i));
        if (overlap.isEmpty())
            continue;
        // Multiplied in 64 bits, so a large overlap cannot overflow int.
        const qint64 area = qint64(overlap.width()) * overlap.height();
        if (area > bestArea) {
            best = i;
            bestArea = area;
        }
    }
    // With no overlap at all, ownScreen is returned as given, which may itself be empty.
    return best ? best : ownScreen;
}

QPoint keptInside(const QRect& frame, const QRect& area) {
    // min pulls the frame back so its right edge fits, and max wins when it is too wide. For area
    // 0..999: left 900 and width 200 gives 800; width 1200 gives min(900, -200), so max yields 0.
    const int x = std::max(area.left(), std::min(frame.left(), area.left() + area.width() - frame.width()));
    const int y = std::max(area.top(), std::min(frame.top(), area.top() + area.height() - frame.height()));
    return {x, y};
}

std::optional<qsizetype> screenAt(const QPoint& point, const QList<QRect>& screenFrames,
                                  std::optional<qsizetype> primary) {
    for (qsizetype i = 0; i < screenFrames.size(); ++i) {
        if (screenFrames.at(i).contains(point))
            return i;
    }
    if (primary)
        return primary;
    if (!screenFrames.isEmpty())
        return 0;
    return std::nullopt;
}

QPoint fromDevicePixels(const QPoint& point, const QList<ScaledScreen>& screens) {
    QList<QRect> deviceFrames;
    for (const ScaledScreen& screen : screens) {
        const qreal ratio = screen.devicePixelRatio;
        // The top-left stays as is and only the size is scaled, rounded up. For example, 1280 wide
        // at ratio 1.5 becomes 1920, so a partly covered last pixel still belongs to the screen.
        deviceFrames.append(QRect(screen.frame.topLeft(), QSize(int(std::ceil(screen.frame.width() * ratio)),
                                                                int(std::ceil(screen.frame.height() * ratio)))));
    }
    const std::optional<qsizetype> index = screenAt(point, deviceFrames, std::nullopt);
    if (!index)
        return point;
    const ScaledScreen& screen = screens.at(*index);
    // A ratio of zero or below leaves the point as it was, rather than dividing by it.
    if (screen.devicePixelRatio <= 0)
        return point;
    const QPoint origin = screen.frame.topLeft();
    return (point - origin) * (1.0 / screen.devicePixelRatio) + origin;
}

QRect fromDevicePixels(const QRect& rect, const ScaledScreen& screen) {
    // A ratio of zero or below is taken as 1, so the rectangle comes back unscaled.
    const qreal ratio = screen.devicePixelRatio > 0 ? screen.devicePixelRatio : 1.0;
    const QPoint origin = screen.frame.topLeft();
    // Rounded inwards: the left and top edges up, the right and bottom edges (just past the last pixel) down.
    const auto inwards = [&](int device, int start, bool up) {
        const qreal scaled = (device - start) / ratio;
        // The 1e-9 keeps an exact quotient such as 3/1.5 from moving a whole pixel through
        // floating-point error. For ratio 1.5, origin 0, left 1 and width 3: the left is
        // ceil(0.67) = 1, the right is floor(2.67) = 2, so the width is 1.
        return start + int(up ? std::ceil(scaled - 1e-9) : std::floor(scaled + 1e-9));
    };
    const int left = inwards(rect.left(), origin.x(), true);
    const int top = inwards(rect.top(), origin.y(), true);
    const int right = inwards(rect.left() + rect.width(), origin.x(), false);
    const int bottom = inwards(rect.top() + rect.height(), origin.y(), false);
    // Inward rounding can cross the edges for a rectangle under one logical pixel wide; that case
    // yields an empty result, not a negative size.
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

namespace {

// The monitor's area cut at one reserved band along an edge, when the band lies on the monitor. `cut` gives
// the area without the band.
template <typename Cut> void cutAway(QRect& area, const QRect& monitor, const QRect& band, Cut cut) {
    // A zero depth makes an empty band (for the top, bottom row -1), which is skipped here.
    if (band.isEmpty() || !band.intersects(monitor))
        return;
    const QRect rest = cut(area, band);
    if (!rest.isEmpty())
        area = rest;
}

} // namespace

QRect workArea(const QRect& monitor, const QSize& screenSize, const QList<ReservedEdges>& reservations,
               const std::optional<QRect>& desktopWorkArea) {
    // A single reservation of positive depth switches to cutting bands, and desktopWorkArea is
    // then not used at all.
    const bool reserved = std::any_of(reservations.begin(), reservations.end(), [](const ReservedEdges& r) {
        return r.left > 0 || r.right > 0 || r.top > 0 || r.bottom > 0;
    });
    if (!reserved) {
        const QRect onMonitor = desktopWorkArea ? desktopWorkArea->intersected(monitor) : QRect();
        return onMonitor.isEmpty() ? monitor : onMonitor;
    }
    QRect area = monitor;
    const int width = screenSize.width();
    const int height = screenSize.height();
    for (const ReservedEdges& r : reservations) {
        // Rows 0 to top-1 across topStartX..topEndX of the whole screen. For top = 30, the area's
        // top moves down to at least 30.
        cutAway(area, monitor, QRect(QPoint(r.topStartX, 0), QPoint(r.topEndX, r.top - 1)), [](QRect a, QRect band) {
            a.setTop(std::max(a.top(), band.bottom() + 1));
            return a;
        });
        // For height 1080 and bottom 40, the band is rows 1040..1079, and the area's bottom moves
        // up to at most 1039.
        cutAway(area, monitor, QRect(QPoint(r.bottomStartX, height - r.bottom), QPoint(r.bottomEndX, height - 1)),
                [](QRect a, QRect band) {
                    a.setBottom(std::min(a.bottom(), band.top() - 1));
                    return a;
                });
        cutAway(area, monitor, QRect(QPoint(0, r.leftStartY), QPoint(r.left - 1, r.leftEndY)), [](QRect a, QRect band) {
            a.setLeft(std::max(a.left(), band.right() + 1));
            return a;
        });
        cutAway(area, monitor, QRect(QPoint(width - r.right, r.rightStartY), QPoint(width - 1, r.rightEndY)),
                [](QRect a, QRect band) {
                    a.setRight(std::min(a.right(), band.left() - 1));
                    return a;
                });
    }
    return area;
}

} // namespace Nerlo::WindowGeometry
