#pragma once

#include "app/interface/widgets/PageScrollArea.h"
#include "app/interface/widgets/WheelNotches.h"

#include <QList>
#include <functional>

namespace Nerlo {

// A page that scrolls by whole items and, at rest, cuts none: the view begins where an item begins (the page's
// top, or the lower edge of the item before) and ends at the lower edge of the last item it holds whole; what
// is left of its height below stays empty. The view of the page's end either does the same, the page filling
// the room it leaves (End::atAnItemEdge), or ends where the last item ends, cutting the item at its top where
// the items do not fill it, so that no room is left empty past the page's content (End::atTheLastItem). The
// wheel goes an item a notch, a control that takes the focus (by Tab or otherwise) brings its item into view
// whole, and a position set from outside (the bar dragged, a scroll to the end) goes on to the next stop the way
// it went. The page names the widgets whose lower edges end its items; an item holds what lies between two of
// those edges, the spacing above its widget with it.
class WholeItemScrollArea final : public PageScrollArea {
    Q_OBJECT

public:
    enum class End { atAnItemEdge, atTheLastItem };

    explicit WholeItemScrollArea(QWidget* parent = nullptr);
    ~WholeItemScrollArea() override;

    void setEnd(End end);

    // The widgets inside the page whose lower edges end its items, asked afresh at every layout: a hidden one
    // ends nothing.
    void setItemEnds(std::function<QList<QWidget*>()> ends);
    // What the view leaves empty under the page's last item once scrolled to its end at an item's edge, as
    // the page is laid out now: room the last item could grow into without moving where that view begins.
    // Nothing while the page fits.
    int roomUnderTheEnd() const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // Tab moves the focus as in any widget; the focus itself brings its item into view (reveal()).
    bool focusNextPrevChild(bool next) override;

private:
    // Lays the view out again, kept at the item it begins with: after the page's items moved or changed.
    void refit();
    // Scrolls so that the item holding `widget` lies whole in view, as far as the view can hold it.
    void reveal(QWidget* widget);
    // The lower edges of the page's items, top to bottom, in the page's coordinates.
    QList<int> itemEnds() const;
    // The page's top and the lower edge of each item but the last, up to the first one from which the rest of
    // the page fits.
    QList<int> itemStops(const QList<int>& ends) const;
    // Where the view may begin: the item stops, the last of them given way to where the view ends with the
    // last item where the end rests there.
    QList<int> stops(const QList<int>& ends) const;
    int endOfViewFrom(int stop, const QList<int>& ends) const;
    // Where the page ends at its least height: under its last item, and under what it holds below that.
    int pageEnd(const QList<int>& ends) const;
    void moveTo(int stop);
    // Back up to the stop that shows the item holding the pixel row `y` from its top.
    void showUpTo(int y);
    // Down to the first stop that shows whole the item holding the pixel row above `y`.
    void showDownTo(int y);
    void followPosition(int value);

    std::function<QList<QWidget*>()> m_ends;
    // Where the view begins, in the page's coordinates.
    int m_position = 0;
    End m_end = End::atAnItemEdge;
    bool m_atTheEnd = false;
    WheelNotches m_wheel;
    bool m_moving = false;
    QMetaObject::Connection m_focusWatch;
};

} // namespace Nerlo
