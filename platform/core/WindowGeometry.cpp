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
    qint64 bestArea = 0;
    for (qsizetype i = 0; i < screenFrames.size(); ++i) {
        const QRect overlap = windowFrame.intersected(screenFrames.at(i));
        if (overlap.isEmpty())
            continue;
        const qint64 area = qint64(overlap.width()) * overlap.height();
        if (area > bestArea) {
            best = i;
            bestArea = area;
        }
    }
    return best ? best : ownScreen;
}

QPoint keptInside(const QRect& frame, const QRect& area) {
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
        deviceFrames.append(QRect(screen.frame.topLeft(), QSize(int(std::ceil(screen.frame.width() * ratio)),
                                                                int(std::ceil(screen.frame.height() * ratio)))));
    }
    const std::optional<qsizetype> index = screenAt(point, deviceFrames, std::nullopt);
    if (!index)
        return point;
    const ScaledScreen& screen = screens.at(*index);
    if (screen.devicePixelRatio <= 0)
        return point;
    const QPoint origin = screen.frame.topLeft();
    return (point - origin) * (1.0 / screen.devicePixelRatio) + origin;
}

} // namespace Nerlo::WindowGeometry
