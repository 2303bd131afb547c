/*
 * Builds the Week, Month and Year tabs of the statistics page over one StatisticsViewModel. Each
 * tab lays its pager, cards, chart or heat map in a padded vertical stack and rebuilds all its
 * texts and data in render(). The constructor calls render() once, and the tab connects it to the
 * model's refreshed signal; Month and Year also connect it to todayLogsChanged. Week and Year swap
 * an empty state with their figures, while Month always shows its items and limits the heat map's
 * height to the page. itemEnds() gives the widgets that close each item, in order from the top.
 */
#include "StatisticsTabs.h"

#include "BarChartWidget.h"
#include "MonthHeatmap.h"
#include "StatisticsControls.h"
#include "app/interface/formatting/Formatting.h"
#include "app/interface/widgets/EmptyStateView.h"
#include "app/records/core/DayKey.h"
#include "app/statistics/model/StatisticsRules.h"
#include "app/statistics/model/StatisticsViewModel.h"
#include "platform/core/LocalizedBundle.h"

#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace Nerlo {

using namespace StatisticsRules;

namespace {

// The layout is installed on `tab`, with 16 pixels at the sides and below, none above, and 12
// between items.
QVBoxLayout* tabStack(QWidget* tab) {
    auto* stack = new QVBoxLayout(tab);
    stack->setContentsMargins(16, 0, 16, 16);
    stack->setSpacing(12);
    return stack;
}

// A chart under its title, on the card frame.
QWidget* chartCard(const QString& titleKey, BarChartWidget* chart, int height) {
    // The card and its parts start parentless and are reparented once the card is added to a
    // layout of a widget.
    auto* card = new QWidget;
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* title = new QLabel(localizedString(titleKey));
    title->setFont(NerloFont::body.font());
    // A long title takes a second line rather than being cut at the card's edge.
    title->setWordWrap(true);
    column->addWidget(title);
    // The chart gets 16 pixels on top of the requested height, so the week's 160 becomes a fixed
    // 176.
    chart->setFixedHeight(height + 16);
    column->addWidget(chart);
    return card;
}

// The empty state or the figures, one at a time: the tab is only as tall as what it shows, so an empty week
// fits the page without scrolling.
void showEither(QWidget* empty, QWidget* content, bool isEmpty) {
    empty->setVisible(isEmpty);
    content->setVisible(!isEmpty);
}

// The count is passed to the key's lookup and then filled into the integer placeholders of the
// text found.
QString countCaption(const QString& key, qint64 count) {
    return fillIntegers(localizedString(key, count), {count});
}

} // namespace

// The cards and the chart are made parentless here and get their parent as the layouts below take
// them. m_empty is made in the body.
WeekTab::WeekTab(StatisticsViewModel& model, UnitSystem unit, QWidget* parent)
    : QWidget(parent), m_model(model), m_unit(unit), m_content(new QWidget),
      m_average(new StatCard(QStringLiteral("statistics.metric.daily_average"))),
      m_goalHits(new StatCard(QStringLiteral("statistics.metric.goal_hit_rate"))),
      m_streak(new StatCard(QStringLiteral("statistics.metric.streak"))), m_chart(new BarChartWidget),
      m_best(new StatCard(QStringLiteral("statistics.metric.best_day"))),
      m_worst(new StatCard(QStringLiteral("statistics.metric.worst_day"))) {
    m_empty = new EmptyStateView({QStringLiteral("calendar.badge.exclamationmark"),
                                  QStringLiteral("statistics.week.empty.title"),
                                  QStringLiteral("empty.week.not_enough_data"),
                                  std::nullopt,
                                  {},
                                  false});
    QVBoxLayout* stack = tabStack(this);
    stack->addWidget(m_empty);
    stack->addWidget(m_content);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // The goal-hit caption never changes, so it is set once here. render() sets only this card's
    // value.
    m_goalHits->setCaption(localizedString(QStringLiteral("statistics.week.goal_hit_caption")));
    m_figures = new StatCardRow({m_average, m_goalHits, m_streak});
    column->addWidget(m_figures);
    m_chart->setAccessibleName(localizedString(QStringLiteral("statistics.week.chart_accessibility")));
    // Clicking a bar emits keySelected with the row's day key, and that signal is relayed as
    // daySelected.
    m_chart->setSelectable(true);
    column->addWidget(chartCard(QStringLiteral("statistics.week.chart_title"), m_chart, 160));
    m_best->setAccent(Nerlo::ColorToken::Success);
    m_extremes = new StatCardRow({m_best, m_worst});
    column->addWidget(m_extremes);
    // The stretch keeps the items packed at the top when the tab is taller than they need.
    column->addStretch(1);
    connect(m_chart, &BarChartWidget::keySelected, this, &WeekTab::daySelected);
    connect(&m_model, &StatisticsViewModel::refreshed, this, &WeekTab::render);
    render();
}

QList<QWidget*> WeekTab::itemEnds() const {
    // A chart ends its card, under the card's title.
    return {m_empty, m_figures, m_chart, m_extremes};
}

void WeekTab::render() {
    const QList<DailySummary> week = m_model.lastSevenDaysSummaries();
    // The figures are filled even while hidden, so they are current as soon as the week has data.
    showEither(m_empty, m_content, week.isEmpty());
    const WeekAggregate aggregate(week);
    m_average->setValue(formatAmount(aggregate.averageMl, m_unit));
    m_goalHits->setValue(weekGoalHitText(aggregate));
    // The days counted as the Today tab counts them, with their unit.
    m_streak->setValue(
        m_model.currentStreak() >= 1 ? QStringLiteral("\U0001F525 ") + streakText(m_model.currentStreak()) : QString());
    // This is set after the value, so the name holds the title and the streak text and leaves out
    // the flame character.
    m_streak->setAccessibleName(
        localizedString(QStringLiteral("statistics.metric.streak")) +
        (m_model.currentStreak() >= 1 ? QStringLiteral(", ") + streakText(m_model.currentStreak()) : QString()));
    QList<BarChartWidget::Bar> bars;
    // If the model's today key does not parse, the system's current date is used instead.
    const QDate today = DayKey::parse(m_model.todayKey()).value_or(QDate::currentDate());
    for (const WeekBarRow& row : weekBarRows(week, today))
        bars.append({row.weekdayLabel, row.dayKey, row.totalMl, row.opacity, weekBarAnnotation(row.totalMl)});
    m_chart->setBars(bars);
    // A missing best or worst day passes an empty amount to metricVolumeText and the same empty
    // day to weekDayCaption.
    const auto extreme = [&](StatCard* card, const std::optional<DailySummary>& day) {
        card->setValue(metricVolumeText(day ? std::optional<double>(day->totalMl) : std::nullopt, m_unit));
        card->setCaption(weekDayCaption(day));
    };
    extreme(m_best, aggregate.bestDay);
    extreme(m_worst, aggregate.worstDay);
}

// Unlike the week, there is no empty state here: the pager, the average card and the heat map are
// always shown.
MonthTab::MonthTab(StatisticsViewModel& model, UnitSystem unit, QWidget* parent)
    : QWidget(parent), m_model(model), m_unit(unit), m_pager(new PeriodPager),
      m_average(new StatCard(QStringLiteral("statistics.metric.daily_average"))), m_heatmap(new MonthHeatmap) {
    QVBoxLayout* stack = tabStack(this);
    stack->addWidget(m_pager);
    stack->addWidget(m_average);
    stack->addWidget(m_heatmap);
    stack->addStretch(1);
    connect(m_pager, &PeriodPager::back, this, [this] { m_model.showEarlierMonth(); });
    connect(m_pager, &PeriodPager::forward, this, [this] { m_model.showLaterMonth(); });
    connect(m_heatmap, &MonthHeatmap::daySelected, this, &MonthTab::daySelected);
    connect(&m_model, &StatisticsViewModel::refreshed, this, &MonthTab::render);
    // todayLogsChanged also renders, because the heat map takes today's running total from the
    // model.
    connect(&m_model, &StatisticsViewModel::todayLogsChanged, this, &MonthTab::render);
    render();
}

// The event filter follows the tab. It is removed from the old parent before the tab is reparented
// and installed on the new one afterwards, so resizes of whatever holds the tab refit the heat
// map.
bool MonthTab::event(QEvent* event) {
    // The page it is shown in: in the statistics page, the scroll area's viewport.
    if (event->type() == QEvent::ParentAboutToChange && parentWidget())
        parentWidget()->removeEventFilter(this);
    if (event->type() == QEvent::ParentChange && parentWidget()) {
        parentWidget()->installEventFilter(this);
        fitHeatmapToPage();
    }
    return QWidget::event(event);
}

// Only resizes of the current parent are acted on, and every event still goes on to the base
// filter.
bool MonthTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        fitHeatmapToPage();
    return QWidget::eventFilter(watched, event);
}

// A month fits the page without scrolling, whatever its number of weeks and the height of its language's
// lines: the squares give up what the page lacks, within bounds.
void MonthTab::fitHeatmapToPage() {
    if (!parentWidget())
        return;
    // For example, a parent 400 wide and 600 tall whose layout needs 700, with the heat map taking
    // 450 at 368 wide, leaves others = 250 and a limit of 350.
    const int width = parentWidget()->width();
    const QMargins margins = layout()->contentsMargins();
    // What the tab needs besides the heat map, as its layout measures it.
    const int others =
        layout()->totalHeightForWidth(width) - m_heatmap->heightForWidth(width - margins.left() - margins.right());
    // If the other items alone are taller than the page, the limit is zero or negative.
    m_heatmap->setHeightLimit(parentWidget()->height() - others);
}

QList<QWidget*> MonthTab::itemEnds() const {
    return {m_pager, m_average, m_heatmap};
}

// Today's goal is kept by the tab rather than the model and goes to the heat map, so changing it
// renders again.
void MonthTab::setTodayGoalMl(double goalMl) {
    m_todayGoalMl = goalMl;
    render();
}

void MonthTab::render() {
    const QDate monthStart = m_model.displayedMonthStart();
    m_pager->setTitle(monthTitle(monthStart));
    m_pager->setCanGoBack(m_model.hasEarlierMonth());
    // Forward stays enabled only while monthOffset is positive; at zero it is disabled.
    m_pager->setCanGoForward(m_model.monthOffset() > 0);
    const double average = m_model.monthDailyAverageMl();
    // A zero or negative average shows "-" and removes the caption instead of showing an amount.
    m_average->setValue(average > 0 ? formatAmount(average, m_unit) : QStringLiteral("-"));
    m_average->setCaption(average > 0 ? std::optional<QString>(
                                            localizedString(QStringLiteral("statistics.month.rolling_average_caption")))
                                      : std::nullopt);
    // The first and last day keys of the displayed month set the span the heat map covers.
    const auto [firstKey, lastKey] = monthKeyRange(monthStart);
    m_heatmap->setMonth(m_model.todayKey(), m_model.monthSummaries(), firstKey, lastKey, m_model.todayTotalMl(),
                        m_todayGoalMl, m_unit);
    // A new month can change its number of weeks and the height of the texts, so the limit is
    // worked out again.
    fitHeatmapToPage();
}

YearTab::YearTab(StatisticsViewModel& model, UnitSystem unit, QWidget* parent)
    : QWidget(parent), m_model(model), m_unit(unit), m_pager(new PeriodPager), m_content(new QWidget),
      m_total(new StatCard(QStringLiteral("statistics.metric.total"))),
      m_goalDays(new StatCard(QStringLiteral("statistics.year.goal_days"))),
      m_bestMonth(new StatCard(QStringLiteral("statistics.year.best_month"))), m_chart(new BarChartWidget),
      m_topDrink(new StatCard(QStringLiteral("statistics.year.top_drink"))) {
    setObjectName(QStringLiteral("statistics.year.root"));
    QVBoxLayout* stack = tabStack(this);
    stack->addWidget(m_pager);
    // The empty state sits below the pager, so an empty year can still be paged away from.
    m_empty = new EmptyStateView({QStringLiteral("calendar"),
                                  QStringLiteral("statistics.year.empty.title"),
                                  QStringLiteral("statistics.year.empty.subtitle"),
                                  std::nullopt,
                                  {},
                                  false});
    stack->addWidget(m_empty);
    stack->addWidget(m_content);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    m_figures = new StatCardRow({m_total, m_goalDays, m_bestMonth});
    column->addWidget(m_figures);
    m_chart->setAccessibleName(localizedString(QStringLiteral("statistics.year.chart_title")));
    column->addWidget(chartCard(QStringLiteral("statistics.year.chart_title"), m_chart, 140));
    column->addWidget(m_topDrink);
    column->addStretch(1);
    connect(m_pager, &PeriodPager::back, this, [this] { m_model.showEarlierYear(); });
    connect(m_pager, &PeriodPager::forward, this, [this] { m_model.showLaterYear(); });
    connect(&m_model, &StatisticsViewModel::refreshed, this, &YearTab::render);
    connect(&m_model, &StatisticsViewModel::todayLogsChanged, this, &YearTab::render);
    render();
}

QList<QWidget*> YearTab::itemEnds() const {
    return {m_pager, m_empty, m_figures, m_chart, m_topDrink};
}

void YearTab::setTodayGoalMl(double goalMl) {
    m_todayGoalMl = goalMl;
    render();
}

void YearTab::render() {
    const int year = m_model.selectedYear();
    m_pager->setTitle(QString::number(year));
    m_pager->setCanGoBack(m_model.hasEarlierYear());
    m_pager->setCanGoForward(m_model.yearOffset() > 0);
    // The stored year summaries are combined with today's total, the goal kept by this tab and the
    // model's time. An empty result shows the empty state instead of the figures.
    const QList<DailySummary> days = yearSummariesIncludingToday(m_model.yearSummaries(), year, m_model.todayKey(),
                                                                 m_model.todayTotalMl(), m_todayGoalMl, m_model.now());
    showEither(m_empty, m_content, days.isEmpty());
    double total = 0;
    for (const DailySummary& day : days)
        total += day.totalMl;
    m_total->setValue(yearTotalText(total, m_unit));
    m_goalDays->setValue(QString::number(goalDayCount(days)));
    // The caption counts all of the year's days with a summary, while the value counts only those
    // that goalDayCount accepts.
    m_goalDays->setCaption(countCaption(QStringLiteral("statistics.year.goal_days_caption %lld"), days.size()));
    const QList<MonthBar> months = yearMonthBars(days, year);
    // With no best month, the value is "-" and the caption is removed.
    const std::optional<MonthBar> best = bestMonth(months);
    m_bestMonth->setValue(best ? shortMonthName(best->date) : QStringLiteral("-"));
    // An amount keeps its number and its unit on one line in a narrow card.
    m_bestMonth->setCaption(
        best ? std::optional<QString>(
                   formatAmount(best->averageMl, m_unit).replace(QLatin1Char(' '), QChar(QChar::Nbsp)))
             : std::nullopt);
    QList<BarChartWidget::Bar> bars;
    for (const MonthBar& bar : months)
        bars.append({shortMonthName(bar.date), QString(), bar.averageMl, bar.opacity, QString()});
    m_chart->setBars(bars);
    const std::optional<DrinkTally>& top = m_model.yearTopDrink();
    // The card hides when the model has no top drink. Its texts are written only when there is
    // one, so a hidden card keeps its last texts.
    m_topDrink->setVisible(top.has_value());
    if (top) {
        const TopDrinkLabel label = topDrinkLabel(*top);
        m_topDrink->setValueIcon(label.icon);
        m_topDrink->setValue(label.name);
        // The drink's count goes through the same count lookup as the goal-days caption.
        m_topDrink->setCaption(countCaption(QStringLiteral("statistics.year.top_drink_count %lld"), top->count));
    }
}

} // namespace Nerlo

#include "moc_StatisticsTabs.cpp"
