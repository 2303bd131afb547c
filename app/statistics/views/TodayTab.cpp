#include "TodayTab.h"

#include "AddEntryButton.h"
#include "StatisticsControls.h"
#include "app/interface/widgets/EmptyStateView.h"
#include "app/statistics/model/StatisticsViewModel.h"
#include "app/today/views/HeroProgressDisplay.h"
#include "app/today/views/TodayTimelineView.h"
#include "app/today/views/WholeRowList.h"

#include <QEvent>
#include <QVBoxLayout>

namespace Nerlo {

namespace {
constexpr double fallbackGoalMl = 2000;
}

TodayTab::TodayTab(StatisticsViewModel& model, UnitSystem unit, QWidget* parent)
    : QWidget(parent), m_model(model), m_unit(unit), m_hero(new HeroProgressDisplay), m_streak(new StreakBadge(true)),
      m_timeline(new TodayTimelineView), m_empty(new EmptyStateView({QStringLiteral("drop"),
                                                                     QStringLiteral("popover.timeline.empty"),
                                                                     QStringLiteral("empty.today.no_logs"),
                                                                     std::nullopt,
                                                                     {},
                                                                     false})),
      m_add(new AddEntryButton) {
    setObjectName(QStringLiteral("statistics.today.root"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 16);
    column->setSpacing(16);

    auto* progress = new QVBoxLayout;
    progress->setSpacing(8);
    m_hero->setCompact(true);
    progress->addWidget(m_hero, 0, Qt::AlignHCenter);
    progress->addWidget(m_streak, 0, Qt::AlignHCenter);
    column->addLayout(progress);

    m_timeline->setOnTap([this](const HydrationLog& log) { Q_EMIT entrySelected(log); });
    // The page has the height for a long name's every line, which the popover's short list has not.
    m_timeline->setWholeNames(true);
    column->addWidget(m_timeline);
    // The timeline builds its list only once it shows, after the page was fitted: fitted again then.
    m_timeline->installEventFilter(this);
    column->addWidget(m_empty);
    column->addWidget(m_add);
    column->addStretch(1);

    connect(m_add, &QAbstractButton::clicked, this, &TodayTab::addRequested);
    connect(&m_model, &StatisticsViewModel::todayLogsChanged, this, &TodayTab::render);
    connect(&m_model, &StatisticsViewModel::refreshed, this, &TodayTab::render);
    render();
}

void TodayTab::setGoalMl(double goalMl) {
    m_goalMl = goalMl;
    render();
}

double TodayTab::effectiveGoalMl() const {
    if (m_goalMl > 0)
        return m_goalMl;
    if (const std::optional<DailySummary> today = m_model.todaySummary())
        return today->goalMl;
    return fallbackGoalMl;
}

void TodayTab::render() {
    const QList<HydrationLog>& logs = m_model.todayLogs();
    const double total = m_model.todayTotalMl();
    m_hero->setValues(total, effectiveGoalMl(), m_unit, logs.isEmpty() && total == 0);
    m_streak->setDays(m_model.currentStreak());
    m_timeline->setVisible(!logs.isEmpty());
    m_empty->setVisible(logs.isEmpty());
    m_timeline->setContent(logs, m_unit, std::nullopt);
    fitListToPage();
}

QList<QWidget*> TodayTab::itemEnds() const {
    // The streak goes with the day's figures above it, which end the item alone while there is no streak.
    return {m_streak->isVisibleTo(this) ? static_cast<QWidget*>(m_streak) : m_hero, m_timeline, m_empty, m_add};
}

bool TodayTab::event(QEvent* event) {
    // The page it is shown in: in the statistics page, the scroll area's viewport.
    if (event->type() == QEvent::ParentAboutToChange && parentWidget())
        parentWidget()->removeEventFilter(this);
    if (event->type() == QEvent::ParentChange && parentWidget()) {
        parentWidget()->installEventFilter(this);
        fitListToPage();
    }
    return QWidget::event(event);
}

bool TodayTab::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == parentWidget() && event->type() == QEvent::Resize) ||
        (watched == m_timeline && event->type() == QEvent::LayoutRequest))
        fitListToPage();
    return QWidget::eventFilter(watched, event);
}

void TodayTab::fitListToPage() {
    const WholeRowList* list = m_timeline->list();
    if (!list || !parentWidget())
        return;
    // What the tab needs besides the list, item by item: the tab's own layout may not have heard yet of the
    // list's latest height.
    const QMargins margins = layout()->contentsMargins();
    int others = margins.top() + margins.bottom();
    int shown = 0;
    for (int i = 0; i < layout()->count(); ++i) {
        QLayoutItem* item = layout()->itemAt(i);
        if (item->isEmpty())
            continue;
        others +=
            item->widget() == m_timeline ? m_timeline->sizeHint().height() - list->height() : item->sizeHint().height();
        ++shown;
    }
    others += layout()->spacing() * std::max(0, shown - 1);
    m_timeline->setListHeightLimit(std::max(TodayTimelineView::maxListHeight, parentWidget()->height() - others));
}

} // namespace Nerlo

#include "moc_TodayTab.cpp"
