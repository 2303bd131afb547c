#pragma once

#include "app/interface/widgets/WheelNotches.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

namespace Nerlo {

// A column of rows that never shows a row cut in half: as high as the whole rows that fit in its
// maximum height, scrolled a row at a time by the wheel (passed on to what holds it where no row is left
// that way), a row reached by Tab brought into view whole. While it holds more rows than it shows, a thin
// indicator at its right edge tells where the rows in view lie among them and how large a share they are, a
// fade at each edge that has more says which way they are, and its accessible description says which of them
// are in view. Each row in view says where it stands among all of them, after its own accessible description,
// for a reader who hears the focused row and not the list. The lower part may be covered by a card floating
// over it; the rows it would reach under are then out of sight, and the list scrolls on until its last row lies
// above the card.
class WholeRowList final : public QWidget {
    Q_OBJECT

public:
    WholeRowList(int spacing, int padding, QWidget* parent = nullptr);

    // Takes the rows as children, in order, each as high as its size hint; the list starts at the first. Rows
    // it holds already keep their place among its children and their height, and move only where they come
    // into or leave the view, so a list that changes by a row costs a row, however long it is; the rows it
    // held that `rows` leaves out are deleted.
    void setRows(const QList<QWidget*>& rows, int maximumHeight);
    // A new maximum height for the same rows: as many whole rows as fit, the list scrolled no further than it
    // must be.
    void setHeightLimit(int maximumHeight);
    // How much of the list's lower end lies under something floating over it.
    void setCoveredEnd(int pixels);
    int coveredEnd() const { return m_covered; }
    // Whether the thin indicator shows while rows are out of sight. A list in a page that scrolls with a bar of
    // its own leaves the telling to that bar, so that one indicator shows at a time; its fades still show which
    // way more rows lie.
    void setIndicatorShown(bool shown);
    bool showsIndicator() const;

    // The least height that shows any of the rows whole, whichever is scrolled to.
    int tallestRowSpan() const;

    int firstShownRow() const { return m_first; }
    // The first row as far as it can go: the one from which every following row fits above the covered end.
    int lastFirstRow() const;
    bool showsMoreBelow() const { return m_first < lastFirstRow(); }
    bool showsMoreAbove() const { return m_first > 0; }
    // Scrolls so that `row` is the first one shown, as far as the list allows.
    void scrollToRow(int row);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int rowHeight(int row) const { return m_heights.at(row); }
    // From the top of the first row to the top of `row`.
    int offsetOf(int row) const { return m_offsets.at(row); }
    // Sums the rows' heights into their offsets: one pass over numbers, none over the rows.
    void sumOffsets();
    // Puts `row`, taken in after the rows that follow it, before `next` among the children (which assistive
    // tools read in order) and in Tab's order.
    void orderBefore(QWidget* row, QWidget* next);
    void putAway(QWidget* row) const;
    static void leavePointer(QWidget* row);
    void reveal(int row);
    // Places the rows in view; the rows that left it go out of sight, the others are not touched.
    void relayout();
    void syncIndicator();
    // Gives each row in view its place among all the rows in its accessible description.
    void describeRowsInView();
    void remeasureAsked();

    int m_spacing;
    int m_padding;
    QList<QPointer<QWidget>> m_rows;
    QList<int> m_heights;
    // The accessible description each row came with, to which the list adds its place while it is in view.
    QHash<const QWidget*, QString> m_ownDescriptions;
    // offsetOf() of each row, and of the end after the last.
    QList<int> m_offsets{0};
    // The rows placed in view by the last layout.
    QList<QPointer<QWidget>> m_inView;
    // The rows whose layout changed since they were measured (their polish, a new language). Only compared,
    // never followed: a row may be gone by the time they are measured.
    QSet<QObject*> m_asked;
    int m_heightLimit = 0;
    int m_first = 0;
    // The row after the last one in view.
    int m_shownEnd = 0;
    int m_covered = 0;
    WheelNotches m_wheel;
    bool m_indicatorShown = true;
    QWidget* m_fadeAbove;
    QWidget* m_fadeBelow;
    QWidget* m_indicator;
};

} // namespace Nerlo
