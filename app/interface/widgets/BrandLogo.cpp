/*
 * Draws the brand glyph artwork at a fixed height, sized by the artwork's width and centred in
 * whatever space the layout gives it.
 */
#include "BrandLogo.h"

#include "Icons.h"
#include "KitAccessibility.h"

#include <QPainter>

namespace Nerlo {

BrandLogo::BrandLogo(int size, QWidget* parent) : QWidget(parent), m_size(size) {
    KitAccessibility::install();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A name, not a string-table key: the brand reads the same in every language.
    setAccessibleName(QStringLiteral("Nerlo"));
}

QSize BrandLogo::sizeHint() const {
    const QPixmap glyph = Icons::artwork(QStringLiteral("BrandGlyph"), m_size, 1.0);
    // Without artwork, the hint falls back to a square of the height.
    return {glyph.isNull() ? m_size : glyph.width(), m_size};
}

void BrandLogo::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPixmap glyph = Icons::artwork(QStringLiteral("BrandGlyph"), m_size, devicePixelRatioF());
    if (glyph.isNull())
        return;
    // The pixmap's size is in device pixels, and its ratio turns that into logical size: 64 px at
    // ratio 2 is 32 logical.
    const QSizeF logical = QSizeF(glyph.size()) / glyph.devicePixelRatio();
    painter.drawPixmap(QPointF((width() - logical.width()) / 2, (height() - logical.height()) / 2), glyph);
}

} // namespace Nerlo

#include "moc_BrandLogo.cpp"
