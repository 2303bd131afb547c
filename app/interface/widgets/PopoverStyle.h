#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>

class QLabel;
class QPainter;
class QRectF;
class QWidget;

namespace Nerlo {

// The colour and type tokens and the symbol images the popover paints with, read at paint time.
namespace PopoverStyle {

enum class Color {
    background,
    surface,
    surfaceElevated,
    surfaceMuted,
    outline,
    outlineVariant,
    textPrimary,
    textSecondary,
    textTertiary,
    textInverse,
    accent,
    accentStrong,
    success,
    warning,
    danger,
};

enum class Font { hero, heroCompact, sectionTitle, bodyStrong, body, caption, micro };

QColor color(Color token);
QColor color(Color token, qreal opacity);
QFont font(Font token);

// Gives a label one of the type tokens and one of the colour tokens.
void styleLabel(QLabel* label, Font font, Color color);
// Keeps a one-line label one line of its type token high, as the token's Latin face measures it: a text
// drawn from the Japanese fallback face would make the line taller and push the popover's rows out.
void keepLineHeight(QLabel* label);

// A 1 px rule in `outlineVariant`, as long as its layout makes it: horizontal, or upright and `length` high.
QWidget* makeRule(Qt::Orientation orientation, int length = 0);

// Draws the named symbol of the icon set centred in `box`, tinted; draws nothing for an unknown name.
void paintSymbol(QPainter& painter, const QString& name, const QRectF& box, const QColor& tint);

// The focus ring of a painted control around `box`.
void paintFocusRing(QPainter& painter, const QRectF& box, qreal radius);

} // namespace PopoverStyle

} // namespace Nerlo
