/*
 * Lays out a row of buttons, some at the leading edge and some at the trailing edge, wrapping when
 * they do not fit. Size queries and geometry both go through arrange. When the row is a little too
 * wide, arrange first takes padding from NerloButtons. It then places both groups on one line, or
 * else the leading group on a line of its own and the trailing group on one line or one item per
 * line. Entries keep their insertion order and a flag for their edge; items that come in through
 * addItem count as trailing.
 */
#include "ButtonRowLayout.h"

#include "NerloButton.h"

#include <QHash>
#include <QWidget>

namespace Nerlo {

ButtonRowLayout::ButtonRowLayout(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(8);
}

// The layout owns the QWidgetItems it made, so it deletes the wrappers, not the widgets.
ButtonRowLayout::~ButtonRowLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void ButtonRowLayout::addLeading(QWidget* widget) {
    addChildWidget(widget);
    m_entries.append({new QWidgetItem(widget), false});
    invalidate();
}

void ButtonRowLayout::addTrailing(QWidget* widget) {
    addChildWidget(widget);
    m_entries.append({new QWidgetItem(widget), true});
    invalidate();
}

void ButtonRowLayout::addItem(QLayoutItem* item) {
    m_entries.append({item, true});
}

QLayoutItem* ButtonRowLayout::itemAt(int index) const {
    return index >= 0 && index < m_entries.size() ? m_entries.at(index).item : nullptr;
}

QLayoutItem* ButtonRowLayout::takeAt(int index) {
    if (index < 0 || index >= m_entries.size())
        return nullptr;
    return m_entries.takeAt(index).item;
}

int ButtonRowLayout::count() const {
    return int(m_entries.size());
}

QSize ButtonRowLayout::sizeHint() const {
    int width = 0;
    int height = 0;
    for (const Entry& entry : m_entries) {
        if (entry.item->isEmpty())
            continue;
        const QSize hint = entry.item->sizeHint();
        // Spacing falls only between items: widths of 80 and 60 at spacing 8 give 148.
        width += (width > 0 ? spacing() : 0) + hint.width();
        height = std::max(height, hint.height());
    }
    return {width, height};
}

QSize ButtonRowLayout::minimumSize() const {
    // One button a line at the narrowest: as wide as the widest label.
    int width = 0;
    for (const Entry& entry : m_entries)
        if (!entry.item->isEmpty())
            width = std::max(width, entry.item->sizeHint().width());
    return {width, heightForWidth(width)};
}

int ButtonRowLayout::heightForWidth(int width) const {
    // A rectangle of zero height is enough, since with apply false arrange only measures.
    return arrange(QRect(0, 0, width, 0), false);
}

void ButtonRowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int ButtonRowLayout::arrange(const QRect& rect, bool apply) const {
    QList<QLayoutItem*> leading;
    QList<QLayoutItem*> trailing;
    for (const Entry& entry : m_entries)
        if (!entry.item->isEmpty())
            (entry.trailing ? trailing : leading).append(entry.item);
    // The widths are copied so that the squeeze below can shrink them without touching the items'
    // hints.
    QHash<QLayoutItem*, int> widths;
    for (const Entry& entry : m_entries)
        widths.insert(entry.item, entry.item->sizeHint().width());
    const auto widthOf = [this, &widths](const QList<QLayoutItem*>& items) {
        int width = 0;
        for (QLayoutItem* item : items)
            width += (width > 0 ? spacing() : 0) + widths.value(item);
        return width;
    };
    const auto heightOf = [](const QList<QLayoutItem*>& items) {
        int height = 0;
        for (QLayoutItem* item : items)
            height = std::max(height, item->sizeHint().height());
        return height;
    };
    const auto bothWidth = [&] {
        return widthOf(leading) + (leading.isEmpty() || trailing.isEmpty() ? 0 : spacing()) + widthOf(trailing);
    };

    // A little short of one line (a long translation beside the bin), the buttons give up some of the padding
    // at their sides, each in proportion to what it has to give, before any of them leaves the line.
    if (const int deficit = bothWidth() - rect.width(); deficit > 0) {
        // Slack is what a NerloButton can give up down to its tightWidth; other widgets give
        // nothing.
        QHash<QLayoutItem*, int> slack;
        int totalSlack = 0;
        for (QLayoutItem* item : leading + trailing) {
            const auto* button = qobject_cast<NerloButton*>(item->widget());
            const int give = button ? std::max(0, widths.value(item) - button->tightWidth()) : 0;
            slack.insert(item, give);
            totalSlack += give;
        }
        // Buttons squeeze only when the slack covers the whole deficit; otherwise they keep their
        // widths and the row wraps. Each share rounds up: a deficit of 10 over slacks of 12 and 18
        // takes 4 and 6.
        if (deficit <= totalSlack)
            for (auto it = slack.cbegin(); it != slack.cend(); ++it)
                widths[it.key()] -= (it.value() * deficit + totalSlack - 1) / totalSlack;
    }

    // The lines, each with its items and whether they sit at the trailing edge.
    struct Line {
        QList<QLayoutItem*> items;
        bool trailing;
    };
    QList<Line> lines;
    // Measured after the squeeze, so a row that now fits stays on one line.
    const int both = bothWidth();
    if (both <= rect.width()) {
        lines = {{leading, false}, {trailing, true}};
    } else {
        // The leading group always stays whole on its own line, even if it is wider than the rect.
        if (!leading.isEmpty())
            lines.append({leading, false});
        if (widthOf(trailing) <= rect.width()) {
            lines.append({trailing, true});
        } else {
            // A trailing group too wide for one line puts each button on a line of its own, at the
            // trailing edge.
            for (QLayoutItem* item : trailing)
                lines.append({{item}, true});
        }
    }

    // Side by side on one line when everything fits there.
    const bool oneLine = both <= rect.width();
    // On one line, both groups share the taller height, and each item is centred within it.
    const int lineHeight = oneLine ? std::max(heightOf(leading), heightOf(trailing)) : 0;
    int y = rect.top();
    int used = 0;
    for (const Line& line : lines) {
        if (line.items.isEmpty())
            continue;
        const int height = oneLine ? lineHeight : heightOf(line.items);
        // Lines after the first are set apart by the spacing; `used` adds up heights and gaps to
        // give the returned height.
        if (!oneLine && used > 0) {
            y += spacing();
            used += spacing();
        }
        if (apply) {
            // QRect::right() is one less than left plus width, hence the +1 that sets a trailing
            // line flush against the edge.
            int x = line.trailing ? rect.right() + 1 - widthOf(line.items) : rect.left();
            for (QLayoutItem* item : line.items) {
                const QSize hint = item->sizeHint();
                const int width = widths.value(item);
                item->setGeometry(QRect(x, y + (height - hint.height()) / 2, width, hint.height()));
                x += width + spacing();
            }
        }
        if (!oneLine) {
            y += height;
            used += height;
        }
    }
    return oneLine ? lineHeight : used;
}

} // namespace Nerlo

#include "moc_ButtonRowLayout.cpp"
