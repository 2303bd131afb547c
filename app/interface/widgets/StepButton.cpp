/*
 * Paints a fixed-size round button: a filled disc with a 12 px symbol centred on it. Compact mode
 * shrinks the button from 28 to 26 px and uses the muted surface colour; a pressed button takes a
 * faint text-colour fill.
 */
#include "StepButton.h"

#include "Icons.h"
#include "Painting.h"
#include "Theme.h"

#include <QPainter>

namespace Nerlo {

StepButton::StepButton(const QString& symbolName, QWidget* parent) : QAbstractButton(parent), m_symbol(symbolName) {
    setFocusPolicy(Qt::NoFocus);
    Painting::usePointingHand(this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void StepButton::setCompact(bool compact) {
    m_compact = compact;
    updateGeometry();
    update();
}

QSize StepButton::sizeHint() const {
    const int side = m_compact ? 26 : 28;
    return {side, side};
}

bool StepButton::hitButton(const QPoint& position) const {
    // Only presses inside the circle count. Each pixel is measured from its centre, hence the +
    // 0.5: at 28 px, pixel (0, 0) is about 19.1 from the centre (14, 14), beyond the radius 14,
    // and misses.
    const QPointF centre = QRectF(rect()).center();
    const QPointF offset = QPointF(position) + QPointF(0.5, 0.5) - centre;
    return std::hypot(offset.x(), offset.y()) <= width() / 2.0;
}

void StepButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = Theme::color(m_compact ? ColorToken::SurfaceMuted : ColorToken::SurfaceElevated);
    if (isDown())
        fill = Theme::color(ColorToken::TextPrimary, 0.12);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(QRectF(rect()));
    // A disabled button keeps its disc and dims only its symbol.
    const QColor glyph = Theme::color(isEnabled() ? ColorToken::TextPrimary : ColorToken::TextTertiary);
    const qreal side = 12;
    Icons::paint(painter, m_symbol, QRectF((width() - side) / 2, (height() - side) / 2, side, side), glyph);
}

} // namespace Nerlo

#include "moc_StepButton.cpp"
