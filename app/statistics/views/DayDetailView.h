#pragma once

#include "app/records/core/UnitSystem.h"
#include "app/records/store/HydrationLog.h"

#include <QWidget>

class QAbstractButton;
class QVBoxLayout;

namespace Nerlo {

class AddEntryButton;
class ShrinkingLabel;
class TodayTimelineRow;
class WholeRowList;

// The day's total against its goal on a rounded card, with the goal-hit mark once the goal is reached.
class DaySummaryCard final : public QWidget {
    Q_OBJECT

public:
    explicit DaySummaryCard(QWidget* parent = nullptr);
    void setContent(const QString& totalText, bool goalHit);
    QString totalText() const { return m_totalText; }
    bool showsGoalHit() const { return m_goalHit; }
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateAccessibleName();
    bool verdictOnItsOwnLine(int width) const;

    QString m_totalText;
    bool m_goalHit = false;
};

// One past (or today's) day in place of the page's header, tab bar and tab: its title, its total against
// its goal, its entries newest first and a button to add another under them. The entries take the height the
// page leaves them, whole rows only, and scroll beyond it. Holds no data of its own beyond what it was last
// given.
class DayDetailView final : public QWidget {
    Q_OBJECT

public:
    explicit DayDetailView(QWidget* parent = nullptr);

    // `goalMl` at or below 0: the day has no goal.
    void setContent(const QString& dayKey, const QList<HydrationLog>& logs, double goalMl, UnitSystem unit);

    // "1,750 ml / 2,000 ml": the day's counted amount, and the goal when there is one.
    static QString totalText(const QList<HydrationLog>& logs, double goalMl, UnitSystem unit);
    static bool isGoalHit(const QList<HydrationLog>& logs, double goalMl);

    QString dayKey() const { return m_dayKey; }
    QString title() const;
    QAbstractButton* backButton() const { return m_back; }
    AddEntryButton* addButton() const { return m_add; }
    DaySummaryCard* summaryCard() const { return m_card; }
    const QList<TodayTimelineRow*>& rows() const { return m_rows; }
    // The day's entries, scrolled a whole row at a time where the page is too short for them; null for a day
    // without any.
    WholeRowList* list() const { return m_list; }

Q_SIGNALS:
    void backRequested();
    void entrySelected(const Nerlo::HydrationLog& log);
    void addRequested();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuildEntries();
    void fitListToPage();

    QString m_dayKey;
    QList<HydrationLog> m_logs;
    double m_goalMl = 0;
    UnitSystem m_unit = UnitSystem::ml;
    QAbstractButton* m_back;
    ShrinkingLabel* m_title;
    DaySummaryCard* m_card;
    QVBoxLayout* m_entries;
    QWidget* m_entriesContent = nullptr;
    WholeRowList* m_list = nullptr;
    QList<TodayTimelineRow*> m_rows;
    AddEntryButton* m_add;
};

} // namespace Nerlo
