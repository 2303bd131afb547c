/*
 * Exercises the month, week and year statistics tabs against a store seeded with three days of
 * history and a test clock fixed at noon on 15 May 2024. init builds the store, clock,
 * repositories and view model in that order, then waits for the model's refreshed signal; cleanup
 * destroys them in reverse, model first. Each test drives a tab by clicks or by a store write,
 * waits for a refresh wherever one follows, then checks pager titles, chevron states, emitted day
 * keys and card values.
 */
#include "GuiTestMain.h"
#include "StatisticsHistory.h"
#include "StoreTesting.h"
#include "TestClock.h"
#include "app/interface/widgets/EmptyStateView.h"
#include "app/records/store/DailySummaryRepository.h"
#include "app/records/store/HydrationLogRepository.h"
#include "app/statistics/model/StatisticsViewModel.h"
#include "app/statistics/views/BarChartWidget.h"
#include "app/statistics/views/MonthHeatmap.h"
#include "app/statistics/views/StatisticsControls.h"
#include "app/statistics/views/StatisticsTabs.h"
#include "platform/core/LocalizedBundle.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace Nerlo;
using namespace Nerlo::Testing;

class StatisticsTabsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PersistenceController> m_store;
    std::unique_ptr<TestClock> m_clock;
    std::unique_ptr<DailySummaryRepository> m_summaries;
    std::unique_ptr<HydrationLogRepository> m_logs;
    // Built last and destroyed first, because it is constructed from references to the store,
    // clock and both repositories.
    std::unique_ptr<StatisticsViewModel> m_model;

    // Listens before the action: a store that answers before a continuation is attached ends the load
    // inside the call.
    template <typename Action> void loadedAfter(Action action) {
        QSignalSpy spy(m_model.get(), &StatisticsViewModel::refreshed);
        action();
        // A failed QVERIFY here returns only from this helper, but the failure is still recorded
        // against the running test.
        QVERIFY(!spy.isEmpty() || spy.wait(Testing::patience));
    }

private Q_SLOTS:
    void initTestCase() { LocalizedBundle::shared().setLanguageOverride(QStringLiteral("en")); }
    void init() {
        // A fresh store for each test, so the log written by yearTabCountsTodayLive cannot reach
        // the other tests.
        m_store = std::make_unique<PersistenceController>(true);
        m_clock = std::make_unique<TestClock>(QDateTime(QDate(2024, 5, 15), QTime(12, 0), processTimeZone()));
        m_summaries = std::make_unique<DailySummaryRepository>(*m_store, *m_clock);
        m_logs = std::make_unique<HydrationLogRepository>(*m_store, *m_clock);
        storeDefaultProfile(*m_store);
        // Totals are 2400 ml on 10 April, 2200 on 13 May and 800 on 14 May, each against a 2000 ml
        // goal; the cards and captions checked below derive from these.
        writeHistory(*m_store,
                     {HistoryDay{"2024-04-10", {1500, 900}, 2000, true},
                      HistoryDay{"2024-05-13", {1200, 1000}, 2000, true}, HistoryDay{"2024-05-14", {800}, 2000, true}});
        QCoreApplication::processEvents();
        m_model = std::make_unique<StatisticsViewModel>(*m_summaries, *m_logs, *m_store, *m_clock);
        // The constructor's load may already have ended; a refresh of our own supersedes it either way.
        loadedAfter([this] { m_model->refresh(); });
    }
    void cleanup() {
        m_model.reset();
        m_logs.reset();
        m_summaries.reset();
        m_store.reset();
    }

    void monthPagerStepsAndCellsOpen() {
        MonthTab tab(*m_model, UnitSystem::ml);
        tab.resize(360, 480);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        QCOMPARE(tab.pager()->title(), QStringLiteral("May 2024"));
        QVERIFY(!tab.pager()->forwardButton()->isEnabled());
        // At month offset 0 the current month is the newest one, so the forward chevron is
        // disabled.
        QTest::mouseClick(tab.pager()->forwardButton(), Qt::LeftButton); // disabled: nothing happens
        QCOMPARE(m_model->monthOffset(), 0);

        loadedAfter([&] { QTest::mouseClick(tab.pager()->backButton(), Qt::LeftButton); });
        QCOMPARE(tab.pager()->title(), QStringLiteral("April 2024"));
        // 10 April is the oldest recorded day, so paging stops at April.
        QVERIFY(!tab.pager()->backButton()->isEnabled()); // nothing before April
        QVERIFY(tab.pager()->forwardButton()->isEnabled());

        QSignalSpy opened(&tab, &MonthTab::daySelected);
        MonthHeatmap* heatmap = tab.heatmap();
        // Each slot holds at most one day, so this clicks the single cell whose key matches.
        for (int i = 0; i < heatmap->slots().size(); ++i)
            if (heatmap->slots().at(i).day && heatmap->slots().at(i).day->dayKey == QLatin1String("2024-04-10"))
                QTest::mouseClick(heatmap, Qt::LeftButton, {}, heatmap->cellRect(i).center().toPoint());
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().first().toString(), QStringLiteral("2024-04-10"));
        // Of April's 30 days, only 10 April reaches its goal, with 2400 ≥ 2000.
        QCOMPARE(heatmap->caption(), QStringLiteral("1 of 30 days at goal"));

        loadedAfter([&] { QTest::mouseClick(tab.pager()->forwardButton(), Qt::LeftButton); });
        QCOMPARE(tab.pager()->title(), QStringLiteral("May 2024"));
    }

    void weekBandOpensItsDay() {
        WeekTab tab(*m_model, UnitSystem::ml);
        tab.resize(360, 480);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        QSignalSpy opened(&tab, &WeekTab::daySelected);
        BarChartWidget* chart = tab.chart();
        // 13 and 14 May are a Monday and a Tuesday. Today, 15 May, has no record yet, so there are
        // only two bands, and band 1 is 14 May.
        QCOMPARE(chart->bands(), (QStringList{"Mo", "Tu"}));
        QTest::mouseClick(chart, Qt::LeftButton, {}, chart->bandRect(1).center().toPoint());
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().first().toString(), QStringLiteral("2024-05-14"));
        auto* goalHits = tab.findChildren<StatCard*>().at(1);
        // Only 13 May (2200 ml) meets the goal; 14 May (800) does not. The week counts seven days.
        QCOMPARE(goalHits->value(), QStringLiteral("1 / 7"));
    }

    // With no day of the last week recorded, the week tab's empty state keeps its title and subtitle
    // together at the top, however tall the tab.
    void weekEmptyStateStaysTogether() {
        // Moving the clock to 30 June leaves the last seven days, 24 to 30 June, with no record.
        m_clock->setNow(QDateTime(QDate(2024, 6, 30), QTime(12, 0), processTimeZone()));
        loadedAfter([this] { m_model->refresh(); });
        WeekTab tab(*m_model, UnitSystem::ml);
        tab.resize(320, 600);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        auto* empty = tab.findChild<EmptyStateView*>();
        QVERIFY(empty && empty->isVisible());
        const QList<QLabel*> texts = empty->findChildren<QLabel*>();
        QCOMPARE(texts.size(), 2);
        const QLabel* title = texts.at(0);
        const QLabel* subtitle = texts.at(1);
        QCOMPARE(title->text(), localizedString(QStringLiteral("statistics.week.empty.title")));
        // QRect::bottom() is top + height − 1, so the −1 makes this the plain 4 px gap between the
        // two labels.
        QCOMPARE(subtitle->geometry().top() - title->geometry().bottom() - 1, 4);
        QVERIFY(subtitle->geometry().bottom() < tab.height() / 2);
    }

    void yearTabCountsTodayLive() {
        YearTab tab(*m_model, UnitSystem::ml);
        tab.setTodayGoalMl(2000);
        // The spy is attached before the write, since the refresh the write causes may be emitted
        // before addLog's future completes.
        QSignalSpy refreshed(m_model.get(), &StatisticsViewModel::refreshed);
        await(m_logs->addLog(std::nullopt, LogSource::quickAdd, 2100,
                             QDateTime(QDate(2024, 5, 15), QTime(9, 0), processTimeZone())));
        QVERIFY(!refreshed.isEmpty() || refreshed.wait(Testing::patience));
        QCOMPARE(tab.pager()->title(), QStringLiteral("2024"));
        QVERIFY(!tab.pager()->backButton()->isEnabled());
        const QList<StatCard*> cards = tab.findChildren<StatCard*>();
        // 2400 + 2200 + 800 + 2100 = 7500 ml, shown in litres.
        QCOMPARE(cards.at(0)->value(), QStringLiteral("7.5 L")); // 2400 + 2200 + 800 + 2100 today
        // Today's 2100 ml counts against the 2000 ml goal set on the tab just above; 14 May, at
        // 800, misses its goal.
        QCOMPARE(cards.at(1)->value(), QStringLiteral("3"));     // April, 05-13 and today
        QCOMPARE(cards.at(1)->caption(), QStringLiteral("of 4 recorded days"));
        QCOMPARE(cards.at(3)->valueIcon(), QStringLiteral("\U0001F95B"));
        QCOMPARE(cards.at(3)->value(), localizedDrinkName("Glass"));
    }
};

NERLO_TEST_GUI_MAIN(StatisticsTabsTest)
#include "tst_statisticstabs.moc"
