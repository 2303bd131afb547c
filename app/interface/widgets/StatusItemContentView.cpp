#include "StatusItemContentView.h"

#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <memory>

namespace Nerlo {

namespace {

constexpr qreal ringRadius = 10.25;
constexpr qreal ringWidth = 2.5;
constexpr qreal glyphHeight = 15;
constexpr qreal dryingOpacity = 0.6;

// Nearest half point, halves away from zero.
qreal toHalfPoint(qreal value) {
    return std::round(value * 2) / 2;
}

// Maps the 24 × 24 symbol space onto `rect`.
void mapSymbolSpace(QPainter& painter, const QRectF& rect) {
    painter.translate(rect.topLeft());
    painter.scale(rect.width() / StatusItemContentView::side, rect.height() / StatusItemContentView::side);
}

// The glyph at `path`, or none when nothing readable is there. A glyph built into Nerlo is parsed once and
// kept, as it never changes and the picture is painted at each change; a file on disk is read at each draw.
std::shared_ptr<QSvgRenderer> glyphAt(const QString& path) {
    // Few glyphs are built in; the bound only guards against a caller that makes up paths.
    constexpr qsizetype keptGlyphs = 4;
    static QHash<QString, std::shared_ptr<QSvgRenderer>> builtIn;
    const bool isBuiltIn = path.startsWith(QLatin1Char(':'));
    if (isBuiltIn)
        if (const auto kept = builtIn.constFind(path); kept != builtIn.cend())
            return *kept;
    std::shared_ptr<QSvgRenderer> glyph;
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        glyph = std::make_shared<QSvgRenderer>(path);
        if (!glyph->isValid())
            glyph.reset();
    }
    if (isBuiltIn) {
        if (builtIn.size() >= keptGlyphs)
            builtIn.clear();
        builtIn.insert(path, glyph);
    }
    return glyph;
}

} // namespace

QColor StatusItemContentView::discColor() {
    return QColor(26, 30, 46);
}

QColor StatusItemContentView::progressColor() {
    return QColor(44, 123, 214);
}

QColor StatusItemContentView::trackColor() {
    QColor color = progressColor();
    color.setAlphaF(0.25f);
    return color;
}

QColor StatusItemContentView::goalColor() {
    return QColor(111, 168, 142);
}

QString StatusItemContentView::defaultGlyphPath() {
    return QStringLiteral(":/icons/MenuBarGlyph.svg");
}

bool StatusItemContentView::drawsSameAs(const StatusItemContentView& other) const {
    if (dryingActive != other.dryingActive || m_glyphPath != other.m_glyphPath)
        return false;
    // The ring shows no arc for any ratio that is not above 0 (NaN included), a full green one for any at or
    // above 1.
    const auto arc = [](double ratio) { return !(ratio > 0) ? 0.0 : std::min(ratio, 1.0); };
    return arc(fillRatio) == arc(other.fillRatio);
}

QImage StatusItemContentView::renderImage(int logicalSide, qreal devicePixelRatio) const {
    const int pixels = std::max(1, int(std::ceil(logicalSide * devicePixelRatio)));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(devicePixelRatio);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF rect(0, 0, logicalSide, logicalSide);
    {
        painter.save();
        mapSymbolSpace(painter, rect);
        painter.setPen(Qt::NoPen);
        painter.setBrush(discColor());
        painter.drawEllipse(QRectF(0, 0, side, side));
        painter.restore();
    }
    drawRing(painter, rect);
    drawGlyph(painter, rect);
    return image;
}

void StatusItemContentView::drawRing(QPainter& painter, const QRectF& rect) const {
    painter.save();
    mapSymbolSpace(painter, rect);
    const QPointF centre(side / 2.0, side / 2.0);
    const QRectF circle(centre.x() - ringRadius, centre.y() - ringRadius, 2 * ringRadius, 2 * ringRadius);
    painter.setBrush(Qt::NoBrush);

    painter.setPen(QPen(trackColor(), ringWidth, Qt::SolidLine, Qt::FlatCap));
    painter.drawEllipse(circle);

    // `!(r > 0)` also catches NaN, which draws the track alone.
    const double r = std::min(fillRatio, 1.0);
    if (!(r > 0)) {
        painter.restore();
        return;
    }
    QColor color = fillRatio >= 1 ? goalColor() : progressColor();
    if (dryingActive)
        color.setAlphaF(float(dryingOpacity));
    QPainterPath arc;
    arc.arcMoveTo(circle, 90);
    // Negative sweeps run clockwise on screen.
    arc.arcTo(circle, 90, -360 * r);
    painter.setPen(QPen(color, ringWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(arc);
    painter.restore();
}

void StatusItemContentView::drawGlyph(QPainter& painter, const QRectF& rect) const {
    const std::shared_ptr<QSvgRenderer> glyph = glyphAt(m_glyphPath);
    if (!glyph)
        return;
    const QSizeF asset = glyph->viewBoxF().size().isEmpty() ? QSizeF(glyph->defaultSize()) : glyph->viewBoxF().size();
    const qreal width = asset.width() / std::max<qreal>(1, asset.height()) * glyphHeight;
    const qreal x = toHalfPoint(side / 2.0 - width / 2);
    // The same half-point rounding as the design's unflipped space: 4.5 from the top and from the bottom.
    const qreal y = toHalfPoint(side / 2.0 - glyphHeight / 2);

    painter.save();
    mapSymbolSpace(painter, rect);
    painter.setOpacity(dryingActive ? dryingOpacity : 1.0);
    glyph->render(&painter, QRectF(x, y, width, glyphHeight));
    painter.restore();
}

} // namespace Nerlo
