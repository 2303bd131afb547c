#pragma once

#include <QAbstractButton>
#include <functional>

namespace Nerlo {

// A button without platform chrome: its owner paints the label. It shows the pointing hand while it can
// be clicked, keeps a hover flag for the label to read, takes the keyboard focus by Tab and draws the
// focus ring, and answers Space like a click (Return belongs to the default button of a card).
class PlainButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QString accessibleValue READ accessibleValue)

public:
    using Painter = std::function<void(QPainter&, const QRectF&, const PlainButton&)>;

    explicit PlainButton(QWidget* parent = nullptr);

    void setPainter(Painter painter);
    void setFixedHint(QSize size);
    // The radius of the focus ring.
    void setFocusRadius(qreal radius) { m_focusRadius = radius; }
    // How far inside the button's edge the ring runs: 2 px unless set. A button whose label keeps its own
    // distance from its edges (a strip's whole row) takes the ring out to its edge, around the label.
    void setFocusInset(qreal inset) { m_focusInset = inset; }
    void setAccessibleValue(const QString& value) { m_accessibleValue = value; }
    QString accessibleValue() const { return m_accessibleValue; }

    bool isHovering() const { return m_hovering; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void hoverChanged(bool hovering);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setHovering(bool hovering);

    Painter m_painter;
    QSize m_hint;
    qreal m_focusRadius = 6;
    qreal m_focusInset = 2;
    QString m_accessibleValue;
    bool m_hovering = false;
};

} // namespace Nerlo
