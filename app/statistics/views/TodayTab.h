#pragma once

#include "app/records/core/UnitSystem.h"
#include "app/records/store/HydrationLog.h"

#include <QWidget>

namespace Nerlo {

class AddEntryButton;
class EmptyStateView;
class HeroProgressDisplay;
class StatisticsViewModel;
class StreakBadge;
class TodayTimelineView;

// The first tab: today's progress against the goal and the streak, today's entries (or an empty state)
// and a button to add an entry for today. Follows the model's today logs and loads. The entries fill the
// height of the page it is shown in (the scroll area's viewport) before they scroll.
class TodayTab final : public QWidget {
    Q_OBJECT

public:
    TodayTab(StatisticsViewModel& model, UnitSystem unit, QWidget* parent = nullptr);

    // The page's goal; at or below 0 today's sealed goal stands in, else 2000 ml.
    void setGoalMl(double goalMl);
    // The goal the progress measures against.
    double effectiveGoalMl() const;

    HeroProgressDisplay* hero() const { return m_hero; }
    StreakBadge* streakBadge() const { return m_streak; }
    TodayTimelineView* timeline() const { return m_timeline; }
    EmptyStateView* emptyState() const { return m_empty; }
    AddEntryButton* addButton() const { return m_add; }
    // The widgets whose lower edges end the tab's items, which its page keeps whole.
    QList<QWidget*> itemEnds() const;

Q_SIGNALS:
    void entrySelected(const Nerlo::HydrationLog& log);
    void addRequested();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void render();
    // Today's list takes the height the page leaves it, whole rows only, and never less than in the popover.
    void fitListToPage();

    StatisticsViewModel& m_model;
    UnitSystem m_unit;
    double m_goalMl = 0;
    HeroProgressDisplay* m_hero;
    StreakBadge* m_streak;
    TodayTimelineView* m_timeline;
    EmptyStateView* m_empty;
    AddEntryButton* m_add;
};

} // namespace Nerlo
