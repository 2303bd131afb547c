/*
 * Shows a card widget centred on a backdrop that covers its parent, and turns any press outside
 * the card into the given callback. The card is reparented and watched, so both its layout
 * requests and the backdrop's resizes recentre it.
 */
#include "CardBackdrop.h"

#include <QEvent>
#include <QMouseEvent>

namespace Nerlo {

CardBackdrop::CardBackdrop(QWidget* card, std::function<void()> onTapOutside, QWidget* parent)
    : QWidget(parent), m_card(card), m_onTapOutside(std::move(onTapOutside)) {
    m_card->setParent(this);
    m_card->installEventFilter(this);
    // The parent must be non-null: its whole rect is taken here.
    setGeometry(parent->rect());
    placeCard();
}

void CardBackdrop::mousePressEvent(QMouseEvent* event) {
    if (!m_card->geometry().contains(event->position().toPoint()) && m_onTapOutside) {
        event->accept();
        m_onTapOutside();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CardBackdrop::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeCard();
}

bool CardBackdrop::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_card && event->type() == QEvent::LayoutRequest)
        placeCard();
    return QWidget::eventFilter(watched, event);
}

void CardBackdrop::placeCard() {
    const int cardWidth = std::min(m_card->sizeHint().width(), width());
    const int wanted = m_card->hasHeightForWidth() ? m_card->heightForWidth(cardWidth) : m_card->sizeHint().height();
    // The width is capped at the backdrop's, and the height is capped as well. For example, a
    // 300×200 card in a 400×600 backdrop lands at (50,200).
    const QSize size(cardWidth, std::min(wanted, height()));
    m_card->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
}

} // namespace Nerlo
