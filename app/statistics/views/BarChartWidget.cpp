#include "BarChartWidget.h"

#include "StatisticsColors.h"
#include "app/interface/formatting/FormatterCache.h"
#include "app/interface/widgets/Painting.h"
#include "app/statistics/model/StatisticsRules.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace Nerlo {

namespace {

constexpr qreal barRadius = 6;
constexpr qreal annotationHeight = 14;
constexpr qreal xLabelHeight = 16;

QFont axisFont(int pixelSize, QFont::Weight weight) {
    QFont font = NerloFont{pixelSize, weight}.font();
    return font;
}

} // namespace

BarChartWidget::BarChartWidget(QWidget* parent) : QWidget(parent) {
    StatisticsAccessibility::install();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setMinimumHeight(100);
    setContentsMargins(8, 8, 8, 8); // inside the card's frame
    connect(&Theme::shared(), &Theme::themeChanged, this, qOverload<>(&QWidget::update));
}

void BarChartWidget::setBars(const QList<Bar>& bars) {
    if (bars == m_bars)
        return;
    m_bars = bars;
    setFocusBand(std::clamp<int>(m_focusBand, 0, std::max<int>(0, int(bands().size()) - 1)));
    update();
}

void BarChartWidget::setSelectable(bool selectable) {
    m_selectable = selectable;
    setCursor(selectable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(selectable ? Qt::TabFocus : Qt::NoFocus);
}

void BarChartWidget::setAxisFontPixelSize(int pixelSize) {
    m_axisPixelSize = pixelSize;
    update();
}

QStringList BarChartWidget::bands() const {
    QStringList labels;
    for (const Bar& bar : m_bars)
        if (!labels.contains(bar.label))
            labels.append(bar.label);
    return labels;
}

QRectF BarChartWidget::plotRect() const {
    const QFontMetricsF metrics(axisFont(m_axisPixelSize, QFont::Normal));
    qreal axisWidth = 0;
    double maxValue = 0;
    for (const Bar& bar : m_bars)
        maxValue = std::max(maxValue, bar.value);
    // The figures read in the interface language, as every other number on the page does.
    const QLocale locale(FormatterCache::shared().languageCode());
    for (const double tick : StatisticsRules::axisTicks(maxValue))
        axisWidth = std::max(axisWidth, metrics.horizontalAdvance(locale.toString(tick, 'f', 0)));
    const QRectF all = QRectF(contentsRect());
    return all.adjusted(axisWidth + 6, annotationHeight, 0, -xLabelHeight);
}

QRectF BarChartWidget::bandRect(int band) const {
    const QRectF plot = plotRect();
    const qsizetype count = bands().size();
    if (count == 0 || band < 0 || band >= count)
        return {};
    const qreal width = plot.width() / qreal(count);
    return QRectF(plot.left() + band * width, plot.top(), width, plot.height());
}

int BarChartWidget::bandAt(qreal x) const {
    const QRectF plot = plotRect();
    const qsizetype count = bands().size();
    if (count == 0 || x < plot.left() || x >= plot.right())
        return -1;
    return int((x - plot.left()) / (plot.width() / qreal(count)));
}

int BarChartWidget::labelStride() const {
    const QStringList labels = bands();
    if (labels.isEmpty())
        return 1;
    const QFontMetricsF metrics(axisFont(m_axisPixelSize, QFont::Medium));
    QList<double> widths;
    for (const QString& label : labels)
        widths.append(metrics.horizontalAdvance(label));
    return StatisticsRules::axisLabelStride(bandRect(0).width(), widths);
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

void BarChartWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_selectable || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    selectBand(bandAt(event->position().x()));
}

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

    double maxValue = 0;
    QHash<QString, int> perBand;
    for (const Bar& bar : m_bars) {
        maxValue = std::max(maxValue, bar.value);
        ++perBand[bar.label];
    }
    const QList<double> ticks = StatisticsRules::axisTicks(maxValue);
    const double top = ticks.size() > 1 ? ticks.last() : 1;
    const auto yOf = [&](double value) { return plot.bottom() - plot.height() * value / top; };

    // Grid and y labels.
    // The figures read in the interface language, as every other number on the page does.
    const QLocale locale(FormatterCache::shared().languageCode());
    painter.setFont(axisFont(m_axisPixelSize, QFont::Normal));
    for (const double tick : ticks) {
        const qreal y = yOf(tick);
        painter.setPen(QPen(Theme::color(ColorToken::OutlineVariant), 1));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(Theme::color(ColorToken::TextTertiary));
        painter.drawText(QRectF(contentsRect().left(), y - 8, plot.left() - 6 - contentsRect().left(), 16),
                         Qt::AlignRight | Qt::AlignVCenter, locale.toString(tick, 'f', 0));
    }

    // Bars side by side within their band, with rounded tops only.
    QHash<QString, int> placed;
    painter.setClipRect(plot.adjusted(0, -annotationHeight, 0, 0));
    for (const Bar& bar : m_bars) {
        const int band = int(labels.indexOf(bar.label));
        const QRectF bandArea = bandRect(band);
        const int count = perBand.value(bar.label);
        const int slot = placed[bar.label]++;
        const qreal share = bandArea.width() * 0.7 / count;
        const qreal width = std::min(share * 0.85, 28.0);
        const qreal centre = bandArea.left() + bandArea.width() * 0.15 + share * (slot + 0.5);
        if (bar.value <= 0)
            continue;
        const QRectF body(centre - width / 2, yOf(bar.value), width, plot.bottom() - yOf(bar.value));
        const qreal radius = std::min({barRadius, width / 2, body.height()});
        QPainterPath path = Painting::roundedRect(body.adjusted(0, 0, 0, radius), radius);
        painter.save();
        painter.setClipRect(QRectF(body.left() - 1, body.top() - 1, body.width() + 2, body.height() + 1),
                            Qt::IntersectClip);
        painter.fillPath(path, statisticsColor(StatisticsRules::ColorToken::accent, bar.opacity));
        painter.restore();
        if (!bar.annotation.isEmpty()) {
            painter.setFont(NerloFont::micro.font());
            painter.setPen(Theme::color(ColorToken::TextTertiary));
            painter.drawText(
                QRectF(centre - share / 2 - 8, body.top() - annotationHeight, share + 16, annotationHeight),
                Qt::AlignHCenter | Qt::AlignBottom, bar.annotation);
        }
    }
    painter.setClipping(false);

    if (m_selectable && hasFocus() && m_focusBand < labels.size()) {
        const QRectF band = bandRect(m_focusBand);
        Painting::paintFocusRing(painter,
                                 QRectF(band.left() + 2, band.top() - annotationHeight + 2, band.width() - 4,
                                        band.height() + annotationHeight + xLabelHeight - 4),
                                 6);
    }

    // X labels, thinned out where they would run into each other (twelve months in Japanese).
    const QFont labelFont = axisFont(m_axisPixelSize, QFont::Medium);
    painter.setFont(labelFont);
    painter.setPen(Theme::color(ColorToken::TextSecondary));
    const int stride = labelStride();
    for (int i = 0; i < labels.size(); i += stride) {
        const QRectF band = bandRect(i);
        painter.drawText(QRectF(band.left(), plot.bottom() + 2, band.width(), xLabelHeight - 2),
                         Qt::AlignHCenter | Qt::AlignTop, labels.at(i));
    }
}

} // namespace Nerlo
