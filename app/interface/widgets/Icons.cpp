#include "Icons.h"

#include <QCache>
#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

namespace Nerlo::Icons {

namespace {

QString pathOf(const QString& name) {
    return QStringLiteral(":/icons/%1.svg").arg(name);
}

QImage render(QSvgRenderer& renderer, QSize pixels) {
    if (!renderer.isValid() || pixels.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// The pixmap kept for a painted image. A QImage keeps the engine that painted it (its rasteriser, stroker and
// their buffers: some kilobytes, several times a small icon's pixels) for as long as its pixels live, which
// for a kept icon is as long as the program runs, and unseen by the cache's bound; a copy holds the pixels
// alone.
QPixmap keepable(const QImage& painted, qreal devicePixelRatio) {
    QPixmap result = QPixmap::fromImage(painted.copy());
    result.setDevicePixelRatio(devicePixelRatio);
    return result;
}

// Costs are in bytes. Only the GUI thread paints, so only it ever reaches the cache.
QCache<QString, QPixmap>& cache() {
    static QCache<QString, QPixmap>* pixmaps = [] {
        auto* made = new QCache<QString, QPixmap>(cacheLimitBytes);
        // Emptied while the application still exists: a pixmap outliving it is not safe to free.
        qAddPostRoutine([] { cache().clear(); });
        return made;
    }();
    return *pixmaps;
}

QString keyOf(QChar kind, const QString& name, int logicalSize, QRgb colour, qreal devicePixelRatio) {
    return QStringLiteral("%1%2/%3/%4/%5")
        .arg(kind)
        .arg(logicalSize)
        .arg(colour, 8, 16, QLatin1Char('0'))
        .arg(devicePixelRatio)
        .arg(name);
}

// The kept pixmap under `key`, or the one `make` renders, kept from now on (a null one too: an unknown
// name is asked for again on every paint just as a known one is).
template <typename Make> QPixmap kept(const QString& key, Make make) {
    if (const QPixmap* found = cache().object(key))
        return *found;
    QPixmap made = make();
    const qsizetype bytes = qsizetype(made.width()) * made.height() * std::max(made.depth(), 8) / 8;
    cache().insert(key, new QPixmap(made), std::max<qsizetype>(bytes, 1));
    return made;
}

} // namespace

bool exists(const QString& name) {
    // Only plain symbol names ever become a resource path.
    return !name.contains(QLatin1Char('/')) && QFile::exists(pathOf(name));
}

QPixmap pixmap(const QString& name, int logicalSize, const QColor& colour, qreal devicePixelRatio) {
    if (logicalSize <= 0)
        return {};
    return kept(keyOf(u't', name, logicalSize, colour.rgba(), devicePixelRatio), [&]() -> QPixmap {
        if (!exists(name))
            return {};
        QSvgRenderer renderer(pathOf(name));
        const int side = int(std::ceil(logicalSize * devicePixelRatio));
        QImage image = render(renderer, QSize(side, side));
        if (image.isNull())
            return {};
        QPainter tint(&image);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(image.rect(), colour);
        tint.end();
        return keepable(image, devicePixelRatio);
    });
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
    if (logicalHeight <= 0)
        return {};
    return kept(keyOf(u'a', name, logicalHeight, 0, devicePixelRatio), [&]() -> QPixmap {
        if (!exists(name))
            return {};
        QSvgRenderer renderer(pathOf(name));
        const QSizeF natural = renderer.defaultSize();
        if (natural.isEmpty())
            return {};
        const double width = logicalHeight * natural.width() / natural.height();
        const QImage image = render(renderer, QSize(int(std::ceil(width * devicePixelRatio)),
                                                    int(std::ceil(logicalHeight * devicePixelRatio))));
        return keepable(image, devicePixelRatio);
    });
}

qsizetype cachedBytes() {
    return cache().totalCost();
}

} // namespace Nerlo::Icons
