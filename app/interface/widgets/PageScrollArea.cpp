#include "PageScrollArea.h"

#include <QScrollBar>

namespace Nerlo {

PageScrollArea::PageScrollArea(QWidget* parent) : QScrollArea(parent), m_bar(new QScrollBar(Qt::Vertical, this)) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // The area's own bars would take their width from the viewport; they stay hidden and keep the position,
    // which the wheel and the keys move, and the bar over the page mirrors them.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_bar->setFocusPolicy(Qt::NoFocus);
    m_bar->hide();
    QScrollBar* own = verticalScrollBar();
    connect(own, &QScrollBar::rangeChanged, this, &PageScrollArea::syncBar);
    connect(own, &QScrollBar::valueChanged, m_bar, &QScrollBar::setValue);
    connect(m_bar, &QScrollBar::valueChanged, own, &QScrollBar::setValue);
}

void PageScrollArea::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    syncBar();
}

void PageScrollArea::syncBar() {
    const QScrollBar* own = verticalScrollBar();
    m_bar->setRange(own->minimum(), own->maximum());
    m_bar->setPageStep(own->pageStep());
    m_bar->setSingleStep(own->singleStep());
    m_bar->setValue(own->value());
    const int extent = m_bar->sizeHint().width();
    m_bar->setGeometry(width() - extent, 0, extent, height());
    m_bar->setVisible(own->maximum() > own->minimum());
    m_bar->raise();
}

} // namespace Nerlo

#include "moc_PageScrollArea.cpp"
