#pragma once

#include "app/records/core/UnitSystem.h"

#include <QWidget>

class QLabel;

namespace Nerlo {

class BarChartWidget;
class MonthHeatmap;
class PeriodPager;
class StatCard;
class StatCardRow;
class StatisticsViewModel;

// The Week tab: the last seven sealed days as three cards, a bar chart that opens a day, and the best and
// worst day; an empty state while no day of the week is sealed. Redrawn from the model after each load.
class WeekTab : public QWidget {
    Q_OBJECT

public:
    WeekTab(StatisticsViewModel& model, UnitSystem unit, QWidget* parent = nullptr);
    BarChartWidget* chart() const { return m_chart; }
    // The widgets whose lower edges end the tab's items, which its page keeps whole.
    QList<QWidget*> itemEnds() const;

Q_SIGNALS:
    void daySelected(const QString& dayKey);

private:
    void render();

    StatisticsViewModel& m_model;
    UnitSystem m_unit;
    QWidget* m_empty;
    QWidget* m_content;
    StatCard* m_average;
    StatCard* m_goalHits;
    StatCard* m_streak;
    StatCardRow* m_figures;
    BarChartWidget* m_chart;
    StatCard* m_best;
    StatCard* m_worst;
    StatCardRow* m_extremes;
};

// The Month tab: a pager over the months that hold data, the month's daily average and the heat map.
class MonthTab : public QWidget {
    Q_OBJECT

public:
    MonthTab(StatisticsViewModel& model, UnitSystem unit, QWidget* parent = nullptr);
    // Today's goal as the page knows it; today's cell measures against it.
    void setTodayGoalMl(double goalMl);
    MonthHeatmap* heatmap() const { return m_heatmap; }
    PeriodPager* pager() const { return m_pager; }
    // The widgets whose lower edges end the tab's items, which its page keeps whole.
    QList<QWidget*> itemEnds() const;

Q_SIGNALS:
    void daySelected(const QString& dayKey);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void render();
    void fitHeatmapToPage();

    StatisticsViewModel& m_model;
    UnitSystem m_unit;
    double m_todayGoalMl = 0;
    PeriodPager* m_pager;
    StatCard* m_average;
    MonthHeatmap* m_heatmap;
};

// The Year tab: a pager over the years that hold data, the year's total, goal days and best month, the
// month bars and the most logged drink. Today counts with its live total.
class YearTab : public QWidget {
    Q_OBJECT

public:
    YearTab(StatisticsViewModel& model, UnitSystem unit, QWidget* parent = nullptr);
    void setTodayGoalMl(double goalMl);
    PeriodPager* pager() const { return m_pager; }
    BarChartWidget* chart() const { return m_chart; }
    // The widgets whose lower edges end the tab's items, which its page keeps whole.
    QList<QWidget*> itemEnds() const;

private:
    void render();

    StatisticsViewModel& m_model;
    UnitSystem m_unit;
    double m_todayGoalMl = 0;
    PeriodPager* m_pager;
    QWidget* m_empty;
    QWidget* m_content;
    StatCard* m_total;
    StatCard* m_goalDays;
    StatCard* m_bestMonth;
    StatCardRow* m_figures;
    BarChartWidget* m_chart;
    StatCard* m_topDrink;
};

} // namespace Nerlo
