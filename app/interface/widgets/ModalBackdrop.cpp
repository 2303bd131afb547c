/*
 * A dimming layer that covers its host widget and holds one content card, centred within a 16 px
 * margin. An event filter follows the host's resizes and the card's layout requests, and the card
 * is placed again after each. present shows and raises the layer and moves focus into the card. A
 * left-button press and release that both land outside the card emit tapOutside, and so does
 * Escape; the owner decides what to do. Static helpers find the focus within an area and give it
 * back after a showing.
 */
#include "ModalBackdrop.h"

#include "KitAccessibility.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace Nerlo {

namespace {
constexpr int margin = 16;
}

ModalBackdrop::ModalBackdrop(QWidget* host, QWidget* content) : QWidget(host), m_content(content) {
    KitAccessibility::install();
    // Repaints on a theme change, because the dimming depends on the appearance.
    connect(&Theme::shared(), &Theme::themeChanged, this, qOverload<>(&QWidget::update));
    setFocusPolicy(Qt::NoFocus);
    content->setParent(this);
    // Clicks inside the card stop there and never reach the backdrop, where they would count as
    // taps outside.
    content->setAttribute(Qt::WA_NoMousePropagation);
    host->installEventFilter(this);
    // A card that grows (a note under a field) is placed again, so nothing of it is cut.
    content->installEventFilter(this);
    setGeometry(host->rect());
    placeContent();
}

void ModalBackdrop::present() {
    setGeometry(parentWidget()->rect());
    show();
    raise();
    placeContent();
    if (m_content) {
        m_content->show();
        // The first widget after the card in the focus chain gets the focus if it lies inside the
        // card; otherwise the card takes it.
        if (QWidget* first = m_content->nextInFocusChain(); first && m_content->isAncestorOf(first))
            first->setFocus(Qt::TabFocusReason);
        else
            m_content->setFocus(Qt::TabFocusReason);
    }
}

bool ModalBackdrop::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    if (watched == m_content && event->type() == QEvent::LayoutRequest)
        placeContent();
    return QWidget::eventFilter(watched, event);
}

void ModalBackdrop::resizeEvent(QResizeEvent*) {
    placeContent();
}

void ModalBackdrop::placeContent() {
    if (!m_content)
        return;
    const QRect available = rect().adjusted(margin, margin, -margin, -margin);
    // The hint is held within the card's minimum and maximum, its width is cut to the room
    // available, and its height is then worked out for that width and cut as well: in a 400 px
    // wide host the room is 368 px, so a 500 px hint becomes 368.
    QSize size = m_content->sizeHint().boundedTo(m_content->maximumSize()).expandedTo(m_content->minimumSize());
    size.setWidth(std::min(size.width(), available.width()));
    if (m_content->hasHeightForWidth())
        size.setHeight(m_content->heightForWidth(size.width()));
    size.setHeight(std::min(size.height(), available.height()));
    QRect area(QPoint(0, 0), size);
    area.moveCenter(available.center());
    m_content->setGeometry(area);
}

void ModalBackdrop::mousePressEvent(QMouseEvent* event) {
    // Remembers whether the press began outside, so that a drag from inside the card released
    // outside does not count as a tap.
    m_pressOutside = !(m_content && m_content->geometry().contains(event->position().toPoint()));
    // Accepted, so that presses do not pass through to the host.
    event->accept();
}

void ModalBackdrop::mouseReleaseEvent(QMouseEvent* event) {
    const bool outside = !(m_content && m_content->geometry().contains(event->position().toPoint()));
    if (m_pressOutside && outside && event->button() == Qt::LeftButton)
        Q_EMIT tapOutside();
    m_pressOutside = false;
    event->accept();
}

QWidget* ModalBackdrop::focusInside(const QWidget* area) {
    QWidget* focus = QApplication::focusWidget();
    // Null when nothing has focus, when the area is null, or when the focus lies outside the area.
    return focus && area && area->isAncestorOf(focus) ? focus : nullptr;
}

void ModalBackdrop::returnFocus(QWidget* before, QWidget* fallback) {
    // Focus goes back to the earlier widget if it is still visible; otherwise it moves to the
    // fallback only when the widget focused now is hidden.
    if (before && before->isVisible()) {
        before->setFocus(Qt::TabFocusReason);
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    if (fallback && focus && !focus->isVisible())
        fallback->setFocus(Qt::OtherFocusReason);
}

QColor ModalBackdrop::dimming(Appearance appearance) {
    // Black at alpha 102 in the dark appearance and 46 in the light one.
    return QColor(0, 0, 0, appearance == Appearance::dark ? 102 : 46);
}

void ModalBackdrop::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), dimming(Theme::shared().appearance()));
}

void ModalBackdrop::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Escape is treated the same as a tap outside the card.
        Q_EMIT tapOutside();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace Nerlo

#include "moc_ModalBackdrop.cpp"
