#include "WholeItemScrollArea.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace Nerlo {

WholeItemScrollArea::WholeItemScrollArea(QWidget* parent) : PageScrollArea(parent) {
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &WholeItemScrollArea::followPosition);
    // Wherever the focus comes from (Tab from the bar above the page, a click, a card closing), what holds it
    // shows whole.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && widget() && widget()->isAncestorOf(now))
            reveal(now);
    });
}

WholeItemScrollArea::~WholeItemScrollArea() {
    // The page goes after this, its focus with it: what becomes of the focus then is no longer ours to show.
    disconnect(m_focusWatch);
}

void WholeItemScrollArea::setItemEnds(std::function<QList<QWidget*>()> ends) {
    m_ends = std::move(ends);
    refit();
}

QList<int> WholeItemScrollArea::itemEnds() const {
    QList<int> ends;
    QWidget* page = widget();
    if (!page || !m_ends)
        return ends;
    for (QWidget* end : m_ends())
        if (end && page->isAncestorOf(end) && end->isVisibleTo(page))
            ends.append(end->mapTo(page, QPoint(0, end->height())).y());
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
    return ends;
}

QList<int> WholeItemScrollArea::itemStops(const QList<int>& ends) const {
    QList<int> stops{0};
    if (ends.isEmpty())
        return stops;
    for (const int end : ends) {
        if (ends.last() - stops.last() <= height())
            break;
        if (end > stops.last())
            stops.append(end);
    }
    return stops;
}

QList<int> WholeItemScrollArea::stops(const QList<int>& ends) const {
    QList<int> stops = itemStops(ends);
    // The first item edge from which the rest fits leaves the view's room under the last item empty: the end
    // rests instead where the view's lower edge meets the last item, which lies past the stop before, from
    // which the rest does not fit.
    if (m_end == End::atTheLastItem && stops.size() > 1)
        stops.last() = ends.last() - height();
    return stops;
}

void WholeItemScrollArea::setEnd(End end) {
    m_end = end;
    refit();
}

int WholeItemScrollArea::roomUnderTheEnd() const {
    const QList<int> ends = itemEnds();
    const QList<int> all = itemStops(ends);
    if (all.size() < 2)
        return 0;
    return std::max(0, height() - (pageEnd(ends) - all.last()));
}

int WholeItemScrollArea::pageEnd(const QList<int>& ends) const {
    const QWidget* page = widget();
    // As the area sizes the page: its least height, or the height its layout needs at its width where more.
    int needed = std::max(page->minimumSizeHint().height(), page->minimumHeight());
    if (page->layout() && page->layout()->hasHeightForWidth())
        needed = std::max(needed, page->heightForWidth(page->width()));
    return std::max(ends.last(), needed);
}

int WholeItemScrollArea::endOfViewFrom(int stop, const QList<int>& ends) const {
    int end = stop;
    for (const int edge : ends)
        if (edge > stop && edge - stop <= height())
            end = edge;
    // An item taller than the whole view shows from its top: nothing would show it whole.
    return end > stop ? end : stop + height();
}

void WholeItemScrollArea::moveTo(int stop) {
    const QList<int> ends = itemEnds();
    const QList<int> all = stops(ends);
    const bool scrolls = all.size() > 1;
    // The view ends under the last item it holds whole. What the page holds under its last item (its padding)
    // is no item: it shows where the view has room for it and hangs under the view's edge where it has not, so
    // that it never makes the page scroll, and the range ends where the view of the page's end begins.
    int margin = 0;
    if (!ends.isEmpty() && (!scrolls || stop == all.last()))
        margin = std::min(scrolls ? height() : 0, height() - (pageEnd(ends) - stop));
    else if (scrolls)
        margin = std::max(0, height() - (endOfViewFrom(stop, ends) - stop));
    m_moving = true;
    // The view first, then the position: the range follows the view's height, and a position set before could
    // lie past the range the old view left.
    setViewportMargins(0, 0, 0, margin);
    m_position = scrolls ? stop : 0;
    m_atTheEnd = scrolls && stop == all.last();
    verticalScrollBar()->setValue(m_position);
    m_moving = false;
    syncBar();
}

void WholeItemScrollArea::followPosition(int value) {
    if (m_moving || value == m_position)
        return;
    // Down: on to where the lower edge the mover asked for is whole. Up: back to where the upper one is.
    if (value > m_position)
        showDownTo(value + viewport()->height());
    else
        showUpTo(value);
}

void WholeItemScrollArea::refit() {
    if (m_moving)
        return;
    const QList<int> all = stops(itemEnds());
    // The end moves with the last item: a view resting there stays there.
    if (m_end == End::atTheLastItem && m_atTheEnd) {
        moveTo(all.last());
        return;
    }
    const auto after = std::upper_bound(all.cbegin(), all.cend(), m_position);
    moveTo(after == all.cbegin() ? 0 : *(after - 1));
}

void WholeItemScrollArea::reveal(QWidget* shown) {
    QWidget* page = widget();
    if (!page || !page->isAncestorOf(shown))
        return;
    const int top = shown->mapTo(page, QPoint()).y();
    if (top < m_position)
        showUpTo(top);
    else
        showDownTo(top + shown->height());
}

void WholeItemScrollArea::showUpTo(int y) {
    const QList<int> ends = itemEnds();
    const QList<int> all = stops(ends);
    // The item that holds `y` begins at the last edge at or above it.
    const auto after = std::upper_bound(ends.cbegin(), ends.cend(), y);
    const int itemTop = after == ends.cbegin() ? 0 : *(after - 1);
    const auto stop = std::upper_bound(all.cbegin(), all.cend(), itemTop);
    moveTo(stop == all.cbegin() ? 0 : *(stop - 1));
}

void WholeItemScrollArea::showDownTo(int y) {
    const QList<int> ends = itemEnds();
    const QList<int> all = stops(ends);
    if (ends.isEmpty())
        return;
    // The item whose last pixel row lies just above `y` ends at the first edge at or below it.
    const auto ending = std::lower_bound(ends.cbegin(), ends.cend(), y);
    const int itemEnd = ending == ends.cend() ? ends.last() : *ending;
    int target = all.last();
    for (const int stop : all) {
        if (stop >= m_position && endOfViewFrom(stop, ends) >= itemEnd) {
            target = stop;
            break;
        }
    }
    moveTo(target);
}

bool WholeItemScrollArea::event(QEvent* event) {
    const bool handled = PageScrollArea::event(event);
    if (event->type() == QEvent::LayoutRequest)
        refit();
    return handled;
}

bool WholeItemScrollArea::eventFilter(QObject* watched, QEvent* event) {
    const bool handled = PageScrollArea::eventFilter(watched, event);
    if (watched == widget() && event->type() == QEvent::Resize)
        refit();
    return handled;
}

void WholeItemScrollArea::resizeEvent(QResizeEvent* event) {
    PageScrollArea::resizeEvent(event);
    // Another height holds other items.
    refit();
}

void WholeItemScrollArea::wheelEvent(QWheelEvent* event) {
    const QList<int> all = stops(itemEnds());
    const auto at = std::upper_bound(all.cbegin(), all.cend(), m_position);
    const int index = at == all.cbegin() ? 0 : int(at - all.cbegin()) - 1;
    const int angle = event->angleDelta().y();
    if ((angle > 0 && index == 0) || (angle < 0 && index == all.size() - 1) || angle == 0) {
        m_wheel.reset();
        event->ignore();
        return;
    }
    const int to = index - m_wheel.take(angle);
    moveTo(all.at(std::clamp<qsizetype>(to, 0, all.size() - 1)));
    event->accept();
}

bool WholeItemScrollArea::focusNextPrevChild(bool next) {
    return QWidget::focusNextPrevChild(next);
}

} // namespace Nerlo

#include "moc_WholeItemScrollArea.cpp"
