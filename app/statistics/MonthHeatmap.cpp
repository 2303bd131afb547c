/*
 * Draws one month as a seven-column grid of rounded day cells on a card, with a weekday header
 * above and a goal-day caption below. setMonth and setFirstDayOfWeek store their inputs and call
 * rebuild, which asks StatisticsRules for the slots. Painting, hit-testing, tooltips and the
 * caption all read those slots, and cellRect is the one place that turns a slot index into a
 * position. A left click on today or an earlier day emits daySelected with that day's key. The
 * widget's height follows its width, so the cells stay square.
 */
#include "MonthHeatmap.h"

#include "StatisticsColors.h"
#include "app/interface/Painting.h"
#include "platform/LocalizedBundle.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace Nerlo {

namespace {

// Gap in pixels between columns, between rows, and between the grid and its header and caption.
constexpr qreal spacing = 4;
constexpr qreal headerHeight = 16;
constexpr qreal captionHeight = 16;
constexpr qreal cellRadius = 6;
// The same inset is applied on all four sides as contents margins, so contentsRect() is the grid
// area.
constexpr int inset = 8; // inside the card's frame

} // namespace

// The locale's first weekday is the starting column until setFirstDayOfWeek replaces it. Mouse
// tracking lets mouseMoveEvent update the cursor while no button is held.
MonthHeatmap::MonthHeatmap(QWidget* parent) : QWidget(parent), m_firstDayOfWeek(QLocale().firstDayOfWeek()) {
    setMouseTracking(true);
    setContentsMargins(inset, inset, inset, inset);
    setAccessibleName(localizedString(QStringLiteral("statistics.month.heatmap_accessibility")));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Height-for-width lets a layout ask heightForWidth, since the number of rows times the cell
    // size sets the height.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(&Theme::shared(), &Theme::themeChanged, this, qOverload<>(&QWidget::update));
}

// Every argument is stored before rebuild runs, because rebuild reads only the stored members.
void MonthHeatmap::setMonth(const QString& todayKey, const QList<DailySummary>& summaries, const QString& firstKey,
                            const QString& lastKey, double todayTotalMl, double effectiveGoalMl, UnitSystem unit) {
    m_todayKey = todayKey;
    m_summaries = summaries;
    m_firstKey = firstKey;
    m_lastKey = lastKey;
    m_todayTotalMl = todayTotalMl;
    m_effectiveGoalMl = effectiveGoalMl;
    m_unit = unit;
    rebuild();
}

void MonthHeatmap::setFirstDayOfWeek(Qt::DayOfWeek day) {
    m_firstDayOfWeek = day;
    rebuild();
}

// A month can need five or six rows, so updateGeometry asks the layout for a new height. The
// accessibility event then carries the new caption as the element's value.
void MonthHeatmap::rebuild() {
    m_slots = StatisticsRules::heatmapSlots(m_todayKey, m_summaries, m_firstKey, m_lastKey, m_todayTotalMl,
                                            m_firstDayOfWeek, m_effectiveGoalMl);
    updateGeometry();
    update();
    QAccessibleValueChangeEvent change(this, caption());
    QAccessible::updateAccessibility(&change);
}

QString MonthHeatmap::caption() const {
    return StatisticsRules::heatmapCaption(m_slots, m_todayKey);
}

// Seven cells share the width with six gaps between them, and a cell is never smaller than 10. For
// example, a width of 284 gives (284 − 24) / 7 ≈ 37.1.
qreal MonthHeatmap::cellSize(int width) const {
    return std::max<qreal>(10, (width - 6 * spacing) / 7);
}

// Row count is the slot count rounded up to whole weeks, for example 35 slots make 5 rows. At a
// width of 300 the cells are about 37.1, so the height is 16 + 4 + 185.7 + 16 + 4 + 16 = 241.7,
// rounded up to 242, plus 16 for the insets, giving 258.
int MonthHeatmap::heightForWidth(int width) const {
    const qsizetype rows = (m_slots.size() + 6) / 7;
    const qreal cell = cellSize(width - 2 * inset);
    return 2 * inset + int(std::ceil(headerHeight + spacing + rows * cell + std::max<qsizetype>(rows - 1, 0) * spacing +
                                     spacing + captionHeight));
}

QSize MonthHeatmap::sizeHint() const {
    return {300, heightForWidth(300)};
}

// The grid is centred in the contents rect. The offset is non-zero only when the 10-pixel minimum
// makes the grid wider than the area. Rows start below the header and one gap.
QRectF MonthHeatmap::cellRect(int slot) const {
    const QRect area = contentsRect();
    const qreal cell = cellSize(area.width());
    const qreal gridWidth = 7 * cell + 6 * spacing;
    const qreal left = area.left() + (area.width() - gridWidth) / 2;
    const int row = slot / 7;
    const int column = slot % 7;
    return QRectF(left + column * (cell + spacing), area.top() + headerHeight + spacing + row * (cell + spacing), cell,
                  cell);
}

// Returns the first cell containing the point, or −1 for a gap, the header, the caption or outside
// the grid.
int MonthHeatmap::slotAt(const QPointF& point) const {
    for (int i = 0; i < m_slots.size(); ++i)
        if (cellRect(i).contains(point))
            return i;
    return -1;
}

// Day cells get a tooltip with the amount and goal. Blank lead and trail cells hide any tooltip.
// Returning true keeps QWidget from handling the event again. Passing the cell rect keeps the text
// up while the pointer stays in that cell.
bool MonthHeatmap::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int slot = slotAt(help->pos());
        if (slot >= 0 && m_slots.at(slot).day)
            QToolTip::showText(help->globalPos(), StatisticsRules::heatmapTooltip(*m_slots.at(slot).day, m_unit), this,
                               cellRect(slot).toAlignedRect());
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

// The pointing hand appears only over cells that would open on release, which means today and
// earlier days.
void MonthHeatmap::mouseMoveEvent(QMouseEvent* event) {
    const int slot = slotAt(event->position());
    const bool opens =
        slot >= 0 && m_slots.at(slot).day && StatisticsRules::heatmapCellOpens(*m_slots.at(slot).day, m_todayKey);
    setCursor(opens ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

// Only the left button selects a day. Any other button goes to QWidget, and releases over blank
// cells or gaps do nothing.
void MonthHeatmap::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    const int slot = slotAt(event->position());
    if (slot < 0 || !m_slots.at(slot).day)
        return;
    const StatisticsRules::HeatmapDay& day = *m_slots.at(slot).day;
    if (StatisticsRules::heatmapCellOpens(day, m_todayKey))
        Q_EMIT daySelected(day.dayKey);
}

void MonthHeatmap::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    Painting::fillAndStrokeInside(painter, QRectF(rect()), 10, Theme::color(ColorToken::Surface),
                                  Theme::color(ColorToken::OutlineVariant), 1);
    const QRect area = contentsRect();

    // Weekday header, one label per column.
    painter.setFont(NerloFont::micro.font());
    painter.setPen(Theme::color(ColorToken::TextTertiary));
    // The header dates come from the week that holds today, and only their weekday names are used.
    // cellRect(i) for i from 0 to 6 gives each column's position in the first row.
    const QList<QDate> header = StatisticsRules::weekdayHeaderDates(m_todayKey, m_firstDayOfWeek);
    for (int i = 0; i < header.size(); ++i) {
        const QRectF column = cellRect(i);
        const QString text = StatisticsRules::shortWeekdayName(header.at(i));
        painter.drawText(QRectF(column.left(), area.top(), column.width(), headerHeight), Qt::AlignCenter,
                         painter.fontMetrics().elidedText(text, Qt::ElideRight, int(column.width())));
    }

    // The digit font is 40% of the cell height, clamped to 8–10 pixels. For example, a 37-pixel
    // cell gives 14, which is clamped to 10.
    QFont number = NerloFont{10, QFont::Medium}.font();
    for (int i = 0; i < m_slots.size(); ++i) {
        if (!m_slots.at(i).day)
            continue;
        const StatisticsRules::HeatmapDay& day = *m_slots.at(i).day;
        const StatisticsRules::HeatmapCellStyle style = StatisticsRules::heatmapCellStyle(day, m_todayKey);
        const QRectF cell = cellRect(i);
        Painting::fillAndStrokeInside(painter, cell, cellRadius, statisticsColor(style.fill, style.fillOpacity),
                                      statisticsColor(style.stroke), style.strokeWidth);
        number.setPixelSize(std::clamp(int(cell.height() * 0.4), 8, 10));
        painter.setFont(number);
        painter.setPen(statisticsColor(style.number));
        painter.drawText(cell, Qt::AlignCenter, QString::number(day.date.day()));
    }

    // Caption, shrinking to 0.8 of its size before it elides.
    QFont captionFont = NerloFont::micro.font();
    const QString text = caption();
    const qreal fullWidth = QFontMetricsF(captionFont).horizontalAdvance(text);
    // The caption shrinks in proportion to how far it overflows, but not below 0.8 of its pixel
    // size; any text still too wide is elided. Its rect spans the full widget width at the bottom,
    // outside the insets.
    if (fullWidth > width() && fullWidth > 0)
        captionFont.setPixelSize(
            std::max(int(captionFont.pixelSize() * 0.8), int(captionFont.pixelSize() * width() / fullWidth)));
    painter.setFont(captionFont);
    painter.setPen(Theme::color(ColorToken::TextTertiary));
    const QRectF captionRect(0, height() - captionHeight, width(), captionHeight);
    painter.drawText(captionRect, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, width()));
}

} // namespace Nerlo
