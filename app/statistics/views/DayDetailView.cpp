/*
 * Shows one day's entries: a header with a back button and the day's title, a card with the
 * counted total against the goal, and the entry rows above an add button. setContent stores the
 * day and refreshes the title and card, and it rebuilds the rows only when the entries or the unit
 * changed. fitListToPage measures everything else in the column and caps each row and the list to
 * the height that is left. It runs after every rebuild, on every resize, and when setContent keeps
 * the rows. A language change redraws every text and rebuilds the rows.
 */
#include "DayDetailView.h"

#include "AddEntryButton.h"
#include "StatisticsColors.h"
#include "StatisticsControls.h"
#include "app/interface/formatting/Formatting.h"
#include "app/interface/widgets/Icons.h"
#include "app/interface/widgets/Painting.h"
#include "app/interface/widgets/PlainButton.h"
#include "app/today/views/TodayTimelineView.h"
#include "app/today/views/WholeRowList.h"
#include "platform/core/LocalizedBundle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace Nerlo {

namespace {

// Inset on every side of the summary card; verdictOnItsOwnLine subtracts it twice from the width.
constexpr int cardPadding = 12;
// Under the add button when the entries fill the page, as under the tabs.
constexpr int bottomPadding = 16;
// Passed to the list and subtracted twice from the room each row may take, once for each side.
constexpr int listPadding = 2;

// Sums each entry's adjusted amount; an empty list gives 0, so isGoalHit is false for it whatever
// the goal.
double countedTotal(const QList<HydrationLog>& logs) {
    double total = 0;
    for (const HydrationLog& log : logs)
        total += log.adjustedMl;
    return total;
}

// Looked up on every call, so a language change takes effect at the next paint or measure without
// caching.
QString goalHitText() {
    return localizedString(QStringLiteral("statistics.day.goal_hit"));
}

} // namespace

// Fixed vertical policy: the height comes only from heightForWidth, and the card repaints when the
// theme changes.
DaySummaryCard::DaySummaryCard(QWidget* parent) : QWidget(parent) {
    StatisticsAccessibility::install();
    setObjectName(QStringLiteral("statistics.day.summary"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(&Theme::shared(), &Theme::themeChanged, this, qOverload<>(&QWidget::update));
}

// updateGeometry is needed because a longer or shorter text can move the verdict onto its own line
// or back, which changes the height.
void DaySummaryCard::setContent(const QString& totalText, bool goalHit) {
    m_totalText = totalText;
    m_goalHit = goalHit;
    updateAccessibleName();
    updateGeometry();
    update();
}

void DaySummaryCard::updateAccessibleName() {
    // Assistive technology hears the verdict after the total only while the goal is hit.
    setAccessibleName(m_goalHit ? m_totalText + QStringLiteral(", ") + goalHitText() : m_totalText);
}

namespace {

constexpr int markGap = 8;
constexpr int lineGap = 4;

// The taller of the two fonts, so either line fits whichever font it is drawn in.
int lineHeight() {
    return std::max(QFontMetrics(NerloFont::bodyStrong.font()).height(),
                    QFontMetrics(NerloFont::caption.font()).height());
}

// A 12 px icon, a 4 px gap, then the caption text; paintEvent draws the text from left + 16 to
// match.
qreal markWidth() {
    return 12 + 4 + QFontMetricsF(NerloFont::caption.font()).horizontalAdvance(goalHitText());
}

} // namespace

// Example: width 300 leaves 276 inside the padding; a total 200 wide plus the 8 gap plus a mark 80
// wide is 288, which is more than 276, so the verdict goes to a second line.
bool DaySummaryCard::verdictOnItsOwnLine(int width) const {
    if (!m_goalHit)
        return false;
    const qreal totalWidth = QFontMetricsF(NerloFont::bodyStrong.font()).horizontalAdvance(m_totalText);
    return totalWidth + markGap + markWidth() > width - 2 * cardPadding;
}

bool DaySummaryCard::hasHeightForWidth() const {
    return true;
}

int DaySummaryCard::heightForWidth(int width) const {
    // With a line height of 20: one line gives 20 + 24 = 44; two lines give 40 + 4 + 24 = 68.
    const int lines = verdictOnItsOwnLine(width) ? 2 : 1;
    return lines * lineHeight() + (lines - 1) * lineGap + 2 * cardPadding;
}

QSize DaySummaryCard::sizeHint() const {
    // Before the card has a width, 288 stands in for it so the hint still accounts for a verdict
    // that might wrap.
    return {288, heightForWidth(width() > 0 ? width() : 288)};
}

QSize DaySummaryCard::minimumSizeHint() const {
    // A minimum width of 0 lets the layout narrow the card; the total is drawn to fit the space it
    // gets.
    return {0, sizeHint().height()};
}

void DaySummaryCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Rounded card with radius 10, painted inside the widget's rectangle.
    Painting::fillAndStrokeInside(painter, QRectF(rect()), 10, Theme::color(ColorToken::Surface),
                                  Theme::color(ColorToken::OutlineVariant), 1);
    QRectF content = QRectF(rect()).adjusted(cardPadding, cardPadding, -cardPadding, -cardPadding);
    if (m_goalHit) {
        // Beside the total while both fit; under it, whole, where a language's verdict is longer.
        const bool ownLine = verdictOnItsOwnLine(width());
        QRectF line = content;
        if (ownLine) {
            // The verdict takes the bottom line and the total keeps only the top line.
            line.setTop(content.bottom() - lineHeight());
            content.setBottom(content.top() + lineHeight());
        }
        const QFont font = NerloFont::caption.font();
        const QString text = goalHitText();
        // Beside the total, the mark is right-aligned; on its own line, it starts at the left
        // edge.
        const qreal left = ownLine ? line.left() : line.right() - markWidth();
        const QColor success = Theme::color(ColorToken::Success);
        Icons::paint(painter, QStringLiteral("checkmark.circle.fill"), QRectF(left, line.center().y() - 6, 12, 12),
                     success);
        painter.setFont(font);
        painter.setPen(success);
        // One extra pixel of width keeps rounding from clipping the last glyph.
        painter.drawText(QRectF(left + 16, line.top(), markWidth() - 16 + 1, line.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
        // The total stops markGap short of the mark, so the two never overlap.
        if (!ownLine)
            content.setRight(left - markGap);
    }
    painter.setPen(Theme::color(ColorToken::TextPrimary));
    drawShrinkingText(painter, content, m_totalText, NerloFont::bodyStrong.font(), 1.0,
                      Qt::AlignLeft | Qt::AlignVCenter);
}

void DaySummaryCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new width may change the line count, so the layout is asked to query heightForWidth again.
    updateGeometry();
}

void DaySummaryCard::changeEvent(QEvent* event) {
    // The verdict text changes with the language, and so do its width and possibly the line count.
    if (event->type() == QEvent::LanguageChange) {
        updateAccessibleName();
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}

// Column order: header, card, then the entries layout (its list or empty state at index 0, the add
// button after it), then a stretch.
DayDetailView::DayDetailView(QWidget* parent)
    : QWidget(parent), m_back(makeStatisticsBackButton(QStringLiteral("statistics.day.back"))),
      m_title(new ShrinkingLabel(NerloFont::sectionTitle, ColorToken::TextPrimary, 0.8)), m_card(new DaySummaryCard),
      m_entries(new QVBoxLayout), m_add(new AddEntryButton) {
    setObjectName(QStringLiteral("statistics.day.root"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* header = new QWidget;
    // The header keeps a fixed height of 36, which fitListToPage reads back through its size hint.
    header->setFixedHeight(36);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 8, 16, 0);
    headerRow->setSpacing(8);
    headerRow->addWidget(m_back);
    headerRow->addWidget(m_title, 1);
    headerRow->addSpacing(8);
    column->addWidget(header);

    auto* cardRow = new QHBoxLayout;
    cardRow->setContentsMargins(16, 0, 16, 0);
    cardRow->addWidget(m_card);
    column->addLayout(cardRow);

    m_entries->setContentsMargins(16, 0, 16, 0);
    m_entries->setSpacing(8);
    m_entries->addWidget(m_add);
    column->addLayout(m_entries);
    // The stretch keeps short content at the top; fitListToPage skips it because it is a spacer.
    column->addStretch(1);

    connect(m_back, &QAbstractButton::clicked, this, &DayDetailView::backRequested);
    connect(m_add, &QAbstractButton::clicked, this, &DayDetailView::addRequested);
    // m_logs is still empty here, so the view starts out showing the empty state.
    rebuildEntries();
}

QString DayDetailView::totalText(const QList<HydrationLog>& logs, double goalMl, UnitSystem unit) {
    // Example: entries counting 1750 with a goal of 2000 give the two formatted amounts joined by
    // " / "; a goal of 0 or below leaves only the total.
    QString text = formatAmount(countedTotal(logs), unit);
    if (goalMl > 0)
        text += QStringLiteral(" / ") + formatAmount(goalMl, unit);
    return text;
}

bool DayDetailView::isGoalHit(const QList<HydrationLog>& logs, double goalMl) {
    // Reaching the goal exactly counts as hit; a day without a goal is never hit.
    return goalMl > 0 && countedTotal(logs) >= goalMl;
}

QString DayDetailView::title() const {
    return m_title->text();
}

void DayDetailView::setContent(const QString& dayKey, const QList<HydrationLog>& logs, double goalMl, UnitSystem unit) {
    // Compared before the fields are overwritten; rows must already exist, so the first call
    // always builds. The goal and the day key are not part of the check, so a change in only those
    // keeps the current rows.
    const bool sameEntries = logs == m_logs && unit == m_unit && m_entriesContent;
    m_dayKey = dayKey;
    m_logs = logs;
    m_goalMl = goalMl;
    m_unit = unit;
    m_title->setText(formatDayTitle(dayKey));
    // The card is refreshed every time, since the goal may have changed even when the rows stay.
    m_card->setContent(totalText(logs, goalMl, unit), isGoalHit(logs, goalMl));
    // Rebuilding the rows would drop the keyboard focus from the row the user is on.
    if (!sameEntries)
        rebuildEntries();
    else
        fitListToPage();
}

void DayDetailView::rebuildEntries() {
    if (m_entriesContent) {
        // Later: the row being clicked may be among them.
        m_entriesContent->hide();
        // Unparenting takes the old content out of the layout at once, while its deletion waits
        // for the event loop.
        m_entriesContent->setParent(nullptr);
        m_entriesContent->deleteLater();
    }
    // With m_list null, fitListToPage does nothing while the empty state is shown.
    m_rows.clear();
    m_list = nullptr;

    if (m_logs.isEmpty()) {
        auto* empty = new QWidget;
        auto* padding = new QVBoxLayout(empty);
        padding->setContentsMargins(0, 12, 0, 12);
        auto* text = new ShrinkingLabel(NerloFont::caption, ColorToken::TextTertiary, 1.0);
        text->setObjectName(QStringLiteral("statistics.day.empty"));
        text->setAlignment(Qt::AlignCenter);
        text->setText(localizedString(QStringLiteral("statistics.day.empty")));
        padding->addWidget(text);
        m_entriesContent = empty;
        // Inserted at index 0, so the add button stays below it.
        m_entries->insertWidget(0, empty);
        return;
    }

    QList<QWidget*> rows;
    for (const HydrationLog& log : m_logs) {
        // The log is captured by value, so the signal carries the entry as it was when the row was
        // built.
        auto* row = new TodayTimelineRow(log, m_unit, [this, log] { Q_EMIT entrySelected(log); });
        // The page has the height for a long name's every line.
        row->setWholeName(true);
        rows.append(row);
        m_rows.append(row);
    }
    m_list = new WholeRowList(4, listPadding);
    m_list->setObjectName(QStringLiteral("statistics.day.list"));
    m_list->setRows(rows, QWIDGETSIZE_MAX);
    m_entriesContent = m_list;
    m_entries->insertWidget(0, m_entriesContent);
    // The new rows have not been capped yet, so they are fitted to the page at once.
    fitListToPage();
}

void DayDetailView::fitListToPage() {
    if (!m_list)
        return;
    // What the page holds besides the list, item by item: the layout may not have heard yet of a new card or
    // a new width, and a row of its own keeps the height it measured for the card's last text (a verdict that has
    // since taken a line of its own) until it is told to measure again.
    auto* column = static_cast<QVBoxLayout*>(layout());
    // The space reserved under the add button counts as part of what the page holds besides the
    // list.
    int others = bottomPadding;
    int shown = 0;
    for (int i = 0; i < column->count(); ++i) {
        QLayoutItem* item = column->itemAt(i);
        if (item->spacerItem())
            continue;
        // Drops any cached measurement, so the heights below reflect the card's current text and
        // the current width.
        item->invalidate();
        // Of the entries layout, only the add button and its gap count, because the list is the
        // thing being sized.
        if (item->layout() == m_entries)
            others += m_entries->spacing() + m_add->sizeHint().height();
        else
            others += item->hasHeightForWidth() ? item->heightForWidth(width()) : item->sizeHint().height();
        ++shown;
    }
    // Gaps between counted items; for example, 3 items with spacing 12 add 24.
    others += column->spacing() * std::max(0, shown - 1);
    // A name as long as a name may be takes more lines than the page is high: its row keeps to the page, the
    // name cut where it has to be, and the list stays within the page, however short, with one row whole.
    const int room = height() - others;
    int tallest = 0;
    for (TodayTimelineRow* row : std::as_const(m_rows)) {
        row->setHeightLimit(room - 2 * listPadding);
        tallest = std::max(tallest, row->sizeHint().height());
    }
    // Example: room 100 and a tallest row of 150 give a limit of 154, enough for that one row and
    // its padding; room 300 gives 300.
    m_list->setHeightLimit(std::max(tallest + 2 * listPadding, room));
}

void DayDetailView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitListToPage();
}

void DayDetailView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        m_title->setText(formatDayTitle(m_dayKey));
        m_card->setContent(totalText(m_logs, m_goalMl, m_unit), isGoalHit(m_logs, m_goalMl));
        // The back button's accessible name is set again here because the button keeps it as a
        // string.
        m_back->setAccessibleName(localizedString(QStringLiteral("statistics.back")));
        // The rows are made again so they are built under the new language.
        rebuildEntries();
    }
    QWidget::changeEvent(event);
}

} // namespace Nerlo

#include "moc_DayDetailView.cpp"
