/*
 * Maps the popover's named colour and font tokens to concrete values and supplies a few shared
 * drawing helpers. Each colour lookup reads the application palette at the moment of the call, so
 * one token gives its dark or light value according to the palette then in force, not the one at
 * startup. Fonts start from the application font and change only its size and weight. styleLabel
 * applies both to a label, and the painting helpers save and restore the painter, so the caller's
 * pen, brush and hints are left as they were.
 */
#include "PopoverStyle.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

namespace Nerlo::PopoverStyle {

namespace {

// Lightness runs from 0 to 255, so a window colour of lightness 40 counts as dark and one of 240
// as light.
bool isDark() {
    return QApplication::palette().color(QPalette::Window).lightness() < 128;
}

} // namespace

// Every value below is opaque. A value outside the enumeration falls through to a
// default-constructed, invalid QColor.
QColor color(Color token) {
    const bool dark = isDark();
    switch (token) {
    case Color::background:
        return dark ? QColor(0x1C, 0x1E, 0x22) : QColor(0xF7, 0xF8, 0xFA);
    case Color::surface:
        return dark ? QColor(0x26, 0x29, 0x2E) : QColor(0xEE, 0xF1, 0xF5);
    case Color::surfaceElevated:
        return dark ? QColor(0x2E, 0x32, 0x38) : QColor(0xFF, 0xFF, 0xFF);
    case Color::surfaceMuted:
        return dark ? QColor(0x33, 0x37, 0x3D) : QColor(0xE4, 0xE8, 0xEE);
    case Color::outline:
        return dark ? QColor(0x4A, 0x4F, 0x57) : QColor(0xC9, 0xCF, 0xD8);
    case Color::outlineVariant:
        return dark ? QColor(0x3A, 0x3E, 0x45) : QColor(0xDD, 0xE2, 0xE8);
    case Color::textPrimary:
        return dark ? QColor(0xF2, 0xF4, 0xF7) : QColor(0x15, 0x18, 0x1D);
    case Color::textSecondary:
        return dark ? QColor(0xB4, 0xBA, 0xC4) : QColor(0x52, 0x5A, 0x66);
    case Color::textTertiary:
        return dark ? QColor(0x85, 0x8C, 0x97) : QColor(0x83, 0x8B, 0x96);
    case Color::textInverse:
        return dark ? QColor(0x15, 0x18, 0x1D) : QColor(0xFF, 0xFF, 0xFF);
    case Color::accent:
        return dark ? QColor(0x4F, 0xB3, 0xF6) : QColor(0x1E, 0x88, 0xE5);
    case Color::accentStrong:
        return dark ? QColor(0x7C, 0xC8, 0xFF) : QColor(0x15, 0x65, 0xC0);
    case Color::success:
        return dark ? QColor(0x5C, 0xD0, 0x8A) : QColor(0x2E, 0x9E, 0x5B);
    case Color::warning:
        return dark ? QColor(0xF5, 0xB9, 0x42) : QColor(0xD9, 0x8A, 0x00);
    case Color::danger:
        return dark ? QColor(0xFF, 0x6B, 0x6B) : QColor(0xD9, 0x36, 0x36);
    }
    return {};
}

// The alpha is replaced, not multiplied: opacity 0.4 gives an alpha of 0.4 whatever the token,
// because every token colour is opaque.
QColor color(Color token, qreal opacity) {
    QColor c = color(token);
    c.setAlphaF(float(opacity));
    return c;
}

// Family and other attributes come from the application font. Tokens that set no weight keep the
// application font's weight.
QFont font(Font token) {
    QFont f = QApplication::font();
    switch (token) {
    case Font::hero:
        f.setPointSizeF(28);
        f.setWeight(QFont::Bold);
        break;
    case Font::heroCompact:
        f.setPointSizeF(20);
        f.setWeight(QFont::Bold);
        break;
    case Font::sectionTitle:
        f.setPointSizeF(13);
        f.setWeight(QFont::DemiBold);
        break;
    case Font::bodyStrong:
        f.setPointSizeF(10);
        f.setWeight(QFont::DemiBold);
        break;
    case Font::body:
        f.setPointSizeF(10);
        break;
    case Font::caption:
        f.setPointSizeF(8.5);
        break;
    case Font::micro:
        f.setPointSizeF(7.5);
        f.setWeight(QFont::Medium);
        break;
    }
    return f;
}

void styleLabel(QLabel* label, Font fontToken, Color colorToken) {
    label->setFont(font(fontToken));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color(colorToken));
    label->setPalette(palette);
}

// Draws an outlined circle 70% of the shorter side of `box`, centred in it. A 16 by 20 box, for
// example, gets a circle 11.2 across.
void paintSymbol(QPainter& painter, const QString& name, const QRectF& box, const QColor& tint) {
    Q_UNUSED(name);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(tint, 1.5));
    painter.setBrush(Qt::NoBrush);
    const qreal side = std::min(box.width(), box.height()) * 0.7;
    painter.drawEllipse(QRectF(0, 0, side, side).translated(box.center() - QPointF(side / 2, side / 2)));
    painter.restore();
}

// A cubic Bézier that rises steeply at first and flattens towards the end, so motion starts fast
// and settles.
QEasingCurve easeOut() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

// The 2 px pen straddles the path, so insetting by 1 keeps the whole ring inside `box`.
void paintFocusRing(QPainter& painter, const QRectF& box, qreal radius) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color(Color::accent), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), radius, radius);
    painter.restore();
}

} // namespace Nerlo::PopoverStyle
