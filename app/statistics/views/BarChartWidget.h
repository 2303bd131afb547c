#pragma once

#include <QList>
#include <QWidget>
#include <optional>

namespace Nerlo {

// A painted bar chart of one bar per category: equal bands, the same label sharing one band (its bars
// side by side, the first one the band's own), y ticks from 0 to the round top the tallest bar reaches, in three
// or four round steps, with grid lines, rounded bar tops and an optional number right above each bar. Every text
// keeps clear of the others and of the lines: a line that would run through a number leaves a gap around it, a
// number that would touch its neighbour's stands a line above it (the axis taking a higher top only where the chart
// has no room for that, and thinning out only where even that cannot be), and the x labels thin out where they
// would touch; the numbers are always written as the axis writes its own. A click inside a band selects the key of
// the band's first bar; from the keyboard the arrows move between bands and Return or Space selects. One element
// for assistive technology, named by the owner, describing the band the keyboard is on.
class BarChartWidget : public QWidget {
    Q_OBJECT

public:
    struct Bar {
        QString label;      // the category on the x axis
        QString key;        // what a click on its band selects (a day key), empty for none
        double value = 0;   // the bar's height in chart units
        double opacity = 1; // of the accent colour
        QString annotation; // drawn above the bar; empty for none
        bool operator==(const Bar&) const = default;
    };

    explicit BarChartWidget(QWidget* parent = nullptr);

    void setBars(const QList<Bar>& bars);
    const QList<Bar>& bars() const { return m_bars; }
    // Whether clicks select bands (the week chart) or the chart is for reading only (the year chart).
    void setSelectable(bool selectable);

    QStringList bands() const;
    // The labels the x axis shows: every band's, or every second's (third's, …) where they would touch.
    QStringList shownLabels() const;
    // The band under a horizontal position in the widget, or -1 outside the plot.
    int bandAt(qreal x) const;
    QRectF plotRect() const;
    QRectF bandRect(int band) const;
    // The values of the y axis, from 0 to its top line, and where each line is drawn.
    QList<double> ticks() const;
    QList<qreal> gridLineYs() const;
    // The numbers over the bars as they are drawn: each text and the box its letters take.
    struct Annotation {
        QString text;
        QRectF box;
    };
    QList<Annotation> shownAnnotations() const;

    // The band the keyboard is on.
    int focusedBand() const { return m_focusBand; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void keySelected(const QString& key);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct BarPlace {
        qreal centre = 0;
        QRectF body; // empty for a bar of 0
    };
    // How many lines of numbers may stack above the bars: a number that would touch a neighbour's stands a line
    // higher.
    static constexpr int maxNumberLines = 3;
    QList<BarPlace> barPlaces(const QRectF& plot, const QList<double>& ticks) const;
    QRectF plotRectFor(const QList<double>& ticks) const;
    // Every number over an axis of `ticks`, each at the lowest of `numberLines` lines above its bar where it
    // touches no other number and no other bar and stays inside the chart; nothing when some number finds no
    // such place.
    std::optional<QList<Annotation>> stackedAnnotations(const QList<double>& ticks, int numberLines) const;
    QList<Annotation> thinnedAnnotations(const QList<double>& ticks, int stride) const;
    // Every number over an axis of `ticks` right above its bar, or where it would touch a neighbour's, standing on
    // that one's line, inside the chart and over no other bar: the choice that raises numbers the least; nothing
    // when there is none (or too many numbers to weigh every choice).
    std::optional<QList<Annotation>> raisedAnnotations(const QList<double>& ticks) const;
    static constexpr int maxRaisedSearch = 12;
    // The axis and the numbers over the bars, chosen together.
    struct Layout {
        QList<double> ticks;
        QList<Annotation> annotations;
    };
    Layout layout() const;
    bool numbered() const;
    qreal plotTopMargin() const;
    int labelStride() const;
    void selectBand(int band);
    void setFocusBand(int band);

    QList<Bar> m_bars;
    // The last layout and the size it was made for.
    mutable std::optional<Layout> m_layout;
    mutable QSize m_layoutSize;
    int m_focusBand = 0;
    bool m_selectable = false;
};

} // namespace Nerlo
