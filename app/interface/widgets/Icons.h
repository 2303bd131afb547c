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

} // namespace Icons

} // namespace Nerlo
