/*
 * Paints one month as a grid of rounded day cells, seven to a row, on a card with a weekday header
 * above and a wrapped caption below. setMonth and setFirstDayOfWeek store their inputs and call
 * rebuild. rebuild asks StatisticsRules for the slots, puts the keyboard on the last day that
 * opens, and then notifies layout, painting and assistive technology. cellSize sets every measure:
 * the width fixes the square size, and an optional height limit may shrink it to a floor.
 * cellRect, slotAt, heightForWidth and paintEvent all derive from it, so hit testing lines up with
 * what is painted. Clicks and Return, Enter or Space emit daySelected only for days that open.
 */
#include "MonthHeatmap.h"

#include "StatisticsColors.h"
#include "StatisticsControls.h"
#include "app/interface/widgets/ElidedTextTip.h"
#include "app/interface/widgets/Painting.h"
#include "platform/core/LocalizedBundle.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace Nerlo {

namespace {

// Gap between cells, and also between the header, the grid and the caption.
constexpr qreal spacing = 4;
constexpr qreal headerHeight = 16;
// Base height of one caption line; the wrapped text's pitch scales it.
constexpr qreal captionLineHeight = 16;
// A caption too long for one line takes a second one; nothing here is drawn smaller than 11 px.
constexpr int captionMaxLines = 2;
constexpr qreal cellRadius = 6;
// Applied as the widget's content margins; heightForWidth and cellSize remove it from both sides.
constexpr int inset = 8; // inside the card's frame
// How far the squares shrink for the month to fit the page without scrolling.
constexpr qreal minimumCellScale = 0.7;

} // namespace

// The week starts on the default locale's first day until setFirstDayOfWeek overrides it.
MonthHeatmap::MonthHeatmap(QWidget* parent) : QWidget(parent), m_firstDayOfWeek(QLocale().firstDayOfWeek()) {
    StatisticsAccessibility::install();
    // Tracking lets mouseMoveEvent switch the cursor without a button held down.
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus);
    setContentsMargins(inset, inset, inset, inset);
    setAccessibleName(localizedString(QStringLiteral("statistics.month.heatmap_accessibility")));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(&Theme::shared(), &Theme::themeChanged, this, qOverload<>(&QWidget::update));
    // The full caption shows as a tip only when the pointer is over the caption and the wrapping
    // had to cut it.
    ElidedTextTip::install(this, [this](const QPoint& position) -> std::optional<QString> {
        const QRectF caption = captionRect();
        if (!caption.contains(position) || !captionLines(caption.width()).cut)
            return std::nullopt;
        return this->caption();
    });
}

WrappedText MonthHeatmap::captionLines(qreal width) const {
    // Wraps into at most two lines at the given width.
    return wrapShrinkingText(caption(), NerloFont::micro.font(), width, captionMaxLines, 1.0);
}

QRectF MonthHeatmap::captionRect() const {
    const QRect area = contentsRect();
    const WrappedText lines = captionLines(area.width());
    // At least one line high even when the caption produces no lines; QRect's bottom is inclusive,
    // hence the + 1 that bottom-aligns the caption in the content area.
    const qreal height = lines.pitch(captionLineHeight) * qreal(std::max<qsizetype>(1, lines.lines.size()));
    return {qreal(area.left()), qreal(area.bottom() + 1 - height), qreal(area.width()), height};
}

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

void MonthHeatmap::rebuild() {
    m_slots = StatisticsRules::heatmapSlots(m_todayKey, m_summaries, m_firstKey, m_lastKey, m_todayTotalMl,
                                            m_firstDayOfWeek, m_effectiveGoalMl);
    // The keyboard starts on the latest day that opens: today, or the month's last day in the past.
    int focus = -1;
    // Scans backward from the last slot and stops at the first that opens, so focus lands on the
    // latest day.
    for (int i = int(m_slots.size()) - 1; i >= 0 && focus < 0; --i)
        if (opens(i))
            focus = i;
    // -1 when no slot opens; the arrow keys then do nothing.
    setFocusSlot(focus);
    updateGeometry();
    update();
    // The caption is the accessible value, so a new month announces its new caption.
    QAccessibleValueChangeEvent change(this, caption());
    QAccessible::updateAccessibility(&change);
}

QString MonthHeatmap::caption() const {
    return StatisticsRules::heatmapCaption(m_slots, m_todayKey);
}

void MonthHeatmap::setHeightLimit(std::optional<int> height) {
    // An unchanged limit skips the relayout and repaint.
    if (height == m_heightLimit)
        return;
    m_heightLimit = height;
    updateGeometry();
    update();
}

qreal MonthHeatmap::cellSize(int width) const {
    // Example: a content width of 284 gives (284 - 24) / 7 ≈ 37.1; the square is never under 10.
    const qreal byWidth = std::max<qreal>(10, (width - 6 * spacing) / 7);
    if (!m_heightLimit)
        return byWidth;
    // Rows rounded up: 35 slots give 5 rows, 36 give 6; never fewer than 1.
    const qsizetype rows = std::max<qsizetype>(1, (m_slots.size() + 6) / 7);
    const WrappedText caption = captionLines(width);
    const qreal captionHeight = qreal(std::max<qsizetype>(1, caption.lines.size())) * caption.pitch(captionLineHeight);
    // What is left for the squares: the limit less both insets, the header, the gaps above and
    // below the grid, the gaps between rows, and the caption.
    const qreal room =
        *m_heightLimit - 2 * inset - headerHeight - 2 * spacing - qreal(rows - 1) * spacing - captionHeight;
    const qreal byHeight = std::floor(room / qreal(rows));
    // The lower bound never exceeds byWidth, as std::clamp requires. Example: byWidth 37.1 gives a
    // floor of 26, so byHeight 20 becomes 26 and byHeight 50 becomes 37.1.
    return std::clamp(byHeight, std::min(byWidth, std::max<qreal>(10, byWidth * minimumCellScale)), byWidth);
}

int MonthHeatmap::heightForWidth(int width) const {
    // Unlike cellSize, no one-row minimum here: a month without slots adds no grid height.
    const qsizetype rows = (m_slots.size() + 6) / 7;
    // Cell size and caption wrapping work on the width inside the insets.
    const qreal cell = cellSize(width - 2 * inset);
    const WrappedText caption = captionLines(width - 2 * inset);
    const qsizetype captionRows = std::max<qsizetype>(1, caption.lines.size());
    // Header, a gap, the rows with the gaps between them, a gap, then the caption lines, rounded
    // up to whole pixels.
    return 2 * inset + int(std::ceil(headerHeight + spacing + rows * cell + std::max<qsizetype>(rows - 1, 0) * spacing +
                                     spacing + captionRows * caption.pitch(captionLineHeight)));
}

QSize MonthHeatmap::sizeHint() const {
    return {300, heightForWidth(300)};
}

QRectF MonthHeatmap::cellRect(int slot) const {
    const QRect area = contentsRect();
    const qreal cell = cellSize(area.width());
    const qreal gridWidth = 7 * cell + 6 * spacing;
    // The grid is centred, because a height limit can make it narrower than the content area.
    const qreal left = area.left() + (area.width() - gridWidth) / 2;
    // Slots run row by row, seven to a row; slot 9, for example, is row 1, column 2.
    const int row = slot / 7;
    const int column = slot % 7;
    return QRectF(left + column * (cell + spacing), area.top() + headerHeight + spacing + row * (cell + spacing), cell,
                  cell);
}

// Points in the gaps between cells, or outside the grid, give -1.
int MonthHeatmap::slotAt(const QPointF& point) const {
    for (int i = 0; i < m_slots.size(); ++i)
        if (cellRect(i).contains(point))
            return i;
    return -1;
}

bool MonthHeatmap::event(QEvent* event) {
    // Shows the day's tooltip only over a slot that has a day; passing the cell's rectangle lets
    // the tip hide once the pointer leaves that cell. The event is consumed either way.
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

void MonthHeatmap::mouseMoveEvent(QMouseEvent* event) {
    const int slot = slotAt(event->position());
    // The pointing hand appears only over days that open.
    const bool opens =
        slot >= 0 && m_slots.at(slot).day && StatisticsRules::heatmapCellOpens(*m_slots.at(slot).day, m_todayKey);
    setCursor(opens ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

bool MonthHeatmap::opens(int slot) const {
    // Bounds-checked, so -1 and any index past the end never open.
    return slot >= 0 && slot < m_slots.size() && m_slots.at(slot).day &&
           StatisticsRules::heatmapCellOpens(*m_slots.at(slot).day, m_todayKey);
}

int MonthHeatmap::nextOpening(int slot, int step) const {
    // Example: from slot 10 with step 7 it tries 17, 24 and so on; it returns -1 once it runs off
    // either end.
    for (int i = slot + step; i >= 0 && i < m_slots.size(); i += step)
        if (opens(i))
            return i;
    return -1;
}

void MonthHeatmap::setFocusSlot(int slot) {
    m_focusSlot = slot;
    // The description is the day's tooltip followed by its long date; it is empty when the slot
    // does not open.
    const QString description = opens(slot) ? StatisticsRules::heatmapTooltip(*m_slots.at(slot).day, m_unit) +
                                                  QStringLiteral(", ") +
                                                  QLocale().toString(m_slots.at(slot).day->date, QLocale::LongFormat)
                                            : QString();
    // An accessibility event is sent only when the description actually changes.
    if (description != accessibleDescription()) {
        setAccessibleDescription(description);
        QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
    // Repaints so the focus ring moves to the new slot.
    update();
}

void MonthHeatmap::keyPressEvent(QKeyEvent* event) {
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        step = -1;
        break;
    case Qt::Key_Right:
        step = 1;
        break;
    case Qt::Key_Up:
        step = -7;
        break;
    case Qt::Key_Down:
        step = 7;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Activation is ignored on a slot that does not open; returning without the base handler
        // consumes the key.
        if (opens(m_focusSlot))
            Q_EMIT daySelected(m_slots.at(m_focusSlot).day->dayKey);
        return;
    default:
        return QWidget::keyPressEvent(event);
    }
    // With no day that opens, the arrow keys do nothing.
    if (m_focusSlot < 0)
        return;
    // Up and down stay in the column; days that do not open are stepped over.
    if (const int next = nextOpening(m_focusSlot, step); next >= 0)
        setFocusSlot(next);
}

void MonthHeatmap::focusInEvent(QFocusEvent* event) {
    // Repaints so the focus ring appears when focus arrives; focusOutEvent removes it the same
    // way.
    update();
    QWidget::focusInEvent(event);
}

void MonthHeatmap::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

void MonthHeatmap::mouseReleaseEvent(QMouseEvent* event) {
    // Buttons other than the left one go to the base handler.
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    const int slot = slotAt(event->position());
    // Releases over a gap or over a slot without a day do nothing.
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
    // Each label sits over its column; the column's x position comes from the first grid row's
    // cellRect.
    const QList<QDate> header = StatisticsRules::weekdayHeaderDates(m_todayKey, m_firstDayOfWeek);
    for (int i = 0; i < header.size(); ++i) {
        const QRectF column = cellRect(i);
        const QString text = StatisticsRules::shortWeekdayName(header.at(i));
        // A weekday name wider than its column is elided to fit.
        painter.drawText(QRectF(column.left(), area.top(), column.width(), headerHeight), Qt::AlignCenter,
                         painter.fontMetrics().elidedText(text, Qt::ElideRight, int(column.width())));
    }

    const QFont number = NerloFont::micro.font();
    const Appearance appearance = Theme::shared().appearance();
    for (int i = 0; i < m_slots.size(); ++i) {
        // Slots without a day are left unpainted, as blanks before or after the month's days.
        if (!m_slots.at(i).day)
            continue;
        const StatisticsRules::HeatmapDay& day = *m_slots.at(i).day;
        // The rules choose the fill, the outline and the number colour from the day and today's
        // key.
        const StatisticsRules::HeatmapCellStyle style = StatisticsRules::heatmapCellStyle(day, m_todayKey);
        const QRectF cell = cellRect(i);
        Painting::fillAndStrokeInside(painter, cell, cellRadius, heatmapFillColor(style, appearance),
                                      statisticsColor(style.stroke), style.strokeWidth);
        painter.setFont(number);
        painter.setPen(heatmapNumberColor(style, appearance));
        painter.drawText(cell, Qt::AlignCenter, QString::number(day.date.day()));
        // The ring is drawn only on the focused slot, and only when Painting decides a ring should
        // show.
        if (i == m_focusSlot && Painting::showsFocusRing(this))
            Painting::paintFocusRing(painter, cell, cellRadius);
    }

    // Caption, inside the card like the grid, on a second line before it elides.
    painter.setPen(Theme::color(ColorToken::TextTertiary));
    const QRectF captionArea = captionRect();
    const WrappedText lines = captionLines(captionArea.width());
    // The wrapped text carries its own font, which may be smaller than the micro font it started
    // from.
    painter.setFont(lines.font);
    // Each line is drawn one pitch below the previous one, starting at the caption's top.
    for (qsizetype line = 0; line < lines.lines.size(); ++line)
        painter.drawText(QRectF(captionArea.left(), captionArea.top() + lines.pitch(captionLineHeight) * qreal(line),
                                captionArea.width(), lines.pitch(captionLineHeight)),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, lines.lines.at(line));
}

} // namespace Nerlo

#include "moc_MonthHeatmap.cpp"
