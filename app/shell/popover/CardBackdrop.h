#pragma once

#include <QWidget>
#include <functional>

namespace Nerlo {

// Lays a card over the whole popover, centred, and reports a press outside the card.
class CardBackdrop final : public QWidget {
    Q_OBJECT

public:
    CardBackdrop(QWidget* card, std::function<void()> onTapOutside, QWidget* parent);

    QWidget* card() const { return m_card; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeCard();

    QWidget* m_card;
    std::function<void()> m_onTapOutside;
};

} // namespace Nerlo
