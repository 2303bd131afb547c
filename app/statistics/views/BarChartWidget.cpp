/*
 * Paints a bar chart and works out where its texts go. Bars are grouped into bands by label, and
 * barPlaces turns the bars and an axis into rectangles. The raised, stacked and thinned placers
 * use those rectangles to find boxes for the numbers over the bars. layout() tries the placers in
 * that order and caches the chosen ticks and boxes for the current widget size until setBars
 * resets them; paintEvent, the geometry queries and shownAnnotations all read that one cached
 * layout. Clicks and keys map to bands and emit the key of a band's first bar.
 */
#include "BarChartWidget.h"

#include "StatisticsColors.h"
#include "app/interface/widgets/Painting.h"
#include "app/statistics/model/StatisticsRules.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace Nerlo {

namespace {

constexpr qreal barRadius = 6;
// Room above the plot for the top line's value, which is centred on the line.
constexpr qreal axisTopMargin = 8;
// The strip under the plot for the x labels; the focus ring also reaches into it.
constexpr qreal xLabelHeight = 16;
// How far a number keeps from a line, and texts side by side from each other.
constexpr qreal lineClearance = 2;
constexpr qreal textGap = 4;

// The axes and the numbers in the smallest type token; nothing on the page is smaller.
QFont axisFont(QFont::Weight weight) {
    return NerloFont{NerloFont::micro.pixelSize, weight}.font();
}

QFont annotationFont() {
    return NerloFont::micro.font();
}

qreal annotationHeight() {
    return std::ceil(QFontMetricsF(annotationFont()).height());
}

} // namespace

// The rounded card leaves the widget's corners unpainted, so the widget is not marked opaque.
BarChartWidget::BarChartWidget(QWidget* parent) : QWidget(parent) {
    StatisticsAccessibility::install();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setMinimumHeight(100);
    setContentsMargins(8, 8, 8, 8); // inside the card's frame
    connect(&Theme::shared(), &Theme::themeChanged, this, qOverload<>(&QWidget::update));
}

// Equal bars change nothing, so neither the cached layout nor the focus is touched.
void BarChartWidget::setBars(const QList<Bar>& bars) {
    if (bars == m_bars)
        return;
    m_bars = bars;
    m_layout.reset();
    // Keeps the keyboard's band inside the new band count (0 when there are none) and refreshes
    // the accessible description for the new bars.
    setFocusBand(std::clamp<int>(m_focusBand, 0, std::max<int>(0, int(bands().size()) - 1)));
    update();
}

void BarChartWidget::setSelectable(bool selectable) {
    m_selectable = selectable;
    setCursor(selectable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(selectable ? Qt::TabFocus : Qt::NoFocus);
}

// Labels in first-seen order with duplicates dropped: bars sharing a label share one band, whose
// index is the position where that label first appears.
QStringList BarChartWidget::bands() const {
    QStringList labels;
    for (const Bar& bar : m_bars)
        if (!labels.contains(bar.label))
            labels.append(bar.label);
    return labels;
}

// Whether any bar carries a number; without one, layout() skips all annotation placement.
bool BarChartWidget::numbered() const {
    return std::any_of(m_bars.cbegin(), m_bars.cend(), [](const Bar& bar) { return !bar.annotation.isEmpty(); });
}

qreal BarChartWidget::plotTopMargin() const {
    // A bar may reach the top line: its number stands above it, over the plot.
    return numbered() ? std::max(axisTopMargin, annotationHeight()) : axisTopMargin;
}

QList<double> BarChartWidget::ticks() const {
    return layout().ticks;
}

QRectF BarChartWidget::plotRect() const {
    return plotRectFor(ticks());
}

// The axis column is as wide as the widest tick text plus 6 pixels, so a taller axis with wider
// numbers narrows the plot; this is why each candidate axis recomputes the bar places.
QRectF BarChartWidget::plotRectFor(const QList<double>& ticks) const {
    const QFontMetricsF metrics(axisFont(QFont::Normal));
    qreal axisWidth = 0;
    for (const double tick : ticks)
        axisWidth = std::max(axisWidth, metrics.horizontalAdvance(StatisticsRules::chartNumberText(tick)));
    const QRectF all = QRectF(contentsRect());
    return all.adjusted(axisWidth + 6, plotTopMargin(), 0, -xLabelHeight);
}

QList<qreal> BarChartWidget::gridLineYs() const {
    const QRectF plot = plotRect();
    const QList<double> values = ticks();
    // With fewer than two ticks the scale falls back to 1. Example: ticks 0, 500 and 1000 over a
    // plot 100 tall whose bottom is at 140 give lines at 140, 90 and 40.
    const double top = values.size() > 1 ? values.last() : 1;
    QList<qreal> ys;
    for (const double tick : values)
        ys.append(plot.bottom() - plot.height() * tick / top);
    return ys;
}

QList<BarChartWidget::BarPlace> BarChartWidget::barPlaces(const QRectF& plot, const QList<double>& values) const {
    const QStringList labels = bands();
    const double top = values.size() > 1 ? values.last() : 1;
    QHash<QString, int> perBand;
    for (const Bar& bar : m_bars)
        ++perBand[bar.label];
    QHash<QString, int> placed;
    QList<BarPlace> places;
    for (const Bar& bar : m_bars) {
        const qreal bandWidth = plot.width() / qreal(labels.size());
        const QRectF bandArea(plot.left() + labels.indexOf(bar.label) * bandWidth, plot.top(), bandWidth,
                              plot.height());
        const int count = perBand.value(bar.label);
        const int slot = placed[bar.label]++;
        const qreal share = bandArea.width() * 0.7 / count;
        const qreal width = std::min(share * 0.85, 28.0);
        BarPlace place;
        place.centre = bandArea.left() + bandArea.width() * 0.15 + share * (slot + 0.5);
        // A bar of 0 or below keeps an empty body, which every placer and the painter skip.
        if (bar.value > 0) {
            const qreal y = plot.bottom() - plot.height() * bar.value / top;
            place.body = QRectF(place.centre - width / 2, y, width, plot.bottom() - y);
        }
        places.append(place);
    }
    return places;
}

// Places the text of every stride-th numbered bar right on its bar top, counting only bars that
// have both a number and a body.
QList<BarChartWidget::Annotation> BarChartWidget::thinnedAnnotations(const QList<double>& ticks, int stride) const {
    const QFontMetricsF metrics(annotationFont());
    const QList<BarPlace> places = barPlaces(plotRectFor(ticks), ticks);
    QList<Annotation> shown;
    int counted = 0;
    for (qsizetype i = 0; i < m_bars.size(); ++i) {
        const Bar& bar = m_bars.at(i);
        if (bar.annotation.isEmpty() || places.at(i).body.isEmpty())
            continue;
        if (counted++ % stride != 0)
            continue;
        const qreal width = metrics.horizontalAdvance(bar.annotation);
        const qreal height = metrics.height();
        shown.append(
            {bar.annotation, QRectF(places.at(i).centre - width / 2, places.at(i).body.top() - height, width, height)});
    }
    return shown;
}

namespace {

// Widens a box by half a text gap on each side, so two boxes tested with it must stay a full gap
// apart.
QRectF withGap(const QRectF& box) {
    return box.adjusted(-textGap / 2, 0, textGap / 2, 0);
}

// Only consecutive boxes in the list are compared.
bool apart(const QList<BarChartWidget::Annotation>& annotations) {
    for (qsizetype i = 1; i < annotations.size(); ++i)
        if (withGap(annotations.at(i - 1).box).intersects(withGap(annotations.at(i).box)))
            return false;
    return true;
}

} // namespace

// Greedy: each number, in bar order, takes the lowest of numberLines lines above its bar that
// stays below the contents top, keeps a gap from the numbers already placed and overlaps no other
// bar. One number with no such line fails the whole try.
std::optional<QList<BarChartWidget::Annotation>> BarChartWidget::stackedAnnotations(const QList<double>& ticks,
                                                                                    int numberLines) const {
    const QFontMetricsF metrics(annotationFont());
    const QList<BarPlace> places = barPlaces(plotRectFor(ticks), ticks);
    const qreal top = contentsRect().top();
    QList<Annotation> shown;
    for (qsizetype i = 0; i < m_bars.size(); ++i) {
        const Bar& bar = m_bars.at(i);
        if (bar.annotation.isEmpty() || places.at(i).body.isEmpty())
            continue;
        const qreal width = metrics.horizontalAdvance(bar.annotation);
        const qreal height = metrics.height();
        const auto isFree = [&](const QRectF& box) {
            if (box.top() < top)
                return false;
            for (const Annotation& placed : std::as_const(shown))
                if (withGap(placed.box).intersects(withGap(box)))
                    return false;
            for (qsizetype j = 0; j < places.size(); ++j)
                if (j != i && places.at(j).body.intersects(box))
                    return false;
            return true;
        };
        bool placed = false;
        for (int line = 0; line < numberLines && !placed; ++line) {
            const QRectF box(places.at(i).centre - width / 2, places.at(i).body.top() - height * (line + 1), width,
                             height);
            if ((placed = isFree(box)))
                shown.append({bar.annotation, box});
        }
        if (!placed)
            return std::nullopt;
    }
    return shown;
}

// Searches every subset of numbers to raise as a bitmask over at most maxRaisedSearch numbers,
// which is up to 4096 masks.
std::optional<QList<BarChartWidget::Annotation>> BarChartWidget::raisedAnnotations(const QList<double>& ticks) const {
    const QFontMetricsF metrics(annotationFont());
    const qreal height = metrics.height();
    const QList<BarPlace> places = barPlaces(plotRectFor(ticks), ticks);
    struct Number {
        qsizetype bar;
        qreal width;
    };
    QList<Number> numbers;
    for (qsizetype i = 0; i < m_bars.size(); ++i)
        if (!m_bars.at(i).annotation.isEmpty() && !places.at(i).body.isEmpty())
            numbers.append({i, metrics.horizontalAdvance(m_bars.at(i).annotation)});
    const qsizetype count = numbers.size();
    if (count > maxRaisedSearch)
        return std::nullopt;
    const auto boxAt = [&](qsizetype k, qreal foot) {
        return QRectF(places.at(numbers.at(k).bar).centre - numbers.at(k).width / 2, foot - height, numbers.at(k).width,
                      height);
    };
    const auto footOf = [&](qsizetype k) { return places.at(numbers.at(k).bar).body.top(); };
    // Compares both boxes at a common height, so this asks only whether two numbers overlap
    // horizontally, gap included.
    const auto sideBySide = [&](qsizetype k, qsizetype l) {
        return withGap(boxAt(k, 0)).intersects(withGap(boxAt(l, 0)));
    };
    // Every choice of the numbers that stand on their neighbours' rather than on their own bars: the one that
    // raises a number the least, then the fewest pixels in all.
    std::optional<QList<Annotation>> best;
    qreal bestRise = 0;
    qreal bestTotal = 0;
    for (quint32 raised = 0; raised < (quint32(1) << count); ++raised) {
        QList<QRectF> boxes;
        qreal rise = 0;
        qreal total = 0;
        for (qsizetype k = 0; k < count; ++k) {
            qreal foot = footOf(k);
            // A raised number climbs onto an unraised neighbour it would overlap, its foot moving
            // to the top of that neighbour's number; min keeps it from ever moving down. Example:
            // with text 12 tall and bar tops at 50 and 60, raising the first puts its foot at 48
            // (rise 2), while raising the second puts it at 38 (rise 22). Raising both neighbours
            // moves neither.
            if (raised & (quint32(1) << k)) {
                for (const qsizetype l : {k - 1, k + 1})
                    if (l >= 0 && l < count && !(raised & (quint32(1) << l)) && sideBySide(k, l))
                        foot = std::min(foot, footOf(l) - height);
            }
            rise = std::max(rise, footOf(k) - foot);
            total += footOf(k) - foot;
            boxes.append(boxAt(k, foot));
        }
        // Skips a choice that cannot beat the best so far. Ties on both counts keep the earlier
        // mask, so mask 0 (nothing raised) wins whenever it fits.
        if (best && (rise > bestRise || (rise == bestRise && total >= bestTotal)))
            continue;
        bool free = true;
        // A choice fits when each box stays below the contents top, keeps a gap from every other
        // number and overlaps no bar but its own.
        for (qsizetype k = 0; k < count && free; ++k) {
            free = boxes.at(k).top() >= contentsRect().top();
            for (qsizetype l = k + 1; l < count && free; ++l)
                free = !withGap(boxes.at(k)).intersects(withGap(boxes.at(l)));
            for (qsizetype j = 0; j < places.size() && free; ++j)
                free = j == numbers.at(k).bar || !places.at(j).body.intersects(boxes.at(k));
        }
        if (!free)
            continue;
        QList<Annotation> shown;
        for (qsizetype k = 0; k < count; ++k)
            shown.append({m_bars.at(numbers.at(k).bar).annotation, boxes.at(k)});
        best = shown;
        bestRise = rise;
        bestTotal = total;
    }
    return best;
}

// The result is cached per widget size; setBars clears it, so only a resize or new bars recompute
// it.
BarChartWidget::Layout BarChartWidget::layout() const {
    if (m_layout && m_layoutSize == size())
        return *m_layout;
    double tallest = 0;
    for (const Bar& bar : m_bars)
        tallest = std::max(tallest, bar.value);
    const QList<double> tight = StatisticsRules::axisTicks(tallest);
    m_layoutSize = size();
    m_layout = Layout{tight, {}};
    // Without numbers, or with an axis of fewer than two ticks, the tight axis is used with no
    // annotations.
    if (!numbered() || tight.size() < 2)
        return *m_layout;
    // The tightest round axis whose numbers all find a place right above their bars, or where two would touch,
    // one of them on the other's line. Only where the tallest bars leave that no room under the chart's edge does
    // the axis take a higher round top, as long as the bars keep half the height.
    for (QList<double> ticks = tight; tallest / ticks.last() >= 0.5;
         ticks = StatisticsRules::axisTicks(ticks.last() * (1 + 1e-6))) {
        if (std::optional<QList<Annotation>> raised = raisedAnnotations(ticks)) {
            m_layout = Layout{ticks, *raised};
            return *m_layout;
        }
    }
    // Numbers too wide for that (a narrow chart): up to three lines of them.
    for (int lines = 1; lines <= maxNumberLines; ++lines) {
        if (std::optional<QList<Annotation>> stacked = stackedAnnotations(tight, lines)) {
            m_layout = Layout{tight, *stacked};
            return *m_layout;
        }
    }
    // Only a chart too narrow even for that shows every second (third, …) number.
    for (int stride = 1;; ++stride) {
        if (const QList<Annotation> annotations = thinnedAnnotations(tight, stride);
            apart(annotations) || annotations.size() <= 1) {
            m_layout = Layout{tight, annotations};
            return *m_layout;
        }
    }
}

QList<BarChartWidget::Annotation> BarChartWidget::shownAnnotations() const {
    return layout().annotations;
}

QRectF BarChartWidget::bandRect(int band) const {
    const QRectF plot = plotRect();
    const qsizetype count = bands().size();
    if (count == 0 || band < 0 || band >= count)
        return {};
    const qreal width = plot.width() / qreal(count);
    return QRectF(plot.left() + band * width, plot.top(), width, plot.height());
}

// Example: a plot starting at 40 and 280 wide with 7 bands gives bands 40 wide, so x = 125 falls
// in band (125 − 40) / 40 = 2.
int BarChartWidget::bandAt(qreal x) const {
    const QRectF plot = plotRect();
    const qsizetype count = bands().size();
    if (count == 0 || x < plot.left() || x >= plot.right())
        return -1;
    return int((x - plot.left()) / (plot.width() / qreal(count)));
}

// Measured in the Medium weight paintEvent uses for the labels, against band 0's width, since
// every band is equally wide.
int BarChartWidget::labelStride() const {
    const QStringList labels = bands();
    if (labels.isEmpty())
        return 1;
    const QFontMetricsF metrics(axisFont(QFont::Medium));
    QList<double> widths;
    for (const QString& label : labels)
        widths.append(metrics.horizontalAdvance(label));
    return StatisticsRules::axisLabelStride(bandRect(0).width(), widths, textGap);
}

QStringList BarChartWidget::shownLabels() const {
    const QStringList labels = bands();
    QStringList shown;
    const int stride = labelStride();
    for (qsizetype i = 0; i < labels.size(); i += stride)
        shown.append(labels.at(i));
    return shown;
}

QSize BarChartWidget::sizeHint() const {
    return {320, 160};
}

// Outside the plot bandAt gives -1, which selectBand ignores.
void BarChartWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_selectable || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    selectBand(bandAt(event->position().x()));
}

// Only the band's first bar counts: if its key is empty, nothing is emitted even when a later bar
// in the band has a key.
void BarChartWidget::selectBand(int band) {
    const QStringList labels = bands();
    if (band < 0 || band >= labels.size())
        return;
    for (const Bar& bar : m_bars) {
        if (bar.label == labels.at(band)) {
            if (!bar.key.isEmpty())
                Q_EMIT keySelected(bar.key);
            return;
        }
    }
}

// The description is empty while the chart is not selectable, and the event is sent only when the
// text changes. Example: band "Mon" whose first numbered bar shows "1.2" is described as "Mon,
// 1.2".
void BarChartWidget::setFocusBand(int band) {
    m_focusBand = band;
    // Tells assistive technology which band the keyboard is on: its label and the number over its bar.
    QString description;
    const QStringList labels = bands();
    if (m_selectable && band >= 0 && band < labels.size()) {
        description = labels.at(band);
        for (const Bar& bar : m_bars)
            if (bar.label == labels.at(band) && !bar.annotation.isEmpty()) {
                description += QStringLiteral(", ") + bar.annotation;
                break;
            }
    }
    if (description != accessibleDescription()) {
        setAccessibleDescription(description);
        QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
    update();
}

// The arrows stop at the ends rather than wrapping. With no bands, or when the chart is not
// selectable, every key goes to QWidget.
void BarChartWidget::keyPressEvent(QKeyEvent* event) {
    const int count = int(bands().size());
    if (!m_selectable || count == 0)
        return QWidget::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Left:
        setFocusBand(std::max(0, m_focusBand - 1));
        return;
    case Qt::Key_Right:
        setFocusBand(std::min(count - 1, m_focusBand + 1));
        return;
    case Qt::Key_Home:
        setFocusBand(0);
        return;
    case Qt::Key_End:
        setFocusBand(count - 1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        selectBand(m_focusBand);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

// Repaints so that the focus ring appears or disappears.
void BarChartWidget::focusInEvent(QFocusEvent* event) {
    update();
    QWidget::focusInEvent(event);
}

void BarChartWidget::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

void BarChartWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    Painting::fillAndStrokeInside(painter, QRectF(rect()), 10, Theme::color(ColorToken::Surface),
                                  Theme::color(ColorToken::OutlineVariant), 1);
    const QRectF plot = plotRect();
    const QStringList labels = bands();

    // Grid and y labels.
    painter.setFont(axisFont(QFont::Normal));
    const QList<double> values = ticks();
    const QList<qreal> ys = gridLineYs();
    const QList<Annotation> annotations = shownAnnotations();
    for (qsizetype i = 0; i < values.size(); ++i) {
        const qreal y = ys.at(i);
        painter.setPen(QPen(Theme::color(ColorToken::OutlineVariant), 1));
        // A line that would run through a bar's number leaves a gap around it.
        QList<std::pair<qreal, qreal>> gaps;
        for (const Annotation& annotation : annotations)
            if (y >= annotation.box.top() - lineClearance && y <= annotation.box.bottom() + 1)
                gaps.append({annotation.box.left() - lineClearance, annotation.box.right() + lineClearance});
        // Gaps are sorted by start and `from` only moves right, so overlapping gaps merge into one
        // break in the line.
        std::sort(gaps.begin(), gaps.end());
        qreal from = plot.left();
        for (const auto& [gapStart, gapEnd] : gaps) {
            if (gapStart > from)
                painter.drawLine(QPointF(from, y), QPointF(gapStart, y));
            from = std::max(from, gapEnd);
        }
        if (from < plot.right())
            painter.drawLine(QPointF(from, y), QPointF(plot.right(), y));
        painter.setPen(Theme::color(ColorToken::TextTertiary));
        // The tick text sits in a 16-pixel box centred on its line and ends 6 pixels left of the
        // plot, the same 6 that plotRectFor reserves.
        painter.drawText(QRectF(contentsRect().left(), y - 8, plot.left() - 6 - contentsRect().left(), 16),
                         Qt::AlignRight | Qt::AlignVCenter, StatisticsRules::chartNumberText(values.at(i)));
    }

    // Bars side by side within their band, with rounded tops only.
    const QList<BarPlace> places = barPlaces(plot, values);
    for (qsizetype i = 0; i < m_bars.size(); ++i) {
        const QRectF body = places.at(i).body;
        if (body.isEmpty())
            continue;
        // A bar narrower than 12 or shorter than 6 gets a smaller radius so that its corners fit.
        const qreal radius = std::min({barRadius, body.width() / 2, body.height()});
        // The shape reaches one radius below the bar and the clip cuts at the bar's bottom, so
        // only the top corners show rounded. The clip's extra pixel above and at the sides keeps
        // the antialiased edge.
        QPainterPath path = Painting::roundedRect(body.adjusted(0, 0, 0, radius), radius);
        painter.save();
        painter.setClipRect(QRectF(body.left() - 1, body.top() - 1, body.width() + 2, body.height() + 1),
                            Qt::IntersectClip);
        painter.fillPath(path, statisticsColor(StatisticsRules::ColorToken::accent, m_bars.at(i).opacity));
        painter.restore();
    }
    painter.setFont(annotationFont());
    painter.setPen(Theme::color(ColorToken::TextTertiary));
    for (const Annotation& annotation : annotations)
        painter.drawText(annotation.box, Qt::AlignCenter | Qt::TextSingleLine, annotation.text);

    // The ring covers the band and the x label under it, inset by 2 pixels.
    if (m_selectable && Painting::showsFocusRing(this) && m_focusBand < labels.size()) {
        const QRectF band = bandRect(m_focusBand);
        Painting::paintFocusRing(
            painter, QRectF(band.left() + 2, band.top() + 2, band.width() - 4, band.height() + xLabelHeight - 4), 6);
    }

    // X labels, thinned out where they would run into each other (twelve months in Japanese).
    painter.setFont(axisFont(QFont::Medium));
    painter.setPen(Theme::color(ColorToken::TextSecondary));
    // A label may be wider than its band: centred under it, kept under the plot (clear of the axis's figures,
    // whose lowest reaches down beside the first label) and inside the chart, never cut.
    const QFontMetricsF labelMetrics(painter.font());
    const QRectF area(contentsRect());
    const int stride = labelStride();
    for (int i = 0; i < labels.size(); i += stride) {
        // Example: a label 60 wide under a band centred at 50, with the plot starting at 40, would
        // start at 20 and is pushed to 40; a label wider than the whole area is capped to the
        // area's width.
        const qreal width = std::min(labelMetrics.horizontalAdvance(labels.at(i)), area.width());
        const qreal rightmost = area.right() + 1 - width;
        const qreal left =
            std::clamp(bandRect(i).center().x() - width / 2, std::min(plot.left(), rightmost), rightmost);
        painter.drawText(QRectF(left, plot.bottom() + 2, width, xLabelHeight - 2),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, labels.at(i));
    }
}

} // namespace Nerlo

#include "moc_BarChartWidget.cpp"
