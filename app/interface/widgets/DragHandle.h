#pragma once

#include <QWidget>

namespace Nerlo {

// The three-line grip of reorderable rows; it darkens and shows the pointing hand while hovered. The row
// does the dragging.
class DragHandle : public QWidget {
    Q_OBJECT

public:
    explicit DragHandle(QWidget* parent = nullptr);
    bool isHovering() const { return m_hovering; }
    QSize sizeHint() const override { return {14 + 8, 22}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool m_hovering = false;
};

} // namespace Nerlo
