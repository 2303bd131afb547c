#include "TrayPicture.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace Nerlo {

struct TrayPicture::Shared {
    Painter painter;
    qreal devicePixelRatio = 1.0;
    QList<std::pair<int, QImage>> painted;
};

namespace {

// Paints a side when the tray asks for it. A request that one side answers as it is (the normal mode at a
// ratio of 1, a square of one of the sides) paints that side alone; any other is answered by an icon of every
// side, made then, so every request gets the pixels it always got.
class TrayPictureEngine final : public QIconEngine {
public:
    explicit TrayPictureEngine(TrayPicture picture, std::shared_ptr<QIcon> everySide = {},
                               std::shared_ptr<QIcon> sizesOnly = {})
        : m_picture(std::move(picture)), m_everySide(everySide ? std::move(everySide) : std::make_shared<QIcon>()),
          m_sizesOnly(sizesOnly ? std::move(sizesOnly) : std::make_shared<QIcon>()) {}

    QIconEngine* clone() const override { return new TrayPictureEngine(m_picture, m_everySide, m_sizesOnly); }
    QString key() const override { return QStringLiteral("NerloTrayPicture"); }
    bool isNull() override { return m_picture.isNull(); }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        if (wholeSide(size, mode, 1.0))
            return size;
        // An XEmbed tray paints into its icon's whole window, often not square: the size an icon of every
        // side would choose needs no picture painted.
        return sizesOnly().actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        if (const int side = wholeSide(size, mode, 1.0))
            return QPixmap::fromImage(m_picture.image(side));
        return everySide().pixmap(size, 1.0, mode, state);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        if (const int side = wholeSide(size, mode, scale))
            return QPixmap::fromImage(m_picture.image(side));
        // `size` is in device pixels here.
        return everySide().pixmap(size / scale, scale, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const QPaintDevice* device = painter->device();
        const qreal scale = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        if (const int side = wholeSide(rect.size() * scale, mode, scale)) {
            painter->drawPixmap(rect, QPixmap::fromImage(m_picture.image(side)));
            return;
        }
        everySide().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return sizesOnly().availableSizes(mode, state);
    }

private:
    // The side that answers a request of `size` device pixels at `scale` as it is, or 0.
    int wholeSide(const QSize& size, QIcon::Mode mode, qreal scale) const {
        if (m_picture.isNull() || mode != QIcon::Normal || scale != 1.0 || m_picture.devicePixelRatio() != 1.0 ||
            size.width() != size.height())
            return 0;
        const auto& sides = TrayPicture::sides;
        return std::find(sides.begin(), sides.end(), size.width()) != sides.end() ? size.width() : 0;
    }

    const QIcon& everySide() {
        if (m_everySide->isNull() && !m_picture.isNull())
            for (const QImage& image : m_picture.images())
                m_everySide->addPixmap(QPixmap::fromImage(image));
        return *m_everySide;
    }

    // An icon of blank pixmaps of every side, for the questions about sizes alone.
    const QIcon& sizesOnly() {
        if (m_sizesOnly->isNull())
            for (int side : TrayPicture::sides) {
                QPixmap blank(side, side);
                blank.fill(Qt::transparent);
                m_sizesOnly->addPixmap(blank);
            }
        return *m_sizesOnly;
    }

    TrayPicture m_picture;
    std::shared_ptr<QIcon> m_everySide;
    std::shared_ptr<QIcon> m_sizesOnly;
};

} // namespace

TrayPicture::TrayPicture(Painter painter, qreal devicePixelRatio) : m_shared(std::make_shared<Shared>()) {
    m_shared->painter = std::move(painter);
    m_shared->devicePixelRatio = devicePixelRatio;
}

qreal TrayPicture::devicePixelRatio() const {
    return m_shared ? m_shared->devicePixelRatio : 1.0;
}

QImage TrayPicture::image(int logicalSide) const {
    if (!m_shared)
        return {};
    for (const auto& [side, image] : std::as_const(m_shared->painted))
        if (side == logicalSide)
            return image;
    QImage image = m_shared->painter(logicalSide, m_shared->devicePixelRatio);
    m_shared->painted.append({logicalSide, image});
    return image;
}

QList<QImage> TrayPicture::images() const {
    QList<QImage> images;
    if (m_shared)
        for (int side : sides)
            images.append(image(side));
    return images;
}

QList<int> TrayPicture::paintedSides() const {
    QList<int> painted;
    if (m_shared)
        for (const auto& entry : std::as_const(m_shared->painted))
            painted.append(entry.first);
    return painted;
}

QIcon TrayPicture::icon() const {
    if (devicePixelRatio() == 1.0)
        return QIcon(new TrayPictureEngine(*this));
    // A screen scaled by the desktop: no request is answered by one side as it is.
    QIcon icon;
    for (const QImage& image : images())
        icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

bool TrayPicture::takeOverIfSame(const TrayPicture& newer) {
    if (!m_shared || !newer.m_shared || m_shared->devicePixelRatio != newer.m_shared->devicePixelRatio)
        return false;
    for (const auto& [side, image] : std::as_const(m_shared->painted))
        if (newer.image(side) != image)
            return false;
    m_shared->painter = newer.m_shared->painter;
    return true;
}

} // namespace Nerlo
