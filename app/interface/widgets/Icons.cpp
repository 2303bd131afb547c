#include "Icons.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

namespace Nerlo::Icons {

namespace {

QString pathOf(const QString& name) {
    return QStringLiteral(":/icons/%1.svg").arg(name);
}

QImage render(const QString& name, QSize pixels) {
    QSvgRenderer renderer(pathOf(name));
    if (!renderer.isValid() || pixels.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

} // namespace

bool exists(const QString& name) {
    // Only plain symbol names ever become a resource path.
    return !name.contains(QLatin1Char('/')) && QFile::exists(pathOf(name));
}

QPixmap pixmap(const QString& name, int logicalSize, const QColor& colour, qreal devicePixelRatio) {
    if (!exists(name) || logicalSize <= 0)
        return {};
    const int side = int(std::ceil(logicalSize * devicePixelRatio));
    QImage image = render(name, QSize(side, side));
    if (image.isNull())
        return {};
    QPainter tint(&image);
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(image.rect(), colour);
    tint.end();
    QPixmap result = QPixmap::fromImage(image);
    result.setDevicePixelRatio(devicePixelRatio);
    return result;
}

void paint(QPainter& painter, const QString& name, const QRectF& rect, const QColor& colour) {
    const int side = int(std::floor(std::min(rect.width(), rect.height())));
    const QPixmap symbol = pixmap(name, side, colour, painter.device() ? painter.device()->devicePixelRatioF() : 1.0);
    if (symbol.isNull())
        return;
    const QRectF target(rect.center().x() - side / 2.0, rect.center().y() - side / 2.0, side, side);
    painter.drawPixmap(target, symbol, QRectF(symbol.rect()));
}

QPixmap artwork(const QString& name, int logicalHeight, qreal devicePixelRatio) {
    if (!exists(name) || logicalHeight <= 0)
        return {};
    QSvgRenderer renderer(pathOf(name));
    const QSizeF natural = renderer.defaultSize();
    if (natural.isEmpty())
        return {};
    const double width = logicalHeight * natural.width() / natural.height();
    const QImage image =
        render(name, QSize(int(std::ceil(width * devicePixelRatio)), int(std::ceil(logicalHeight * devicePixelRatio))));
    QPixmap result = QPixmap::fromImage(image);
    result.setDevicePixelRatio(devicePixelRatio);
    return result;
}

} // namespace Nerlo::Icons
