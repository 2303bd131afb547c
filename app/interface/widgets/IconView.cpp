/*
 * Draws a drink's icon either as a tinted symbol or as emoji text, through static helpers that
 * other controls call and that the widget's own paintEvent also uses. paintEdged outlines an emoji
 * by rendering it into an offscreen image with a margin, tinting a copy of that image with the
 * edge colour, and drawing the copy shifted one step in each of four directions before drawing the
 * emoji on top.
 */
#include "IconView.h"

#include "PopoverStyle.h"
#include "Theme.h"
#include "app/interface/formatting/SymbolName.h"

#include <QImage>
#include <QPainter>

namespace Nerlo {

IconView::IconView(const QString& icon, qreal fontSize, QWidget* parent)
    : QWidget(parent), m_icon(icon), m_fontSize(fontSize) {
    // The icon ignores the mouse, so presses reach the widget beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool IconView::isSymbolName(const QString& icon) {
    return Nerlo::isSymbolName(icon);
}

QFont IconView::emojiFont(qreal pixelSize) {
    QFont font;
    font.setFamilies(QStringList{QStringLiteral("Noto Color Emoji")} + Theme::fontFamilies());
    font.setPixelSize(int(pixelSize));
    return font;
}

void IconView::paint(QPainter& painter, const QString& icon, qreal fontSize, const QRectF& box,
                     const QColor& textColor) {
    if (isSymbolName(icon)) {
        // The symbol is always a fontSize square centred in the box, whatever the box's size: a 40
        // by 30 box at the origin with fontSize 20 gives the square (10, 5, 20, 20).
        const QRectF square(box.center().x() - fontSize / 2, box.center().y() - fontSize / 2, fontSize, fontSize);
        // A symbol ignores textColor and is always drawn in the accent colour.
        PopoverStyle::paintSymbol(painter, icon, square, PopoverStyle::color(PopoverStyle::Color::accent));
        return;
    }
    painter.save();
    painter.setFont(emojiFont(fontSize));
    painter.setPen(textColor);
    painter.drawText(box, Qt::AlignCenter, icon);
    painter.restore();
}

void IconView::paintEdged(QPainter& painter, const QString& icon, qreal fontSize, const QRectF& box,
                          const QColor& textColor, const QColor& edge) {
    // Symbols and empty boxes get no edge.
    if (isSymbolName(icon) || box.isEmpty()) {
        paint(painter, icon, fontSize, box, textColor);
        return;
    }
    // The emoji alone, at the device's pixels, then its shape in the edge colour under it, one pixel out
    // to every side.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    // The box in device pixels plus one pixel of room on every side: a 20 by 20 box at ratio 2
    // gives 42 by 42.
    const QSize pixels = (box.size() * ratio).toSize() + QSize(2, 2);
    QImage glyph(pixels, QImage::Format_ARGB32_Premultiplied);
    glyph.setDevicePixelRatio(ratio);
    glyph.fill(Qt::transparent);
    {
        QPainter glyphPainter(&glyph);
        glyphPainter.setRenderHints(painter.renderHints());
        // The emoji is drawn one device pixel in from the corner, leaving the margin for the edge.
        paint(glyphPainter, icon, fontSize, QRectF(QPointF(1 / ratio, 1 / ratio), box.size()), textColor);
    }
    QImage shape = glyph;
    {
        QPainter shapePainter(&shape);
        shapePainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        // SourceIn keeps the glyph's alpha and replaces its colours, leaving the emoji's
        // silhouette filled with the edge colour.
        shapePainter.fillRect(QRectF(QPointF(0, 0), QSizeF(pixels) / ratio), edge);
    }
    // Moved back by the margin, so the glyph lands exactly where paint would have put it.
    const QPointF origin = box.topLeft() - QPointF(1 / ratio, 1 / ratio);
    for (const QPointF step : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)})
        painter.drawImage(origin + step, shape);
    painter.drawImage(origin, glyph);
}

void IconView::setIcon(const QString& icon) {
    m_icon = icon;
    update();
}

QSize IconView::sizeHint() const {
    // 1.3 times the font size: 20 gives 26.
    const int side = int(m_fontSize * 1.3);
    return {side, side};
}

void IconView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // An emoji takes the palette's foreground colour.
    paint(painter, m_icon, m_fontSize, QRectF(rect()), palette().color(foregroundRole()));
}

} // namespace Nerlo

#include "moc_IconView.cpp"
