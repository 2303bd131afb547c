/*
 * A fixed-size grip widget that paints a three-line icon and tracks hovering from enter and leave
 * events. While hovered, it draws the icon in a stronger colour and shows the pointing-hand
 * cursor. Its accessible name comes from a localized key and is set again on every language
 * change.
 */
#include "DragHandle.h"

#include "Icons.h"
#include "KitAccessibility.h"
#include "Theme.h"
#include "platform/core/LocalizedBundle.h"

#include <QEvent>
#include <QPainter>

namespace Nerlo {

DragHandle::DragHandle(QWidget* parent) : QWidget(parent) {
    KitAccessibility::install();
    // Asks Qt for hover events on this widget.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(localizedString(QStringLiteral("drag_handle.accessibility.label")));
}

void DragHandle::enterEvent(QEnterEvent*) {
    m_hovering = true;
    setCursor(Qt::PointingHandCursor);
    // Repaints so the icon colour follows the hover state.
    update();
}

void DragHandle::leaveEvent(QEvent*) {
    m_hovering = false;
    unsetCursor();
    update();
}

void DragHandle::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        setAccessibleName(localizedString(QStringLiteral("drag_handle.accessibility.label")));
    QWidget::changeEvent(event);
}

void DragHandle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The 14 px icon sits 4 px from the left and is centred vertically: at the hinted height of 22
    // it starts at y = 4.
    Icons::paint(painter, QStringLiteral("line.3.horizontal"), QRectF(4, (height() - 14) / 2.0, 14, 14),
                 Theme::color(m_hovering ? ColorToken::TextSecondary : ColorToken::TextTertiary));
}

} // namespace Nerlo

#include "moc_DragHandle.cpp"
