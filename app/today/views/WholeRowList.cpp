#include "WholeRowList.h"

#include "app/interface/widgets/PopoverStyle.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QWheelEvent>

namespace Nerlo {

namespace {

constexpr int fadeHeight = 14;
// One notch of a wheel; finer wheels add up to it.
constexpr int notch = 120;

// The list's edge melting into the popover's background, over whatever row lies under it.
class EdgeFade final : public QWidget {
public:
    EdgeFade(bool towardsBottom, QWidget* parent) : QWidget(parent), m_towardsBottom(towardsBottom) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QLinearGradient gradient(0, 0, 0, height());
        const QColor solid = PopoverStyle::color(PopoverStyle::Color::background);
        QColor clear = solid;
        clear.setAlpha(0);
        gradient.setColorAt(0, m_towardsBottom ? clear : solid);
        gradient.setColorAt(1, m_towardsBottom ? solid : clear);
        painter.fillRect(rect(), gradient);
    }

private:
    bool m_towardsBottom;
};

} // namespace

WholeRowList::WholeRowList(int spacing, int padding, QWidget* parent)
    : QWidget(parent), m_spacing(spacing), m_padding(padding), m_fadeAbove(new EdgeFade(false, this)),
      m_fadeBelow(new EdgeFade(true, this)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void WholeRowList::setRows(const QList<QWidget*>& rows, int maximumHeight) {
    for (const QPointer<QWidget>& row : std::as_const(m_rows))
        if (row)
            row->removeEventFilter(this);
    m_rows.clear();
    for (QWidget* row : rows) {
        row->setParent(this);
        row->installEventFilter(this);
        row->show();
        m_rows.append(row);
    }
    measure();
    m_first = 0;
    m_wheelAngle = 0;
    setHeightLimit(maximumHeight);
}

void WholeRowList::setHeightLimit(int maximumHeight) {
    m_heightLimit = maximumHeight;
    // As high as the whole rows that fit from the first one on; at least the first.
    int height = 2 * m_padding;
    for (int row = 0; row < m_rows.size(); ++row) {
        const int next = height + rowHeight(row) + (row > 0 ? m_spacing : 0);
        if (row > 0 && next > maximumHeight)
            break;
        height = next;
    }
    setFixedHeight(height);
    m_first = std::min(m_first, lastFirstRow());
    relayout();
}

void WholeRowList::setCoveredEnd(int pixels) {
    pixels = std::max(0, pixels);
    if (pixels == m_covered)
        return;
    m_covered = pixels;
    m_first = std::min(m_first, lastFirstRow());
    relayout();
}

void WholeRowList::measure() {
    m_heights.clear();
    m_heights.reserve(m_rows.size());
    m_offsets.resize(1);
    m_offsets.reserve(m_rows.size() + 1);
    for (const QPointer<QWidget>& row : std::as_const(m_rows)) {
        m_heights.append(row ? row->sizeHint().height() : 0);
        m_offsets.append(m_offsets.last() + m_heights.last() + m_spacing);
    }
}

int WholeRowList::lastFirstRow() const {
    const int room = height() - m_covered - 2 * m_padding;
    int used = 0;
    int first = int(m_rows.size());
    while (first > 0) {
        const int next = used + rowHeight(first - 1) + (first < m_rows.size() ? m_spacing : 0);
        if (next > room)
            break;
        used = next;
        --first;
    }
    // Not even the last row fits above the cover: it may at least come first.
    return std::min<int>(first, std::max<int>(0, int(m_rows.size()) - 1));
}

void WholeRowList::scrollToRow(int row) {
    const int first = std::clamp(row, 0, lastFirstRow());
    if (first == m_first)
        return;
    m_first = first;
    relayout();
}

void WholeRowList::reveal(int row) {
    if (row < m_first) {
        scrollToRow(row);
        return;
    }
    // Down as far as it takes for the row to lie whole above the covered end.
    const int room = height() - m_covered - m_padding;
    int first = m_first;
    while (first < row && m_padding + offsetOf(row) - offsetOf(first) + rowHeight(row) > room)
        ++first;
    scrollToRow(first);
}

void WholeRowList::relayout() {
    const int top = offsetOf(m_first);
    for (int row = 0; row < m_rows.size(); ++row) {
        QWidget* widget = m_rows.at(row);
        if (!widget)
            continue;
        int y = m_padding + offsetOf(row) - top;
        // A row that would stand over the lower edge, or reach under what covers the list's end, waits below
        // it, out of sight, until it is scrolled to: no row shows cut, nor peeks out around a card.
        if (y + rowHeight(row) > height() - m_covered)
            y = height() + m_spacing;
        widget->setGeometry(0, y, width(), rowHeight(row));
    }
    m_fadeAbove->setGeometry(0, 0, width(), fadeHeight / 2);
    m_fadeAbove->setVisible(showsMoreAbove());
    m_fadeBelow->setGeometry(0, height() - m_covered - fadeHeight, width(), fadeHeight);
    m_fadeBelow->setVisible(showsMoreBelow());
    m_fadeAbove->raise();
    m_fadeBelow->raise();
}

void WholeRowList::resizeEvent(QResizeEvent*) {
    m_first = std::min(m_first, lastFirstRow());
    relayout();
}

void WholeRowList::wheelEvent(QWheelEvent* event) {
    m_wheelAngle += event->angleDelta().y();
    int first = m_first;
    while (m_wheelAngle >= notch) {
        m_wheelAngle -= notch;
        --first;
    }
    while (m_wheelAngle <= -notch) {
        m_wheelAngle += notch;
        ++first;
    }
    scrollToRow(first);
    event->accept();
}

bool WholeRowList::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        for (int row = 0; row < m_rows.size(); ++row)
            if (m_rows.at(row) == watched)
                reveal(row);
    } else if (event->type() == QEvent::LayoutRequest && !m_remeasureQueued) {
        // Every row asks when the list first shows (and when the language changes): one pass over the rows
        // once they all have, not one for each of them.
        m_remeasureQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_remeasureQueued = false;
                measure();
                // Rows measured before they were polished were measured short: the list's height follows.
                setHeightLimit(m_heightLimit);
            },
            Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace Nerlo
