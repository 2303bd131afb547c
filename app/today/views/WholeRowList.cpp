#include "WholeRowList.h"

#include "app/interface/widgets/PopoverStyle.h"
#include "app/today/model/TimelineTexts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

namespace Nerlo {

namespace {

constexpr int fadeHeight = 14;
// The indicator's capsule, at the list's right edge: thin enough to stand in a row's side padding, clear of
// its text.
constexpr int indicatorWidth = 4;
constexpr int shortestThumb = 12;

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

// Where the rows in view lie among all of them, drawn as the pages' scroll bars are, thinner: a groove the
// list's height and a thumb as long as the share of the rows in view. Only shown; the wheel and the keys
// scroll the list, and the pointer passes through to the row under it.
class ScrollIndicator final : public QWidget {
public:
    explicit ScrollIndicator(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

    // The thumb from `start` to `end`, each a share of the groove's length.
    void setThumb(qreal start, qreal end) {
        if (start == m_start && end == m_end)
            return;
        m_start = start;
        m_end = end;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const qreal radius = width() / 2.0;
        painter.setBrush(PopoverStyle::color(PopoverStyle::Color::outlineVariant));
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
        const qreal length = height();
        const qreal thumbLength = std::min(length, std::max<qreal>(shortestThumb, (m_end - m_start) * length));
        const qreal top = std::clamp(m_start * length, 0.0, length - thumbLength);
        painter.setBrush(PopoverStyle::color(PopoverStyle::Color::textTertiary));
        painter.drawRoundedRect(QRectF(0, top, width(), thumbLength), radius, radius);
    }

private:
    qreal m_start = 0;
    qreal m_end = 1;
};

} // namespace

WholeRowList::WholeRowList(int spacing, int padding, QWidget* parent)
    : QWidget(parent), m_spacing(spacing), m_padding(padding), m_fadeAbove(new EdgeFade(false, this)),
      m_fadeBelow(new EdgeFade(true, this)), m_indicator(new ScrollIndicator(this)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void WholeRowList::setRows(const QList<QWidget*>& rows, int maximumHeight) {
    QHash<QWidget*, int> held;
    held.reserve(m_rows.size());
    for (qsizetype row = 0; row < m_rows.size(); ++row)
        if (m_rows.at(row))
            held.insert(m_rows.at(row), m_heights.at(row));
    QList<QPointer<QWidget>> taken;
    QList<int> heights;
    taken.reserve(rows.size());
    heights.reserve(rows.size());
    QList<bool> isNew;
    isNew.reserve(rows.size());
    for (QWidget* row : rows) {
        const auto kept = held.constFind(row);
        isNew.append(kept == held.cend());
        if (kept != held.cend()) {
            heights.append(*kept);
            held.erase(kept);
        } else {
            m_ownDescriptions.insert(row, row->accessibleDescription());
            row->setParent(this);
            row->installEventFilter(this);
            // Out of sight until a layout places it.
            putAway(row);
            row->show();
            heights.append(row->sizeHint().height());
        }
        taken.append(row);
    }
    for (auto left = held.cbegin(); left != held.cend(); ++left) {
        m_ownDescriptions.remove(left.key());
        delete left.key();
    }
    m_rows = std::move(taken);
    m_heights = std::move(heights);
    // New rows come after every child and every stop of Tab: those that go before a row held already move
    // there, the last first, so each goes before a row already in its place.
    bool heldAfter = false;
    for (qsizetype row = m_rows.size() - 1; row >= 0; --row) {
        if (!isNew.at(row))
            heldAfter = true;
        else if (heldAfter && m_rows.at(row) && m_rows.at(row + 1))
            orderBefore(m_rows.at(row), m_rows.at(row + 1));
    }
    sumOffsets();
    m_first = 0;
    m_wheel.reset();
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
    // Where the maximum allows, never lower than its tallest row, wherever that lies: a list of a row or two
    // would otherwise never show a taller row further down (a name on two lines).
    height = std::max(height, std::min(tallestRowSpan(), maximumHeight));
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

void WholeRowList::sumOffsets() {
    m_offsets.resize(m_heights.size() + 1);
    for (qsizetype row = 0; row < m_heights.size(); ++row)
        m_offsets[row + 1] = m_offsets.at(row) + m_heights.at(row) + m_spacing;
}

void WholeRowList::orderBefore(QWidget* row, QWidget* next) {
    row->stackUnder(next);
    if (!(row->focusPolicy() & Qt::TabFocus))
        return;
    // After the stop of Tab nearest before `next`: only widgets Tab passes over lie between them.
    QWidget* before = next->previousInFocusChain();
    while (before != row && before != next && !(before->focusPolicy() & Qt::TabFocus))
        before = before->previousInFocusChain();
    if (before != row && before != next)
        QWidget::setTabOrder(before, row);
}

void WholeRowList::putAway(QWidget* row) const {
    leavePointer(row);
    // Above the list rather than below it: no height the list takes later brings it back into sight.
    row->move(0, -row->height() - m_spacing);
}

void WholeRowList::leavePointer(QWidget* row) {
    // The window system tells of the pointer only when it moves: a row that moves away from under it would
    // keep its highlight wherever it went. The row under the pointer now lights up at its next move.
    if (!row->underMouse())
        return;
    row->setAttribute(Qt::WA_UnderMouse, false);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(row, &leave);
}

int WholeRowList::tallestRowSpan() const {
    const auto tallest = std::max_element(m_heights.cbegin(), m_heights.cend());
    return 2 * m_padding + (tallest == m_heights.cend() ? 0 : *tallest);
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
    const int end = height() - m_covered;
    QList<QPointer<QWidget>> inView;
    m_shownEnd = m_first;
    for (int row = m_first; row < m_rows.size(); ++row) {
        const int y = m_padding + offsetOf(row) - top;
        // A row that would stand over the lower edge, or reach under what covers the list's end, stays out of
        // sight until it is scrolled to: no row shows cut, nor peeks out around a card.
        if (y + rowHeight(row) > end)
            break;
        m_shownEnd = row + 1;
        QWidget* widget = m_rows.at(row);
        if (!widget)
            continue;
        const QRect place(0, y, width(), rowHeight(row));
        if (widget->geometry() != place) {
            leavePointer(widget);
            widget->setGeometry(place);
        }
        inView.append(widget);
    }
    // Only the rows that left the view move: the list may hold thousands.
    for (const QPointer<QWidget>& widget : std::as_const(m_inView)) {
        if (widget && !inView.contains(widget)) {
            putAway(widget);
            const QString own = m_ownDescriptions.value(widget);
            if (widget->accessibleDescription() != own)
                widget->setAccessibleDescription(own);
        }
    }
    m_inView = std::move(inView);
    describeRowsInView();
    m_fadeAbove->setGeometry(0, 0, width(), fadeHeight / 2);
    m_fadeAbove->setVisible(showsMoreAbove());
    m_fadeBelow->setGeometry(0, height() - m_covered - fadeHeight, width(), fadeHeight);
    m_fadeBelow->setVisible(showsMoreBelow());
    m_fadeAbove->raise();
    m_fadeBelow->raise();
    syncIndicator();
}

void WholeRowList::describeRowsInView() {
    const int count = int(m_rows.size());
    for (int row = m_first; row < m_shownEnd; ++row) {
        QWidget* widget = m_rows.at(row);
        if (!widget)
            continue;
        const QString own = m_ownDescriptions.value(widget);
        const QString place = TimelineTexts::entryPositionText(row + 1, count);
        const QString description = own.isEmpty() ? place : place + QLatin1String(", ") + own;
        if (widget->accessibleDescription() != description)
            widget->setAccessibleDescription(description);
    }
}

void WholeRowList::setIndicatorShown(bool shown) {
    if (shown == m_indicatorShown)
        return;
    m_indicatorShown = shown;
    syncIndicator();
}

bool WholeRowList::showsIndicator() const {
    return m_indicator->isVisibleTo(this);
}

void WholeRowList::syncIndicator() {
    const bool more = showsMoreAbove() || showsMoreBelow();
    if (more) {
        const int total = offsetOf(int(m_rows.size())) - m_spacing;
        auto* indicator = static_cast<ScrollIndicator*>(m_indicator);
        indicator->setThumb(qreal(offsetOf(m_first)) / total, qreal(offsetOf(m_shownEnd) - m_spacing) / total);
        indicator->setGeometry(width() - indicatorWidth, m_padding, indicatorWidth,
                               std::max(0, height() - m_covered - 2 * m_padding));
        indicator->raise();
    }
    m_indicator->setVisible(more && m_indicatorShown);
    // What the indicator shows, told to those who cannot see it; nothing while every row is in view.
    const QString description =
        more ? TimelineTexts::shownEntriesText(m_first + 1, std::max(m_first + 1, m_shownEnd), int(m_rows.size()))
             : QString();
    if (accessibleDescription() != description)
        setAccessibleDescription(description);
}

void WholeRowList::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        syncIndicator();
        describeRowsInView();
    }
    QWidget::changeEvent(event);
}

void WholeRowList::resizeEvent(QResizeEvent*) {
    m_first = std::min(m_first, lastFirstRow());
    relayout();
}

void WholeRowList::wheelEvent(QWheelEvent* event) {
    const int angle = event->angleDelta().y();
    // A list with no row further that way passes the wheel on, as Qt's own scroll areas do at their end: a
    // page that holds the list and scrolls itself goes on scrolling under a pointer resting over the list.
    if ((angle > 0 && !showsMoreAbove()) || (angle < 0 && !showsMoreBelow()) || angle == 0) {
        m_wheel.reset();
        event->ignore();
        return;
    }
    scrollToRow(m_first - m_wheel.take(angle));
    event->accept();
}

bool WholeRowList::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        for (int row = 0; row < m_rows.size(); ++row)
            if (m_rows.at(row) == watched)
                reveal(row);
    } else if (event->type() == QEvent::LayoutRequest) {
        // A row asks when it is first polished, and every row when the language changes: the rows that asked
        // are measured again in one pass once they all have, not the whole list for each of them.
        if (m_asked.isEmpty())
            QMetaObject::invokeMethod(this, &WholeRowList::remeasureAsked, Qt::QueuedConnection);
        m_asked.insert(watched);
    }
    return QWidget::eventFilter(watched, event);
}

void WholeRowList::remeasureAsked() {
    const QSet<QObject*> asked = std::exchange(m_asked, {});
    bool changed = false;
    for (qsizetype row = 0; row < m_rows.size(); ++row) {
        QWidget* widget = m_rows.at(row);
        if (!widget || !asked.contains(widget))
            continue;
        const int height = widget->sizeHint().height();
        changed = changed || height != m_heights.at(row);
        m_heights[row] = height;
    }
    if (!changed)
        return;
    sumOffsets();
    // Rows measured before they were polished were measured short: the list's height follows.
    setHeightLimit(m_heightLimit);
}

} // namespace Nerlo

#include "moc_WholeRowList.cpp"
