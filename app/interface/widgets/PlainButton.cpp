/*
 * Gives a button whose look comes entirely from its owner's painter. The constructor hooks up the
 * accessibility factory, takes focus by Tab and click, and asks for hover events. Each paint hands
 * the whole rect to the painter, then draws the focus ring on top when showsFocusRing allows it.
 * Enter and leave drive one hover flag that signals and repaints only when it really changes.
 */
#include "PlainButton.h"

#include "Painting.h"
#include "PopoverAccessibility.h"

#include <QEvent>
#include <QPainter>

namespace Nerlo {

PlainButton::PlainButton(QWidget* parent) : QAbstractButton(parent) {
    // Every button calls this, but only the first call installs the factory that reads its
    // accessibleValue property.
    installPopoverAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void PlainButton::setPainter(Painter painter) {
    m_painter = std::move(painter);
    update();
}

void PlainButton::setFixedHint(QSize size) {
    m_hint = size;
    updateGeometry();
}

// An unset hint stays an invalid QSize, so a button nobody sized asks for 28 by 28.
QSize PlainButton::sizeHint() const {
    return m_hint.isValid() ? m_hint : QSize(28, 28);
}

void PlainButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (m_painter)
        m_painter(painter, QRectF(rect()), *this);
    // Drawn after the label so the ring stays visible over whatever the painter filled.
    if (Painting::showsFocusRing(this))
        Painting::paintFocusRing(
            painter, QRectF(rect()).adjusted(m_focusInset, m_focusInset, -m_focusInset, -m_focusInset), m_focusRadius);
}

void PlainButton::enterEvent(QEnterEvent* event) {
    setHovering(true);
    QAbstractButton::enterEvent(event);
}

void PlainButton::leaveEvent(QEvent* event) {
    setHovering(false);
    QAbstractButton::leaveEvent(event);
}

void PlainButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        // A button that cannot be clicked shows no hand.
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    QAbstractButton::changeEvent(event);
}

void PlainButton::setHovering(bool hovering) {
    // A second enter or leave with the flag already set emits nothing and skips the repaint.
    if (m_hovering == hovering)
        return;
    m_hovering = hovering;
    Q_EMIT hoverChanged(hovering);
    update();
}

} // namespace Nerlo

#include "moc_PlainButton.cpp"
