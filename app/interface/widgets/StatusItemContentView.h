#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

namespace Nerlo {

// The tray symbol: a dark disc, a ring that fills clockwise from the top with today's progress and turns
// green at the goal, and the glyph in the middle, dimmed while the drying look is on. A renderer only: the
// status item sets the two fields and paints a fresh image at each size it needs, at the screen's device
// pixel ratio, so the symbol is never scaled from a bitmap.
class StatusItemContentView {
public:
    // The symbol's own size in logical pixels; every coordinate below is in this 24 × 24 space.
    static constexpr int side = 24;

    static QColor discColor();
    static QColor progressColor();
    static QColor trackColor();
    static QColor goalColor();
    // The glyph shipped with Nerlo.
    static QString defaultGlyphPath();

    // Today's progress as a ratio of the goal; may be above 1, zero, negative or not a number.
    double fillRatio = 0;
    bool dryingActive = false;

    // A path with no readable SVG at it draws no glyph; the disc and the ring still show.
    void setGlyphPath(const QString& path) { m_glyphPath = path; }
    const QString& glyphPath() const { return m_glyphPath; }

    // Whether `other` draws the same picture at every size, seen from the two fields and the glyph alone.
    bool drawsSameAs(const StatusItemContentView& other) const;

    // A new image of `logicalSide` × `logicalSide` logical pixels at `devicePixelRatio`, transparent outside
    // the disc. Depends only on the two fields and the glyph.
    QImage renderImage(int logicalSide = side, qreal devicePixelRatio = 1.0) const;

    // The layers, painted into `rect` (the 24 × 24 symbol space is mapped onto it).
    void drawRing(QPainter& painter, const QRectF& rect) const;
    void drawGlyph(QPainter& painter, const QRectF& rect) const;

private:
    QString m_glyphPath = defaultGlyphPath();
};

} // namespace Nerlo
