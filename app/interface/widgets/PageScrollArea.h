#pragma once

#include <QScrollArea>

class QScrollBar;

namespace Nerlo {

// A page that scrolls vertically without giving up any of its width to the scroll bar. The bar is drawn over
// the page's right edge, where the page keeps its padding, and only while the page is taller than the view: a
// page that fits shows no bar, and the page's content lines up the same whether it scrolls or not.
// Wheel and keys scroll it as any scroll area.
class PageScrollArea : public QScrollArea {
    Q_OBJECT

public:
    explicit PageScrollArea(QWidget* parent = nullptr);

    // The bar shown over the page; hidden while the page fits.
    QScrollBar* overlayBar() const { return m_bar; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The bar over the page follows the area's own: its range, its steps, its position and the page's height.
    void syncBar();

private:
    QScrollBar* m_bar;
};

} // namespace Nerlo
