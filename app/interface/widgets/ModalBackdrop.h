#pragma once

#include "Theme.h"

#include <QPointer>
#include <QWidget>

namespace Nerlo {

// A layer over its host's whole client area (a decorated window's title bar belongs to the window
// manager) that holds one card centred with 16 px around it and dims everything of the host behind the
// card, so what lies under it reads as out of reach. A click on the empty area, or an Escape nothing
// inside handled, asks the owner to dismiss. It is not an element for assistive technology; the card is.
class ModalBackdrop : public QWidget {
    Q_OBJECT

public:
    // Covers `host` and follows its size; the backdrop takes the content.
    ModalBackdrop(QWidget* host, QWidget* content);

    QWidget* content() const { return m_content; }
    // Shows the backdrop above the host's other children and moves focus into the card.
    void present();

    // The widget inside `area` that has the keyboard focus, if any: what returnFocus gives it back to.
    static QWidget* focusInside(const QWidget* area);

    // After a card closed and its host took clicks again: the keyboard focus goes back to `before` (the
    // host's control that had it when the card opened) while that shows. Otherwise, where the hidden card
    // kept the focus, it goes to `fallback`: the keys, Escape among them, would go on reaching the card.
    static void returnFocus(QWidget* before, QWidget* fallback);

    // The veil laid over the host: black, a little stronger in the dark appearance to read on dark surfaces.
    static QColor dimming(Appearance appearance);

Q_SIGNALS:
    void tapOutside();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void placeContent();

    QPointer<QWidget> m_content;
    bool m_pressOutside = false;
};

} // namespace Nerlo
