#pragma once

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

namespace Nerlo {

// Nerlo's own symbols (resources/icons/<name>.svg), named after the symbol names the views use ("plus",
// "chevron.up.chevron.down", …) and tinted at paint time, so one drawing serves every colour and
// appearance.
namespace Icons {

bool exists(const QString& name);

// The symbol filled with `colour`, `logicalSize` square, for a device-pixel ratio; null for an unknown name.
QPixmap pixmap(const QString& name, int logicalSize, const QColor& colour, qreal devicePixelRatio);

// Draws the symbol centred in `rect`, as large as fits, tinted with `colour`.
void paint(QPainter& painter, const QString& name, const QRectF& rect, const QColor& colour);

// The untinted artwork (the brand glyph keeps its own colours), fitted to a height.
QPixmap artwork(const QString& name, int logicalHeight, qreal devicePixelRatio);

// Every view repaints its symbols on each hover and theme change; a drawing is kept once rendered, per name,
// size, colour and device-pixel ratio, so an SVG is parsed once per form it is shown in. The least
// recently shown go first once the kept pixmaps pass this many bytes.
inline constexpr qsizetype cacheLimitBytes = 2 * 1024 * 1024;
// The bytes the kept pixmaps hold now.
qsizetype cachedBytes();

} // namespace Icons

} // namespace Nerlo
