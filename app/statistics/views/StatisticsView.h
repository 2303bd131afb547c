#pragma once

#include "app/statistics/model/StatisticsTab.h"
#include "app/today/model/LogEntryDraft.h"
#include "app/today/model/LogEntryEditorState.h"
#include "platform/core/Timer.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QScrollArea;
class QStackedWidget;

namespace Nerlo {

class AnimatedBlur;
class DayDetailView;
class LogEntryEditorSheet;
class ModalBackdrop;
class MonthTab;
class PlainButton;
class PopoverViewModel;
class ShrinkingLabel;
class StatisticsTabBar;
class StatisticsViewModel;
class TodayTab;
class WeekTab;
class YearTab;

// The statistics page in the popover: a header with the back button and the title, the tab bar and the
// selected tab, or a day's detail in place of all three while a day is open. Entries are added, changed
// and deleted in the popover's log editor, laid over the page on a backdrop with the page blurred behind
// it. The page owns its model and ends it with itself, so a page shown again starts afresh. A language change
// keeps the page as it is (tab, period, open day, the editor and what it holds) and only puts it into words
// again.
class StatisticsView final : public QWidget {
    Q_OBJECT

public:
    StatisticsView(PopoverViewModel& popover, std::unique_ptr<StatisticsViewModel> model, std::function<void()> onBack,
                   TimerFactory& timers, QWidget* parent = nullptr);
    ~StatisticsView() override;

    StatisticsViewModel& viewModel() const { return *m_model; }
    StatisticsTab selectedTab() const { return m_selectedTab; }
    // Shows another tab and reloads the model; the same tab does nothing.
    void setSelectedTab(StatisticsTab tab);

    const std::optional<LogEntryEditorMode>& editorMode() const { return m_editorMode; }
    void openEditor(const LogEntryEditorMode& mode);
    void closeEditor();
    // Today's key at this moment, for an entry added from the today tab.
    QString todayKey() const;

    StatisticsTabBar* tabBar() const { return m_tabBar; }
    PlainButton* backButton() const { return m_back; }
    TodayTab* todayTab() const { return m_today; }
    WeekTab* weekTab() const { return m_week; }
    MonthTab* monthTab() const { return m_month; }
    YearTab* yearTab() const { return m_year; }
    DayDetailView* dayDetail() const { return m_detail; }
    bool showsDayDetail() const;
    LogEntryEditorSheet* editor() const;
    // The blur drawn now over the page, and how it is drawn.
    qreal blurRadius() const;
    AnimatedBlur* blur() const { return m_blur; }

    static constexpr qreal editorBlurRadius = 8;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildTabs();
    void retranslate();
    // The editor in `mode` over the page; `draft` is what an earlier editor held, shown at once.
    void showEditor(const LogEntryEditorMode& mode, const LogEntryEditorState* draft);
    void syncGoal();
    void syncDetail();
    void saveFromEditor(const LogEntryEditorMode& mode, const LogEntryDraft& draft);
    void deleteFromEditor(const LogEntryEditorMode& mode);

    PopoverViewModel& m_popover;
    std::unique_ptr<StatisticsViewModel> m_model;
    std::function<void()> m_onBack;
    TimerFactory& m_timers;
    StatisticsTab m_selectedTab = StatisticsTab::today;
    std::optional<LogEntryEditorMode> m_editorMode;

    QWidget* m_content;
    AnimatedBlur* m_blur;
    ShrinkingLabel* m_title = nullptr;
    QStackedWidget* m_pages;
    PlainButton* m_back;
    StatisticsTabBar* m_tabBar;
    QStackedWidget* m_tabStack;
    TodayTab* m_today = nullptr;
    WeekTab* m_week = nullptr;
    MonthTab* m_month = nullptr;
    YearTab* m_year = nullptr;
    DayDetailView* m_detail;
    QPointer<ModalBackdrop> m_editorBackdrop;
    QPointer<QWidget> m_focusBeforeDetail;
    QPointer<QWidget> m_focusBeforeEditor;
};

} // namespace Nerlo
