/*
 * GUI tests that drive the statistics page in the popover with the mouse, keyboard, wheel and
 * language switches over repositories seeded with drink history, and then check what it loads,
 * shows and draws. Each test gets a fresh fixture `f` from `init`, or from `writeLivedYear` or
 * `writeNamedDrinks`, which replace it. It opens the page through `openPage` or `openPageOn`, and
 * waits for the view model's `refreshed` signal with `loadedAfter` before reading widgets found by
 * object name, or the drawn text records returned by `drawWindow`. Language is switched either
 * through `inLanguage`, whose guard restores English, or through the localization controller,
 * which `cleanup` resets after every test.
 */
#include "DrawnText.h"
#include "GuiTestMain.h"
#include "MotionTesting.h"
#include "PopoverWidgetFixture.h"
#include "StatisticsHistory.h"
#include "WheelTesting.h"
#include "app/interface/formatting/FormatterCache.h"
#include "app/interface/formatting/Formatting.h"
#include "app/interface/widgets/EmptyStateView.h"
#include "app/interface/widgets/ModalBackdrop.h"
#include "app/interface/widgets/NerloButton.h"
#include "app/interface/widgets/NumericStepper.h"
#include "app/interface/widgets/PageScrollArea.h"
#include "app/interface/widgets/VolumeStepper.h"
#include "app/settings/pages/general/LocalizationController.h"
#include "app/statistics/model/StatisticsReads.h"
#include "app/statistics/model/StatisticsRules.h"
#include "app/statistics/model/StatisticsViewModel.h"
#include "app/statistics/views/AddEntryButton.h"
#include "app/statistics/views/BarChartWidget.h"
#include "app/statistics/views/DayDetailView.h"
#include "app/statistics/views/MonthHeatmap.h"
#include "app/statistics/views/StatisticsControls.h"
#include "app/statistics/views/StatisticsPage.h"
#include "app/statistics/views/StatisticsTabBar.h"
#include "app/statistics/views/StatisticsTabs.h"
#include "app/statistics/views/StatisticsView.h"
#include "app/statistics/views/TodayTab.h"
#include "app/today/views/HeroProgressDisplay.h"
#include "app/today/views/LogEntryEditorSheet.h"
#include "app/today/views/TodayTimelineView.h"
#include "app/today/views/WholeRowList.h"
#include "platform/core/LocalizedBundle.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>

using namespace Nerlo;
using namespace Nerlo::Testing;

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// A row of a list, as high as its hint.
class FixedRow final : public QWidget {
public:
    // Gives every row the same 30 px height, so the wheel test's list is predictable: its six rows
    // stand 180 px tall and two stand 60 px.
    QSize sizeHint() const override { return {200, 30}; }
};

// The page's reads, counting the loads started: each load's first read is the window ending today.
class CountingReads final : public StatisticsReads {
public:
    // Keeps a reference to the caller's counter, so `loads` must outlive this object; the inner
    // reads run over the same two repositories the page would use.
    CountingReads(DailySummaryRepository& summaries, HydrationLogRepository& logs, QString todayKey, int& loads)
        : m_inner(summaries, logs), m_todayKey(std::move(todayKey)), m_loads(loads) {}
    QFuture<QList<DailySummary>> summaries(const QString& firstKey, const QString& lastKey) override {
        // Only a window whose last key is today's key counts, so each load of the view is counted
        // once, by its first read; windows for other periods or single days never touch the
        // counter.
        if (lastKey == m_todayKey)
            ++m_loads;
        return m_inner.summaries(firstKey, lastKey);
    }
    // Forwards unchanged, like the other reads below: only `summaries` is observed.
    QFuture<int> currentStreak() override { return m_inner.currentStreak(); }
    QFuture<QList<DrinkTally>> topDrinks(const QString& firstKey, const QString& lastKey) override {
        return m_inner.topDrinks(firstKey, lastKey);
    }
    QFuture<std::optional<QString>> earliestDayKey() override { return m_inner.earliestDayKey(); }
    QFuture<QList<HydrationLog>> logs(const QString& dayKey) override { return m_inner.logs(dayKey); }
    QFuture<std::optional<DailySummary>> summary(const QString& dayKey) override { return m_inner.summary(dayKey); }

private:
    // Does all the real reading; this class adds nothing but the count.
    RepositoryStatisticsReads m_inner;
    QString m_todayKey;
    int& m_loads;
};

// Builds an in-memory log on a fixed day at 09:`minute`, with its amount and adjusted amount
// equal. `minute` must lie in 0..59 for a valid time; callers pass `50 - i`, so 25 entries run
// from 09:50 down to 09:26, each later index earlier in the day.
HydrationLog logOf(double ml, int minute) {
    HydrationLog log;
    log.id = QUuid::createUuid();
    log.timestamp = QDateTime(QDate(2025, 3, 6), QTime(9, minute), processTimeZone());
    // Creation time equals the timestamp, so the log's two times never differ in these rows.
    log.createdAt = log.timestamp;
    log.amountMl = ml;
    log.adjustedMl = ml;
    log.presetSnapshotName = QStringLiteral("Glass");
    log.presetSnapshotIcon = QStringLiteral("drop");
    // The day key is set by hand to match the timestamp's day rather than being derived from it.
    log.assignedDayKey = QStringLiteral("2025-03-06");
    return log;
}

} // namespace

// The statistics page in the popover, over the real repositories: today is Saturday 8 March 2025, 13:00 in
// Berlin, the goal 2300 ml.
class StatisticsPageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PopoverWidgetFixture> f;

    StatisticsView& openPage() {
        // The root comes from the fixture; the factory is installed before `showStatistics`, which
        // then builds the page through it.
        PopoverRootView& root = f->makeRoot();
        root.setStatisticsPageFactory(makeStatisticsPageFactory(f->timers));
        root.showStatistics(true);
        auto* page = qobject_cast<StatisticsView*>(root.page());
        // The page must be a `StatisticsView`; `qFatal` ends the whole run here, because a
        // reference cannot be returned for a missing page.
        if (!page)
            qFatal("no statistics page");
        return *page;
    }

    template <typename Action> bool loadedAfter(StatisticsView& page, Action action) {
        // The spy is attached before `action` runs, so a refresh emitted synchronously inside the
        // action is still caught.
        QSignalSpy spy(&page.viewModel(), &StatisticsViewModel::refreshed);
        action();
        // True if the refresh already arrived during the action, otherwise waits up to
        // `Testing::patience` for one; false means no load finished in time.
        return !spy.isEmpty() || spy.wait(Testing::patience);
    }

    template <typename T = QWidget> T* find(QWidget* scope, const QString& identifier) {
        // Searches every descendant of `scope` by object name; on a miss it records a failure
        // naming the identifier and returns null.
        T* found = scope->findChild<T*>(identifier);
        if (!found)
            QTest::qFail(qPrintable(QStringLiteral("no control \"%1\"").arg(identifier)), __FILE__, __LINE__);
        return found;
    }

    // Reads the day straight from the log repository, so the tests check what was stored, not only
    // what the page shows.
    QList<HydrationLog> storedLogs(const QString& dayKey) { return await(f->hydrationLogs.logs(dayKey)); }

    // A fresh store over a year to yesterday, its last week the one of `week`, and `entries` drinks today.
    void writeLivedYear(const QList<double>& week, int entries) {
        // Replaces the fixture made by `init`, so the four days written there are gone for the
        // rest of the test.
        f = std::make_unique<PopoverWidgetFixture>();
        QList<HistoryDay> days = generateHistory(QDate(2025, 2, 28), 300, 11, 2300);
        // Appends one day per value starting on the first of March, each with a single drink of
        // that amount and a 2300 ml goal; seven values fill the first to the seventh.
        for (qsizetype i = 0; i < week.size(); ++i)
            days.append(HistoryDay{QDate(2025, 3, 1).addDays(i).toString(Qt::ISODate), {week.at(i)}, 2300});
        writeHistory(f->store, days);
        // Each entry lies 600 s further back than the last: the first is 10 minutes before now and
        // the fourteenth 140 minutes before, so with the clock at 13:00 all of them fall on today.
        for (int i = 0; i < entries; ++i)
            await(f->hydrationLogs.addLog(std::nullopt, LogSource::quickAdd, 250,
                                          f->clock.now().addSecs(-600 * (i + 1))));
        PopoverFixture::settle();
    }

    // A fresh store with three drinks of one kind today and one yesterday, and no sealed day.
    void writeNamedDrinks(const QString& name, const QString& icon) {
        // Also replaces the fixture, so none of `init`'s history remains and no day is sealed.
        f = std::make_unique<PopoverWidgetFixture>();
        DrinkPreset preset;
        preset.id = QUuid::createUuid();
        preset.name = name;
        preset.icon = icon;
        preset.volumeMl = 250;
        // Three drinks 10, 20 and 30 minutes back, all from the same preset, so every row carries
        // its name and icon.
        for (int i = 0; i < 3; ++i)
            await(f->hydrationLogs.addLog(preset, LogSource::quickAdd, 250, f->clock.now().addSecs(-600 * (i + 1))));
        // One more drink exactly a day back, which gives yesterday a single row.
        await(f->hydrationLogs.addLog(preset, LogSource::quickAdd, 250, f->clock.now().addDays(-1)));
        PopoverFixture::settle();
    }

    // The page's words and numbers in `language`, English again when the returned guard ends.
    static auto inLanguage(const QString& language) {
        // The bundle override changes the words and the formatter cache the number and date
        // formats; both are needed for a page fully in `language`.
        LocalizedBundle::shared().setLanguageOverride(language);
        FormatterCache::shared().reloadLocale(language);
        // The guard restores both even when a failed check returns early from the test, but only
        // if the caller keeps it in a named variable (`restore`); a discarded temporary would
        // switch back at once.
        return qScopeGuard([] {
            LocalizedBundle::shared().setLanguageOverride(QStringLiteral("en"));
            FormatterCache::shared().reloadLocale(QStringLiteral("en"));
        });
    }

    // The page's widget of `tab`, inside its scroll area.
    static QWidget* tabOf(const StatisticsView& page, StatisticsTab tab) {
        switch (tab) {
        case StatisticsTab::today:
            return page.todayTab();
        case StatisticsTab::week:
            return page.weekTab();
        case StatisticsTab::month:
            return page.monthTab();
        case StatisticsTab::year:
            return page.yearTab();
        }
        // Reached only for a value outside the four tabs.
        return nullptr;
    }

    // The widgets whose lower edges end the items of `tab`.
    static QList<QWidget*> itemEndsOf(const StatisticsView& page, StatisticsTab tab) {
        switch (tab) {
        case StatisticsTab::today:
            return page.todayTab()->itemEnds();
        case StatisticsTab::week:
            return page.weekTab()->itemEnds();
        case StatisticsTab::month:
            return page.monthTab()->itemEnds();
        case StatisticsTab::year:
            return page.yearTab()->itemEnds();
        }
        // Empty for a value outside the four tabs, which leaves the end check in
        // `tabsAtRestCutNoCard` with nothing to measure.
        return {};
    }

    StatisticsView& openPageOn(StatisticsTab tab) {
        StatisticsView& page = openPage();
        // A non-empty last-seven-days list marks the first load as finished, so this needs history
        // within the last week; the empty-week case in `tabsLineUpInEveryLanguage` calls
        // `openPage` instead for that reason.
        if (!QTest::qWaitFor([&] { return !page.viewModel().lastSevenDaysSummaries().isEmpty(); }, Testing::patience))
            QTest::qFail("the page did not load", __FILE__, __LINE__);
        // Today is the tab the page opens on and needs no second load; any other tab is switched
        // to and its own refresh is awaited.
        if (tab != StatisticsTab::today && !loadedAfter(page, [&] { page.setSelectedTab(tab); }))
            QTest::qFail("the tab did not load", __FILE__, __LINE__);
        return page;
    }

private Q_SLOTS:
    // Sets English once for the whole run, so the texts compared in the tests read in English
    // unless a test changes them.
    void initTestCase() { LocalizedBundle::shared().setLanguageOverride(QStringLiteral("en")); }

    void init() {
        f = std::make_unique<PopoverWidgetFixture>();
        // Four days: a February day of 2400 ml, a Wednesday of 500 ml written with its last flag
        // false, which later tests read as a day without a summary, a Thursday of 2100 ml and a
        // Friday of 2400 ml, all against 2300 ml.
        writeHistory(f->store,
                     {HistoryDay{"2025-02-10", {1500, 900}, 2300, true}, HistoryDay{"2025-03-05", {500}, 2300, false},
                      HistoryDay{"2025-03-06", {800, 700, 600}, 2300, true},
                      HistoryDay{"2025-03-07", {1200, 1200}, 2300, true}});
        // Lets the writes finish before the test starts reading.
        PopoverFixture::settle();
    }
    void cleanup() {
        // Tests that switch language through the controller rely on this to return to English
        // before the next test.
        LocalizationController::shared().setLanguage(QStringLiteral("en"));
        f.reset();
    }

    void tabBarReloadsOnEachChange() {
        // The page needs the fixture's model, so it is made first; the view model below is built
        // separately, so its reads can be counted.
        f->makeModel();
        int loads = 0;
        // The counting reads watch windows ending on today's key, so every load of a tab is
        // counted; the lambda's 4 is passed through as given.
        auto model = std::make_unique<StatisticsViewModel>(
            std::make_unique<CountingReads>(f->dailySummaries, f->hydrationLogs, QStringLiteral("2025-03-08"), loads),
            f->hydrationLogs, f->store, [] { return 4; }, f->clock);
        // Built directly, outside any popover, at the popover's 320×496 size.
        StatisticsView page(*f->model, std::move(model), {}, f->timers);
        page.resize(320, 496);
        page.show();
        StatisticsTabBar* bar = page.tabBar();
        QCOMPARE(page.selectedTab(), StatisticsTab::today);
        QVERIFY(bar->segment(StatisticsTab::today)->isChecked());
        QTest::mouseClick(find(&page, "statistics.tabbar.week"), Qt::LeftButton);
        // Taken after the first switch to the week, so the count starts from a settled state.
        const int before = loads;

        QTest::mouseClick(find(&page, "statistics.tabbar.month"), Qt::LeftButton);
        // A click on the tab already selected must not load again: month (1) and back to week (1)
        // make the expected 2.
        QTest::mouseClick(find(&page, "statistics.tabbar.month"), Qt::LeftButton); // the same tab: no load
        QVERIFY(page.monthTab()->isVisible());
        QVERIFY(bar->segment(StatisticsTab::month)->isChecked());
        QVERIFY(!bar->segment(StatisticsTab::week)->isChecked());
        QTest::mouseClick(find(&page, "statistics.tabbar.week"), Qt::LeftButton);
        QCOMPARE(loads - before, 2);
        QVERIFY(page.weekTab()->isVisible());
        QVERIFY(!page.monthTab()->isVisible());
    }

    void weekBandOpensItsDayAndBackReturnsToTheWeek() {
        StatisticsView& page = openPage();
        // Opening the week tab loads it; only after that do the chart's bands exist.
        QVERIFY(loadedAfter(page, [&] { page.setSelectedTab(StatisticsTab::week); }));
        BarChartWidget* chart = page.weekTab()->chart();
        // Only the Thursday and the Friday get bands; the Wednesday written without a summary has
        // none.
        QCOMPARE(chart->bands(), (QStringList{"Th", "Fr"}));
        QVERIFY(loadedAfter(
            page, [&] { QTest::mouseClick(chart, Qt::LeftButton, {}, chart->bandRect(0).center().toPoint()); }));

        DayDetailView* detail = find<DayDetailView>(&page, "statistics.day.root");
        QVERIFY(detail->isVisible());
        // The day detail replaces the tab bar while it is shown.
        QVERIFY(!page.tabBar()->isVisible());
        QCOMPARE(detail->title(), QStringLiteral("Thursday, March 6"));
        QCOMPARE(detail->rows().size(), 3);
        QCOMPARE(detail->summaryCard()->totalText(), QStringLiteral("2,100 ml / 2,300 ml"));
        // 2,100 ml falls short of 2,300 ml, so no goal-hit mark is shown.
        QVERIFY(!detail->summaryCard()->showsGoalHit());

        QTest::mouseClick(find(detail, "statistics.day.back"), Qt::LeftButton);
        QVERIFY(!detail->isVisible());
        QVERIFY(page.weekTab()->isVisible());
        // Back returns to the tab the day was opened from, not to the first tab.
        QCOMPARE(page.selectedTab(), StatisticsTab::week);
    }

    void heatmapOpensPastDaysAndBackKeepsTheMonth() {
        StatisticsView& page = openPage();
        QVERIFY(loadedAfter(page, [&] { page.setSelectedTab(StatisticsTab::month); }));
        MonthHeatmap* heatmap = page.monthTab()->heatmap();
        // Scans the heatmap's slots for the day with `key` and returns its cell's centre; a key
        // not shown gives (-1, -1), so the click lands outside every cell.
        const auto cellOf = [heatmap](const QString& key) {
            for (int i = 0; i < heatmap->slots().size(); ++i)
                if (heatmap->slots().at(i).day && heatmap->slots().at(i).day->dayKey == key)
                    return heatmap->cellRect(i).center().toPoint();
            return QPoint(-1, -1);
        };
        QTest::mouseClick(heatmap, Qt::LeftButton, {}, cellOf("2025-03-20")); // ahead of today: inert
        QVERIFY(!page.showsDayDetail());

        auto* previous = find<QAbstractButton>(page.monthTab(), "statistics.period.previous");
        // Moving to the previous month reloads; the heatmap widget stays the same object, and
        // `cellOf` reads its new slots.
        QVERIFY(loadedAfter(page, [&] { QTest::mouseClick(previous, Qt::LeftButton); }));
        QCOMPARE(page.monthTab()->pager()->title(), QStringLiteral("February 2025"));
        QVERIFY(loadedAfter(page, [&] { QTest::mouseClick(heatmap, Qt::LeftButton, {}, cellOf("2025-02-10")); }));
        QVERIFY(page.showsDayDetail());
        // The February day was written with two entries, 1500 and 900 ml.
        QCOMPARE(page.dayDetail()->rows().size(), 2);

        QTest::mouseClick(page.dayDetail()->backButton(), Qt::LeftButton);
        QVERIFY(page.monthTab()->isVisible());
        // Offset 1 is one month back from today's month; closing the day must not reset it.
        QCOMPARE(page.viewModel().monthOffset(), 1);
        QCOMPARE(page.monthTab()->pager()->title(), QStringLiteral("February 2025"));
    }

    // A language switch leaves the page where it was: the tab and its month, the open day and an entry
    // being added to it, with what is typed; only the words change.
    void languageSwitchKeepsWhatIsOpen() {
        StatisticsView& page = openPage();
        QVERIFY(loadedAfter(page, [&] { page.setSelectedTab(StatisticsTab::month); }));
        auto* previous = find<QAbstractButton>(page.monthTab(), "statistics.period.previous");
        QVERIFY(loadedAfter(page, [&] { QTest::mouseClick(previous, Qt::LeftButton); }));
        QCOMPARE(page.monthTab()->pager()->title(), QStringLiteral("February 2025"));
        // The guarded pointer turns null if the page is destroyed, so it tells apart a page that
        // survived the switch from one rebuilt in its place.
        const QPointer<StatisticsView> kept(&page);
        LocalizationController::shared().setLanguage(QStringLiteral("de"));
        PopoverFixture::settle();
        // Both conditions are needed: the old page still exists and is still the page the root
        // shows.
        QVERIFY2(kept && f->root->page() == kept, "the page was built again");
        QCOMPARE(page.selectedTab(), StatisticsTab::month);
        QVERIFY(page.monthTab()->isVisible());
        QCOMPARE(page.viewModel().monthOffset(), 1);
        // The month title is re-rendered in German while the offset stays at 1.
        QCOMPARE(page.monthTab()->pager()->title(), QStringLiteral("Februar 2025"));
        QCOMPARE(find<ShrinkingLabel>(&page, "statistics.title")->text(), QStringLiteral("Statistik"));

        QVERIFY(loadedAfter(page, [&] { page.viewModel().openDayDetail(QStringLiteral("2025-02-10")); }));
        QTest::mouseClick(find(page.dayDetail(), "statistics.day.add_entry"), Qt::LeftButton);
        QLineEdit* field = page.editor()->amountField()->stepper()->field();
        QTest::keyClicks(field, QStringLiteral("650"));
        // Tab leaves the field, so the typed 650 is committed to the editor's state before the
        // language changes again.
        QTest::keyClick(field, Qt::Key_Tab);
        LocalizationController::shared().setLanguage(QStringLiteral("en"));
        PopoverFixture::settle();
        QVERIFY(page.showsDayDetail());
        QCOMPARE(page.dayDetail()->title(), QStringLiteral("Monday, February 10"));
        QVERIFY(page.editor());
        // The editor stays open for the same day and in add mode, with the amount kept.
        QCOMPARE(*page.editorMode(), LogEntryEditorMode::add(QStringLiteral("2025-02-10")));
        QCOMPARE(page.editor()->state().amountMl(), 650.0);
        // The page behind the open editor stays blurred at 8 across the switch.
        QCOMPARE(page.blurRadius(), 8.0);
        QVERIFY(loadedAfter(page, [&] { QTest::mouseClick(page.editor()->saveButton(), Qt::LeftButton); }));
        const QList<HydrationLog> stored = storedLogs(QStringLiteral("2025-02-10"));
        QVERIFY(
            std::any_of(stored.cbegin(), stored.cend(), [](const HydrationLog& log) { return log.amountMl == 650; }));
    }

    void dayWithoutSummaryMeasuresAgainstTheCurrentGoal() {
        StatisticsView& page = openPage();
        // The Wednesday has a log of 500 ml but no stored summary.
        QVERIFY(loadedAfter(page, [&] { page.viewModel().openDayDetail(QStringLiteral("2025-03-05")); }));
        // With no summary of its own the day has no stored goal, so the card measures it against
        // the current goal of 2,300 ml.
        QCOMPARE(page.dayDetail()->summaryCard()->totalText(), QStringLiteral("500 ml / 2,300 ml"));
    }

    void addOnAPastDaySavesIntoItsList() {
        StatisticsView& page = openPage();
        QVERIFY(loadedAfter(page, [&] { page.viewModel().openDayDetail(QStringLiteral("2025-03-06")); }));
        QTest::mouseClick(find(page.dayDetail(), "statistics.day.add_entry"), Qt::LeftButton);
        QVERIFY(page.editorMode());
        QCOMPARE(*page.editorMode(), LogEntryEditorMode::add(QStringLiteral("2025-03-06")));
        // The blur grows over time, so the check retries until it reaches 8.
        QTRY_COMPARE(page.blurRadius(), 8.0);
        QVERIFY(page.editor()->isVisible());

        // Saving with the editor's default amount reloads the page, which the wait catches.
        QVERIFY(loadedAfter(page, [&] { QTest::mouseClick(page.editor()->saveButton(), Qt::LeftButton); }));
        QVERIFY(!page.editorMode());
        QTRY_COMPARE(page.blurRadius(), 0.0);
        // The Thursday had three rows; the saved entry makes four, in the view as in the store.
        QCOMPARE(page.dayDetail()->rows().size(), 4);
        const QList<HydrationLog> stored = storedLogs(QStringLiteral("2025-03-06"));
        QCOMPARE(stored.size(), 4);
        // The new entry is stored with a manual-entry source.
        QVERIFY(std::any_of(stored.cbegin(), stored.cend(),
                            [](const HydrationLog& log) { return log.source == LogSource::manualEntry; }));
    }

    // The editor opens with its amount focused and the whole figure selected, as Tab into the field leaves it:
    // what a person types first replaces the figure, and Return stores that.
    void editorOpensWithItsAmountReadyToBeTypedOver_data() {
        // `adding` picks add or edit mode; `typed` is the text entered, and `storedMl` is the
        // amount the store must then hold.
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("storedMl");
        QTest::newRow("add") << true << "en"
                             << "500" << 500.0;
        // In German the dot groups thousands, so "1.500" must be read as 1500 ml, not 1.5 ml.
        QTest::newRow("add, German") << true << "de"
                                     << "1.500" << 1500.0;
        QTest::newRow("edit") << false << "en"
                              << "500" << 500.0;
    }
    void editorOpensWithItsAmountReadyToBeTypedOver() {
        QFETCH(bool, adding);
        QFETCH(QString, language);
        QFETCH(QString, typed);
        QFETCH(double, storedMl);
        LocalizationController::shared().setLanguage(language);
        StatisticsView& page = openPage();
        // The window must be active for the field to report focus.
        f->root->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f->root.get()));
        const QString day = QStringLiteral("2025-03-06");
        QVERIFY(loadedAfter(page, [&] { page.viewModel().openDayDetail(day); }));
        // The rows are built after the load, so the test waits for all three of them before
        // clicking.
        QTRY_COMPARE(page.dayDetail()->rows().size(), 3);
        if (adding)
            QTest::mouseClick(find(page.dayDetail(), "statistics.day.add_entry"), Qt::LeftButton);
        else
            QTest::mouseClick(page.dayDetail()->rows().first(), Qt::LeftButton);
        QVERIFY(page.editor());
        QLineEdit* field = page.editor()->amountField()->stepper()->field();
        QVERIFY(field->hasFocus());
        // The whole text is selected, so the first key typed replaces it instead of appending.
        QCOMPARE(field->selectedText(), field->text());

        QTest::keyClicks(field, typed);
        QCOMPARE(field->text(), typed);
        // Return in the field saves and closes the editor, and the save triggers a reload.
        QVERIFY(loadedAfter(page, [&] { QTest::keyClick(field, Qt::Key_Return); }));
        QVERIFY(!page.editorMode());
        QList<double> amounts;
        QStringList shown;
        for (const HydrationLog& log : storedLogs(day)) {
            amounts.append(log.amountMl);
            shown.append(QString::number(log.amountMl));
        }
        // Adding makes four entries; editing rewrites one of the three in place.
        QCOMPARE(amounts.size(), adding ? 4 : 3);
        // On a failure, the message lists the amounts stored.
        QVERIFY2(amounts.contains(storedMl), qPrintable(shown.join(QStringLiteral(", "))));
    }

    void motionEndsAsWithout_data() {
        QTest::addColumn<int>("change");
        // 0 opens the editor on a day detail, 1 closes an editor already open there, and 2
        // switches from the Today tab to the month tab.
        QTest::newRow("editor opens") << 0;
        QTest::newRow("editor closes") << 1;
        QTest::newRow("tab changes") << 2;
    }
    // The editor's card scales and fades in over a blurring page, and out again; the tab bar's plate slides.
    // Each then looks exactly as it does at once under reduced motion.
    void motionEndsAsWithout() {
        QFETCH(int, change);
        // Runs the same change twice, once animated and once under reduced motion, and records the
        // look at the end of each; the two looks must then match.
        const auto run = [&](bool reduced, Testing::Look& look) {
            // The animation clock drives the page's animations, so the test can step them by fixed
            // amounts.
            Testing::AnimationClock clock;
            Testing::MotionPreference preference(reduced);
            StatisticsView& page = openPage();
            const LogEntryEditorMode adding = LogEntryEditorMode::add(QStringLiteral("2025-03-06"));
            if (change < 2)
                QVERIFY(loadedAfter(page, [&] { page.viewModel().openDayDetail(QStringLiteral("2025-03-06")); }));
            if (change == 1)
                page.openEditor(adding);
            // Lets the opening animations end first, so only the change under test is in flight
            // below.
            clock.finish();

            if (change == 0)
                page.openEditor(adding);
            else if (change == 1)
                page.closeEditor();
            else
                QVERIFY(loadedAfter(
                    page, [&] { QTest::mouseClick(find(&page, "statistics.tabbar.month"), Qt::LeftButton); }));
            if (reduced)
                QCOMPARE(Testing::transitionsIn(page), 0);
            // 90 ms into an animated change the state must lie between its start and its end.
            clock.advance(90ms);
            if (!reduced && change < 2) {
                QVERIFY(Testing::transitionsIn(page) > 0);
                // Blur is ramping: above 0 and below the full editor radius, both when opening and
                // when closing.
                QVERIFY(page.blurRadius() > 0 && page.blurRadius() < StatisticsView::editorBlurRadius);
            } else if (!reduced) {
                // The plate's position runs from the Today index to the month index, so it lies
                // strictly between them mid-slide.
                QVERIFY(page.tabBar()->platePosition() > int(StatisticsTab::today));
                QVERIFY(page.tabBar()->platePosition() < int(StatisticsTab::month));
            }
            clock.finish();
            QCOMPARE(Testing::transitionsIn(page), 0);
            // Opening ends at the editor's full blur radius; closing, like switching tabs, ends at
            // 0.
            QCOMPARE(page.blurRadius(), change == 0 ? StatisticsView::editorBlurRadius : 0.0);
            look = Testing::lookOf(*f->root);
        };
        Testing::Look moved, still;
        run(false, moved);
        run(true, still);
        // Both runs are compared as drawn: the animated end state must equal the instant one.
        NERLO_COMPARE_LOOKS(moved, still);
    }

    void deleteInAddModeWritesNothing() {
        StatisticsView& page = openPage();
        // Add mode has no stored log behind it, so a delete has nothing to remove.
        page.openEditor(LogEntryEditorMode::add(QStringLiteral("2025-03-06")));
        // Attached after the editor opens, so only writes made by the delete are counted.
        QSignalSpy saves(&f->store, &PersistenceController::didSave);
        // Emitted straight from the editor, as its delete control would do.
        Q_EMIT page.editor()->deleted();
        QVERIFY(!page.editorMode());
        // Lets any queued save run before the count is read.
        QCoreApplication::processEvents();
        QCOMPARE(saves.size(), 0);
        // The Thursday still holds its three entries.
        QCOMPARE(storedLogs(QStringLiteral("2025-03-06")).size(), 3);
    }

    void todayEntriesOpenTheEditor() {
        // Logs 300 ml at the current time, which becomes today's only entry.
        await(f->hydrationLogs.addLog(std::nullopt, LogSource::quickAdd, 300));
        PopoverFixture::settle();
        StatisticsView& page = openPage();
        TodayTab* today = page.todayTab();
        // Rows appear after the page's first load, so the test waits for them.
        QTRY_COMPARE(today->timeline()->rows().size(), 1);
        QVERIFY(!today->emptyState()->isVisible());

        QTest::mouseClick(today->timeline()->rows().first(), Qt::LeftButton);
        // A row of today opens the editor in edit mode on that log.
        QVERIFY(page.editorMode() && page.editorMode()->isEdit());
        QCOMPARE(page.editorMode()->log()->amountMl, 300.0);
        // A tap beside the card closes it and writes nothing.
        auto* backdrop = find<ModalBackdrop>(&page, "statistics.editor.backdrop");
        // The point (4, 4) lies in the backdrop's corner, outside the card.
        QTest::mouseClick(backdrop, Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(!page.editorMode());

        QTest::mouseClick(today->addButton(), Qt::LeftButton);
        // Today's add button opens add mode for today's key.
        QCOMPARE(*page.editorMode(), LogEntryEditorMode::add(QStringLiteral("2025-03-08")));
    }

    void eachOpeningStartsAfresh() {
        StatisticsView& first = openPage();
        first.setSelectedTab(StatisticsTab::year);
        // Moves the year tab one year back, so a page that kept its state would show offset 1.
        first.viewModel().setYearOffset(1);
        QTest::mouseClick(first.backButton(), Qt::LeftButton);
        QVERIFY(!f->root->showsStatistics());
        f->root->showStatistics(true);
        auto* again = qobject_cast<StatisticsView*>(f->root->page());
        // Compares addresses only: a new page must be a different object from the first.
        QVERIFY(again && again != &first);
        QCOMPARE(again->selectedTab(), StatisticsTab::today);
        // The new page starts on the Today tab with no year offset.
        QCOMPARE(again->viewModel().yearOffset(), 0);
    }

    // Everything a page makes goes with it: no window of its own is left behind, however often it opens,
    // nor the formatters of past days that only it asks for.
    void closedPagesLeaveNoWindowBehind() {
        // Guarded, so the test can see when the closed page has been deleted.
        QPointer<StatisticsView> page(&openPage());
        // Weak pointers hold no ownership: if they expire after the page is gone, the page or its
        // parts held the last references.
        const std::weak_ptr<const DateTextFormatter> weekdays = FormatterCache::shared().shortWeekdayFormatter();
        const std::weak_ptr<const DateTextFormatter> months = FormatterCache::shared().monthTitleFormatter();
        QTest::mouseClick(page->backButton(), Qt::LeftButton);
        // The page is deleted later, so the test waits for the pointer to clear.
        QTRY_VERIFY(page.isNull());
        QVERIFY(weekdays.expired());
        QVERIFY(months.expired());
        // Counted after the first close, so the two openings below must leave the number of
        // top-level windows unchanged.
        const qsizetype windows = QApplication::topLevelWidgets().size();
        for (int opening = 0; opening < 2; ++opening) {
            f->root->showStatistics(true);
            page = qobject_cast<StatisticsView*>(f->root->page());
            QVERIFY(page);
            QTest::mouseClick(page->backButton(), Qt::LeftButton);
            QTRY_VERIFY(page.isNull());
        }
        QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    }

    void todayGoal_data() {
        QTest::addColumn<double>("pageGoal");
        QTest::addColumn<bool>("sealedToday");
        QTest::addColumn<double>("shownGoal");
        // A non-zero goal given to the tab wins over any stored goal.
        QTest::newRow("the page's goal") << 2500.0 << true << 2500.0;
        // With no goal given, today's sealed summary supplies 1800.
        QTest::newRow("today's sealed goal") << 0.0 << true << 1800.0;
        // With neither, the tab falls back to 2000.
        QTest::newRow("neither") << 0.0 << false << 2000.0;
    }
    void todayGoal() {
        QFETCH(double, pageGoal);
        QFETCH(bool, sealedToday);
        QFETCH(double, shownGoal);
        if (sealedToday)
            writeSummary(f->store, QStringLiteral("2025-03-08"), 0, 1800);
        StatisticsViewModel model(f->dailySummaries, f->hydrationLogs, f->store, f->clock);
        // The tab is built directly over the model, showing millilitres.
        TodayTab tab(model, UnitSystem::ml);
        // 0 stands for no goal given, which lets the stored or default goal through.
        tab.setGoalMl(pageGoal);
        // The model's own first load may have finished inside its constructor, before anyone listened.
        QSignalSpy loaded(&model, &StatisticsViewModel::refreshed);
        // A fresh refresh makes sure a `refreshed` signal is caught whatever happened in the
        // constructor.
        model.refresh();
        QVERIFY(!loaded.isEmpty() || loaded.wait(Testing::patience));
        QCOMPARE(tab.effectiveGoalMl(), shownGoal);
        // Nothing logged today: the first-day hero, the empty state and the add button.
        QCOMPARE(tab.hero()->totalMl(), 0.0);
        // The hero reads the effective goal aloud, written as a whole number.
        QVERIFY2(tab.hero()->accessibleValue().contains(formatWholeNumber(shownGoal)),
                 qPrintable(tab.hero()->accessibleValue()));
        QVERIFY(!tab.emptyState()->isHidden());
        QVERIFY(tab.timeline()->isHidden());
        QVERIFY(tab.findChild<AddEntryButton*>("statistics.day.add_entry"));
    }

    // What the page draws, on every tab and a past day, in every language: no text under 11 px and none cut
    // short, the tab bar's titles whole and at one size; no text running into another; the numbers over the week's bars
    // and the months under the year's kept apart and clear of every line, the top line above the tallest bar; one size
    // of value in each row of cards. The week is one whose bars stand close (2600 to 2850 ml).
    void textsKeepTheirSizeAndTheirPlace_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("pastDay");
        // Six languages, each with all four tabs and a past day: 30 rows in all.
        for (const char* language : {"en", "de", "ja", "fr", "es", "tr"}) {
            for (const auto& [name, tab] :
                 {std::pair{"today", StatisticsTab::today}, std::pair{"week", StatisticsTab::week},
                  std::pair{"month", StatisticsTab::month}, std::pair{"year", StatisticsTab::year}})
                QTest::addRow("%s, %s", language, name) << QString::fromLatin1(language) << int(tab) << false;
            // The past day opens from the week tab.
            QTest::addRow("%s, a past day", language)
                << QString::fromLatin1(language) << int(StatisticsTab::week) << true;
        }
    }
    void textsKeepTheirSizeAndTheirPlace() {
        QFETCH(QString, language);
        QFETCH(int, tab);
        QFETCH(bool, pastDay);
        // Kept for the whole test, so the language returns to English even when a check fails
        // early.
        const auto restore = inLanguage(language);
        AnimationClock animations;
        // The close week (2600 to 2850 ml) and five entries today give every tab something to
        // draw.
        writeLivedYear({2600, 2700, 2850, 2400, 2650, 2600, 2550}, 5);
        StatisticsView& page = openPageOn(StatisticsTab(tab));
        if (pastDay)
            QVERIFY(loadedAfter(page, [&] { page.viewModel().openDayDetail(QStringLiteral("2025-03-03")); }));
        // Ends the animations, so texts are measured where they come to rest.
        animations.finish();

        QList<DrawnText> texts;
        const DrawnWindow drawn = drawWindow(f->root.get());
        // Keeps texts drawn by the page's own widgets that are neither covered nor wholly hidden,
        // so the window's other texts and hidden leftovers are not judged.
        for (const DrawnText& text : drawn.texts)
            if (text.widget && page.isAncestorOf(text.widget) && !text.covered && !text.visible.isEmpty())
                texts.append(text);
        // More than five texts guards against a drawing that caught almost nothing.
        QVERIFY(texts.size() > 5);
        const auto where = [](const DrawnText& text) {
            return QStringLiteral("\"%1\" (%2)").arg(text.text, describeWidget(text.widget));
        };
        for (const DrawnText& text : texts) {
            QVERIFY2(text.pixelSize >= 11, qPrintable(where(text) + QStringLiteral(" at %1 px").arg(text.pixelSize)));
            // U+2026 is the horizontal ellipsis, the mark of elided text; clipped text fails as
            // well.
            QVERIFY2(!text.text.contains(QChar(0x2026)) && !text.clipped,
                     qPrintable(where(text) + QStringLiteral(" is cut")));
            if (qobject_cast<StatisticsTabSegment*>(text.widget))
                QVERIFY2(text.pixelSize == NerloFont::bodyStrong.pixelSize,
                         qPrintable(where(text) + QStringLiteral(" shrinks to %1 px").arg(text.pixelSize)));
        }
        for (qsizetype i = 0; i < texts.size(); ++i)
            for (qsizetype j = i + 1; j < texts.size(); ++j) {
                const QRectF a = texts.at(i).visible;
                const QRectF b = texts.at(j).visible;
                // Side by side in a chart, texts keep a gap a reader sees.
                const qreal gap = qobject_cast<BarChartWidget*>(texts.at(i).widget) ? 3 : 0;
                // The 0.5 px tolerance keeps rectangles that only share an edge from counting as
                // overlapping rows.
                const bool sameRows = a.top() < b.bottom() - 0.5 && b.top() < a.bottom() - 0.5;
                // Inside a chart a 3 px gap is required: a text ending at x = 100 and one starting
                // at x = 102 count as touching, since 102 < 100 + 3 − 0.5.
                const bool touching = a.left() < b.right() + gap - 0.5 && b.left() < a.right() + gap - 0.5;
                QVERIFY2(!(sameRows && touching),
                         qPrintable(where(texts.at(i)) + QStringLiteral(" runs into ") + where(texts.at(j))));
            }
        for (const DrawnLine& line : drawn.lines) {
            // Only chart lines of visible charts are checked against text.
            if (!qobject_cast<BarChartWidget*>(line.widget) || !line.widget->isVisible())
                continue;
            for (const DrawnText& text : texts) {
                if (text.widget != line.widget)
                    continue;
                // The text's box is grown by 1 px above and below, so a line grazing its edge also
                // fails.
                const QRectF box = text.visible.adjusted(0, -1, 0, 1);
                const bool across = std::min(line.line.x1(), line.line.x2()) < box.right() &&
                                    std::max(line.line.x1(), line.line.x2()) > box.left();
                // Only `y1` is compared, so the lines are treated as horizontal; a line that
                // overlaps the box sideways and whose height falls inside it crosses the text.
                QVERIFY2(!(across && line.line.y1() > box.top() && line.line.y1() < box.bottom()),
                         qPrintable(where(text) + QStringLiteral(" is crossed by a line at %1").arg(line.line.y1())));
            }
        }
        for (BarChartWidget* chart : page.findChildren<BarChartWidget*>()) {
            if (!chart->isVisible())
                continue;
            double tallest = 0;
            for (const BarChartWidget::Bar& bar : chart->bars())
                tallest = std::max(tallest, bar.value);
            // The top tick must be strictly above the tallest bar; the week's tallest is 2850 ml.
            QVERIFY(chart->ticks().last() > tallest);
        }
        for (StatCardRow* row : page.findChildren<StatCardRow*>()) {
            if (!row->isVisible())
                continue;
            QSet<int> sizes;
            for (StatCard* card : row->cards())
                if (card->isVisible() && !card->value().isEmpty())
                    sizes.insert(card->valuePixelSize());
            QVERIFY2(sizes.size() == 1, qPrintable(QStringLiteral("values at %1 sizes").arg(sizes.size())));
        }
    }

    // A past day's add button lies whole in the popover with the page's margin under it, in every language,
    // whether the day's entries fit the page or scroll.
    void dayAddButtonKeepsItsMargin_data() {
        QTest::addColumn<QString>("language");
        // `entries` picks between a list that fits the page (7) and one that scrolls (25).
        QTest::addColumn<int>("entries");
        for (const char* language : {"en", "de", "ja", "fr", "es", "tr"})
            for (const int entries : {7, 25})
                QTest::addRow("%s, %d entries", language, entries) << QString::fromLatin1(language) << entries;
    }
    void dayAddButtonKeepsItsMargin() {
        QFETCH(QString, language);
        QFETCH(int, entries);
        const auto restore = inLanguage(language);
        AnimationClock animations;
        writeLivedYear({2600, 2700, 2850, 2400, 2650, 2600, 2550}, 5);
        // A long Turkish name, used for every fifth entry, makes some rows wrap.
        const DrinkPreset named = f->addPreset(QStringLiteral("Zencefilli limonlu ballı bitki çayı"), 330, false);
        // Entries start at 05:00 and come 30 minutes apart, so the 25th is at 17:00, still on the
        // same day; amounts run 200, 210, 220 ml and so on.
        for (int i = 0; i < entries; ++i)
            await(f->hydrationLogs.addLog(
                i % 5 == 2 ? std::optional(named) : std::nullopt, LogSource::customAmount, 200 + 10 * i,
                QDateTime(QDate(2025, 3, 3), QTime(5, 0), f->clock.now().timeZone()).addSecs(1800 * i)));
        StatisticsView& page = openPageOn(StatisticsTab::week);
        QVERIFY(loadedAfter(page, [&] { page.viewModel().openDayDetail(QStringLiteral("2025-03-03")); }));
        animations.finish();
        QApplication::processEvents();
        const QWidget* add = page.dayDetail()->addButton();
        // The add button's lower edge, in the root's coordinates.
        const int bottom = add->mapTo(f->root.get(), QPoint(0, add->height())).y();
        // At least 16 px of the popover must remain below the add button.
        QVERIFY2(f->root->height() - bottom >= 16,
                 qPrintable(QStringLiteral("%1 px under the add button").arg(f->root->height() - bottom)));
    }

    // Each tab's title keeps clear of the plate under it, in every language at the page's width, whole and at its
    // full size; in a bar too narrow for its titles they shrink, and then are cut, inside the same padding.
    void tabTitlesKeepClearOfTheirPlates_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        for (const char* language : {"en", "de", "ja", "fr", "es", "tr"})
            QTest::addRow("%s", language) << QString::fromLatin1(language) << 288;
        // At 200 px the titles no longer fit at full size, so there the test checks only the
        // padding.
        QTest::addRow("fr, a narrow bar") << QStringLiteral("fr") << 200;
    }
    void tabTitlesKeepClearOfTheirPlates() {
        QFETCH(QString, language);
        QFETCH(int, width);
        const auto restore = inLanguage(language);
        QWidget holder;
        // The holder is the only window, so the bar is measured alone at exactly `width`.
        holder.resize(width, 60);
        auto* bar = new StatisticsTabBar(&holder);
        // The bar gets its hinted height at the full width.
        bar->setGeometry(0, 0, width, bar->sizeHint().height());
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));
        const DrawnWindow drawn = drawWindow(&holder);
        for (const StatisticsTab tab : allStatisticsTabs) {
            StatisticsTabSegment* segment = bar->segment(tab);
            const QRectF plate(segment->mapTo(&holder, QPoint()), segment->size());
            const auto title = std::find_if(drawn.texts.cbegin(), drawn.texts.cend(),
                                            [&](const DrawnText& text) { return text.widget == segment; });
            QVERIFY2(title != drawn.texts.cend(), qPrintable(segment->text() + QStringLiteral(" is not drawn")));
            // Each title's box keeps at least 5 px of its plate on both sides.
            QVERIFY2(title->box.left() >= plate.left() + 5 && title->box.right() <= plate.right() - 5,
                     qPrintable(QStringLiteral("\"%1\" runs from %2 to %3 on a plate from %4 to %5")
                                    .arg(title->text)
                                    .arg(title->box.left())
                                    .arg(title->box.right())
                                    .arg(plate.left())
                                    .arg(plate.right())));
            // At the page's width every title is drawn whole and at full size.
            if (width == 288) {
                QCOMPARE(title->text, segment->text());
                QCOMPARE(title->pixelSize, NerloFont::bodyStrong.pixelSize);
            }
        }
    }

    // The tabs as they are laid out in every language: a tab scrolls, and shows its scroll bar, only when it
    // is taller than the page (never an empty week, never a month); the cards and the chart end where the tab
    // bar ends; the cards of a row are equally wide, and their titles and captions take at most two lines,
    // whole; the numbers over the bars are written as the axis writes its own; the streak card counts its days
    // as the Today tab does.
    void tabsLineUpInEveryLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("emptyWeek");
        for (const char* language : {"en", "de", "ja", "fr", "es", "tr"}) {
            const QString code = QString::fromLatin1(language);
            // Six languages with four rows each: 24 rows.
            QTest::addRow("%s, week", language) << code << int(StatisticsTab::week) << false;
            QTest::addRow("%s, empty week", language) << code << int(StatisticsTab::week) << true;
            QTest::addRow("%s, month", language) << code << int(StatisticsTab::month) << false;
            QTest::addRow("%s, year", language) << code << int(StatisticsTab::year) << false;
        }
    }
    void tabsLineUpInEveryLanguage() {
        QFETCH(QString, language);
        QFETCH(int, tab);
        QFETCH(bool, emptyWeek);
        const auto restore = inLanguage(language);
        AnimationClock animations;
        StatisticsView* opened = nullptr;
        if (emptyWeek) {
            // A fresh store holding only the February day, so the last seven days are empty.
            f = std::make_unique<PopoverWidgetFixture>();
            writeHistory(f->store, {HistoryDay{"2025-02-10", {1500, 900}, 2300, true}});
            PopoverFixture::settle();
            // `openPage` rather than `openPageOn`, which would wait for summaries this store never
            // has.
            opened = &openPage();
            QVERIFY(loadedAfter(*opened, [&] { opened->setSelectedTab(StatisticsTab::week); }));
            QVERIFY(opened->viewModel().lastSevenDaysSummaries().isEmpty());
        } else {
            writeLivedYear({2600, 2700, 2850, 2400, 2650, 2600, 2550}, 5);
            opened = &openPageOn(StatisticsTab(tab));
        }
        StatisticsView& page = *opened;
        animations.finish();
        QApplication::processEvents();
        QWidget* shown = tabOf(page, StatisticsTab(tab));
        // A scroll area re-parents its content into its viewport, so the tab's grandparent is the
        // scroll area.
        auto* scroll = qobject_cast<QScrollArea*>(shown->parentWidget()->parentWidget());
        QVERIFY(scroll && scroll->isVisible());

        // The tab overflows when it stands taller than the viewport that shows it.
        const bool overflows = shown->height() > scroll->viewport()->height();
        bool barShown = false;
        // True if any vertical scroll bar inside the area is visible.
        for (const QScrollBar* bar : scroll->findChildren<QScrollBar*>())
            barShown = barShown || (bar->orientation() == Qt::Vertical && bar->isVisible());
        // The scroll bar shows exactly when the tab overflows.
        QCOMPARE(barShown, overflows);
        if (emptyWeek || StatisticsTab(tab) == StatisticsTab::month)
            QVERIFY2(
                !overflows,
                qPrintable(
                    QStringLiteral("%1 px in a page of %2 px").arg(shown->height()).arg(scroll->viewport()->height())));

        const auto rightEdge = [&](const QWidget* widget) {
            // The right edge of `widget`, in the page's coordinates.
            return widget->mapTo(&page, QPoint(widget->width(), 0)).x();
        };
        const int tabBarEnd = rightEdge(page.tabBar());
        QList<QWidget*> panels;
        for (StatCard* card : shown->findChildren<StatCard*>())
            panels.append(card);
        for (BarChartWidget* chart : shown->findChildren<BarChartWidget*>())
            panels.append(chart);
        for (MonthHeatmap* heatmap : shown->findChildren<MonthHeatmap*>())
            panels.append(heatmap);
        int rightmost = 0;
        for (const QWidget* panel : std::as_const(panels))
            if (panel->isVisible())
                rightmost = std::max(rightmost, rightEdge(panel));
        // An empty week is left out, since it may show no panel at all.
        if (!emptyWeek)
            QCOMPARE(rightmost, tabBarEnd);

        // A tab that scrolls shows some of its cards whole at its top, the others at its end: each card is read
        // where it shows whole.
        const DrawnWindow drawn = drawWindow(f->root.get());
        QHash<const StatCard*, const DrawnWindow*> whereWhole;
        // Records, for each card not yet seen, the first drawing in which the card lies fully
        // inside the viewport.
        const auto noteWholeCards = [&](const DrawnWindow* drawing) {
            const QRect view(scroll->viewport()->mapTo(&page, QPoint()), scroll->viewport()->size());
            for (StatCard* card : shown->findChildren<StatCard*>())
                if (!whereWhole.contains(card) && view.contains(QRect(card->mapTo(&page, QPoint()), card->size())))
                    whereWhole.insert(card, drawing);
        };
        noteWholeCards(&drawn);
        // Scrolls to the end to find the cards that show whole only there.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QApplication::processEvents();
        const DrawnWindow drawnAtTheEnd = drawWindow(f->root.get());
        noteWholeCards(&drawnAtTheEnd);
        // Scrolls back to the top, so later checks see the tab as opened.
        scroll->verticalScrollBar()->setValue(0);
        QApplication::processEvents();
        // Lines of each card's title and caption: the title is drawn in TextSecondary, the caption in
        // TextTertiary, a line at a time.
        QHash<const StatCard*, std::pair<int, int>> lines;
        // Each visible card is read from the drawing where it showed whole.
        for (StatCard* card : shown->findChildren<StatCard*>()) {
            if (!card->isVisible())
                continue;
            QVERIFY2(whereWhole.contains(card), qPrintable(card->title() + QStringLiteral(" never shows whole")));
            QSet<int> titleLines;
            QSet<int> captionLines;
            for (const DrawnText& text : whereWhole.value(card)->texts) {
                if (text.widget != card)
                    continue;
                // Titles are told from captions by colour; each distinct rounded top is one line.
                if (text.colour == Theme::color(ColorToken::TextSecondary))
                    titleLines.insert(qRound(text.box.top()));
                else if (text.colour == Theme::color(ColorToken::TextTertiary))
                    captionLines.insert(qRound(text.box.top()));
                QVERIFY2(!text.text.contains(QChar(0x2026)) && !text.clipped,
                         qPrintable(QStringLiteral("\"%1\" is cut").arg(text.text)));
            }
            // Titles need one or two lines and captions no more than two.
            QVERIFY2(titleLines.size() >= 1 && titleLines.size() <= 2 && captionLines.size() <= 2,
                     qPrintable(QStringLiteral("%1: %2 title lines, %3 caption lines")
                                    .arg(card->title())
                                    .arg(titleLines.size())
                                    .arg(captionLines.size())));
            // The line counts are kept to excuse wider cards in the row check below.
            lines.insert(card, {int(titleLines.size()), int(captionLines.size())});
        }
        // The cards of a row are equally wide, but for one whose words need two lines even so.
        for (StatCardRow* row : shown->findChildren<StatCardRow*>()) {
            if (!row->isVisible())
                continue;
            // Starts from the row's width, so any visible card narrows it.
            int narrowest = row->width();
            for (const StatCard* card : row->cards())
                if (card->isVisible())
                    narrowest = std::min(narrowest, card->width());
            for (const StatCard* card : row->cards())
                if (card->isVisible() && card->width() > narrowest + 1)
                    QVERIFY2(lines.value(card).first == 2 || lines.value(card).second == 2,
                             qPrintable(QStringLiteral("%1 is %2 px wide, the narrowest card %3 px")
                                            .arg(card->title())
                                            .arg(card->width())
                                            .arg(narrowest)));
        }

        if (StatisticsTab(tab) == StatisticsTab::week && !emptyWeek) {
            // A number of four digits or more is grouped everywhere or nowhere on the chart.
            QSet<bool> grouped;
            QStringList numbers;
            for (const DrawnText& text : drawn.texts) {
                if (!qobject_cast<BarChartWidget*>(text.widget))
                    continue;
                QString digits = text.text;
                // Keeps only the digits, so the length of the rest shows whether the number
                // carries a separator.
                digits.removeIf([](QChar c) { return !c.isDigit(); });
                if (digits.size() < 4)
                    continue;
                // True when the text holds anything besides digits; a set of size 1 means every
                // number is written the same way.
                grouped.insert(text.text.size() > digits.size());
                numbers.append(text.text);
            }
            // The axis and the bars together must give at least four such numbers.
            QVERIFY(numbers.size() >= 4);
            QVERIFY2(grouped.size() == 1, qPrintable(numbers.join(QStringLiteral(" | "))));

            // The written week is long enough that the current streak exceeds one day.
            const int streak = page.viewModel().currentStreak();
            QVERIFY(streak > 1);
            for (const StatCard* card : shown->findChildren<StatCard*>())
                if (card->title() == localizedString(QStringLiteral("statistics.metric.streak")))
                    QVERIFY2(card->value().contains(StatisticsRules::streakText(streak)), qPrintable(card->value()));
        }
    }

    // On a small screen (960x540 and 1024x600 under a panel, eight drinks pinned, the banner up) a tab taller
    // than the page scrolls by its items: wherever it comes to rest, opened, a notch of the wheel at a time down
    // to its end and back up, neither the tab bar above it nor the page's lower edge cuts a card, a chart, the
    // pager or a line of text. At its end the page's lower edge meets the last item, with no room left empty
    // under it; only the tab bar may cut an item there.
    void tabsAtRestCutNoCard_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("room");
        // Indexed by the tab's value, so the tab enum's order must match these names.
        const char* const names[] = {"today", "week", "month", "year"};
        // Six languages, four tabs and two heights: 48 rows.
        for (const char* language : {"en", "de", "ja", "fr", "es", "tr"})
            for (const StatisticsTab tab : allStatisticsTabs)
                for (const int room : {516, 568})
                    QTest::addRow("%s, %s, %d px", language, names[int(tab)], room)
                        << QString::fromLatin1(language) << int(tab) << room;
    }
    void tabsAtRestCutNoCard() {
        QFETCH(QString, language);
        QFETCH(int, tab);
        QFETCH(int, room);
        const auto restore = inLanguage(language);
        AnimationClock animations;
        // Fourteen entries today make the Today list long.
        writeLivedYear({2600, 2700, 2850, 2400, 2650, 2600, 2550}, 14);
        // Eight presets written with their last flag true, giving the eight pinned drinks that
        // take room at the top.
        for (int i = 0; i < 8; ++i)
            f->addPreset(QStringLiteral("Drink %1").arg(i), 200 + 10 * i, true);
        // Notifications denied, which raises the banner.
        f->notifications.setStatus(QuendrelKit::UNAuthorizationStatus::denied);
        (f->model ? *f->model : f->makeModel()).setHeightLimit(room);
        StatisticsView& page = openPageOn(StatisticsTab(tab));
        animations.finish();
        QApplication::processEvents();
        QWidget* root = f->root.get();
        // The popover must fit inside the room it was given.
        QVERIFY2(root->height() <= room, qPrintable(QStringLiteral("%1 px high").arg(root->height())));
        QWidget* shown = tabOf(page, StatisticsTab(tab));
        auto* scroll = qobject_cast<QAbstractScrollArea*>(shown->parentWidget()->parentWidget());
        QVERIFY(scroll && scroll->isVisible());
        QScrollBar* position = scroll->verticalScrollBar();
        // What a person sees of the page: the view, inside the window.
        const QRect view = QRect(scroll->mapTo(root, QPoint()), scroll->size()) & root->rect();

        const auto verifyAtRest = [&](const QString& where) {
            QApplication::processEvents();
            // At the end only if the tab can scroll at all and stands at its maximum.
            const bool atTheEnd = position->maximum() > 0 && position->value() == position->maximum();
            // At the end the tab bar may cut an item at the top, so only the lower edge is checked
            // there; elsewhere both edges are.
            const Qt::Edges cutting = atTheEnd ? Qt::BottomEdge : Qt::TopEdge | Qt::BottomEdge;
            const QStringList cut = partlyInView(root, drawWindow(root), scroll, where, cutting);
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
            // The viewport clipped to the view: what is actually visible.
            const QRect seen = QRect(scroll->viewport()->mapTo(root, QPoint()), scroll->viewport()->size()) & view;
            QStringList panels;
            for (QWidget* panel : shown->findChildren<QWidget*>()) {
                // The kinds of widget that count as items of a tab.
                const bool isPanel = qobject_cast<StatCard*>(panel) || qobject_cast<BarChartWidget*>(panel) ||
                                     qobject_cast<MonthHeatmap*>(panel) || qobject_cast<PeriodPager*>(panel) ||
                                     qobject_cast<HeroProgressDisplay*>(panel) || qobject_cast<StreakBadge*>(panel) ||
                                     qobject_cast<EmptyStateView*>(panel) || qobject_cast<AddEntryButton*>(panel);
                if (!isPanel || !panel->isVisibleTo(root))
                    continue;
                const QRect whole(panel->mapTo(root, QPoint()), panel->size());
                const QRect part = whole & seen;
                // A panel partly visible fails, unless the tab is at its end and only the panel's
                // top is cut.
                if (!part.isEmpty() && part != whole && (!atTheEnd || part.bottom() < whole.bottom()))
                    panels.append(QStringLiteral("%1: %2 \"%3\": %4 of its %5 px in view")
                                      .arg(where, describeWidget(panel), panel->accessibleName())
                                      .arg(part.height())
                                      .arg(whole.height()));
            }
            QVERIFY2(panels.isEmpty(), qPrintable(panels.join(QLatin1Char('\n'))));
            if (!atTheEnd)
                return;
            int lastEnd = 0;
            // The lowest visible item end, in the root's coordinates.
            for (const QWidget* end : itemEndsOf(page, StatisticsTab(tab)))
                if (end && end->isVisibleTo(root))
                    lastEnd = std::max(lastEnd, end->mapTo(root, QPoint(0, end->height())).y());
            // `QRect::bottom()` is one less than top plus height, so a last item ending flush with
            // the view ends at `view.bottom() + 1`.
            QVERIFY2(lastEnd == view.bottom() + 1,
                     qPrintable(QStringLiteral("%1: the last item ends at %2 px, the view at %3 px: %4 px empty")
                                    .arg(where)
                                    .arg(lastEnd)
                                    .arg(view.bottom() + 1)
                                    .arg(view.bottom() + 1 - lastEnd)));
        };
        verifyAtRest(QStringLiteral("opened"));
        // In the tab's side padding, where no control takes the wheel for itself.
        const QPoint aside = scroll->mapTo(root, QPoint(4, scroll->height() / 2));
        // At most 20 notches down, stopping as soon as the end is reached.
        for (int notch = 1; notch <= 20 && position->value() < position->maximum(); ++notch) {
            turnWheel(root, aside, -1);
            verifyAtRest(QStringLiteral("after %1 notches down").arg(notch));
            // Stops at the first failure rather than repeating it for every notch.
            if (QTest::currentTestFailed())
                return;
        }
        // Twenty notches must reach the end.
        QCOMPARE(position->value(), position->maximum());
        // Back up to the top, again at most 20 notches.
        for (int notch = 1; notch <= 20 && position->value() > 0; ++notch) {
            turnWheel(root, aside, 1);
            verifyAtRest(QStringLiteral("after %1 notches up").arg(notch));
            if (QTest::currentTestFailed())
                return;
        }
        // Twenty notches up must reach the top again.
        QCOMPARE(position->value(), 0);
    }

    // A day's amount reads alike on the week's chart, its cards and the day's detail, in every language: the
    // four digits a day holds are grouped as the language groups them (Spanish too, which by itself would not
    // group four digits but does group the five of an axis beside them), on the axes of both charts as over the
    // bars.
    void amountsAreWrittenOneWay_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("separator");
        QTest::newRow("en") << "en"
                            << ",";
        QTest::newRow("de") << "de"
                            << ".";
        QTest::newRow("ja") << "ja"
                            << ",";
        // French groups with U+202F, the narrow no-break space.
        QTest::newRow("fr") << "fr" << u"\u202F"_s;
        QTest::newRow("es") << "es"
                            << ".";
        QTest::newRow("tr") << "tr"
                            << ".";
    }
    void amountsAreWrittenOneWay() {
        QFETCH(QString, language);
        QFETCH(QString, separator);
        const auto restore = inLanguage(language);
        AnimationClock animations;
        // Uses the same close week as the layout tests; its heaviest day is 2850 ml.
        writeLivedYear({2600, 2700, 2850, 2400, 2650, 2600, 2550}, 5);
        StatisticsView& page = openPageOn(StatisticsTab::week);
        // Checks the week tab first, then moves to the year tab.
        for (const StatisticsTab tab : {StatisticsTab::week, StatisticsTab::year}) {
            if (tab == StatisticsTab::year)
                QVERIFY(loadedAfter(page, [&] { page.setSelectedTab(tab); }));
            animations.finish();
            QApplication::processEvents();
            QStringList figures;
            for (const DrawnText& text : drawWindow(f->root.get()).texts) {
                auto* chart = qobject_cast<BarChartWidget*>(text.widget);
                if (!chart || !chart->isVisible())
                    continue;
                QString digits = text.text;
                digits.removeIf([](QChar c) { return !c.isDigit(); });
                // Only four-digit figures are checked; their grouping is the case the test covers.
                if (digits.size() != 4)
                    continue;
                figures.append(text.text);
                // A four-digit figure must read first digit, separator, rest: 2850 in German reads
                // "2.850".
                QCOMPARE(text.text, digits.left(1) + separator + digits.mid(1));
            }
            // The week writes its axis and the numbers over its bars, the year its axis.
            QVERIFY2(figures.size() >= (tab == StatisticsTab::week ? 4 : 2), qPrintable(figures.join(u'|')));
        }

        // 2850 ml, the Monday's amount, written in the row's grouping.
        const QString day = u'2' + separator + QStringLiteral("850");
        // Returns to the week tab for its bars and cards.
        QVERIFY(loadedAfter(page, [&] { page.setSelectedTab(StatisticsTab::week); }));
        QStringList annotations;
        for (const BarChartWidget::Bar& bar : page.weekTab()->chart()->bars())
            annotations.append(bar.annotation);
        // The Monday's bar carries that figure as its annotation.
        QVERIFY2(annotations.contains(day), qPrintable(annotations.join(u'|')));
        QStringList values;
        for (const StatCard* card : page.weekTab()->findChildren<StatCard*>())
            values.append(card->value());
        // A card shows the same figure with its unit.
        QVERIFY2(values.contains(day + QStringLiteral(" ml")), qPrintable(values.join(u'|')));
        QVERIFY(loadedAfter(page, [&] { page.viewModel().openDayDetail(QStringLiteral("2025-03-03")); }));
        QCOMPARE(page.dayDetail()->summaryCard()->totalText(),
                 day + QStringLiteral(" ml / 2") + separator + QStringLiteral("300 ml"));
    }

    // The week's chart shows the figure of each of its seven days at the popover's width, in every language,
    // each clear of the others: right above its bar where it fits, else a line above its neighbour's, never
    // further; the axis ends at the lowest round top that leaves them that room.
    void weekChartShowsEveryDaysFigure_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QList<double>>("week");
        QTest::addColumn<double>("top");
        for (const char* language : {"en", "de", "ja", "fr", "es", "tr"}) {
            // The close days top at 2850 ml, and the axis ends at 3000.
            QTest::addRow("%s, close days", language)
                << QString::fromLatin1(language) << QList<double>{2600, 2700, 2850, 2400, 2650, 2600, 2550} << 3000.0;
            // One day far above the others: the axis follows it, not a top twice its height.
            QTest::addRow("%s, one heavy day", language)
                << QString::fromLatin1(language) << QList<double>{2600, 2400, 2850, 10750, 2500, 2650, 2300} << 12000.0;
            // Five digits, grouped, are wider than a day's band.
            QTest::addRow("%s, heavy days", language)
                << QString::fromLatin1(language) << QList<double>{12500, 11800, 12650, 10600, 12550, 11900, 12400}
                << 15000.0;
        }
    }
    void weekChartShowsEveryDaysFigure() {
        QFETCH(QString, language);
        QFETCH(QList<double>, week);
        QFETCH(double, top);
        const auto restore = inLanguage(language);
        AnimationClock animations;
        // Two entries today; the week carries the amounts under test.
        writeLivedYear(week, 2);
        StatisticsView& page = openPageOn(StatisticsTab::week);
        animations.finish();
        QApplication::processEvents();
        BarChartWidget* chart = page.weekTab()->chart();
        QVERIFY(chart->isVisible());
        // The axis's top tick must be exactly the expected round top.
        QCOMPARE(chart->ticks().last(), top);
        QStringList expected;
        for (const double ml : week)
            expected.append(formatWholeNumber(ml));
        QStringList shownTexts;
        const QList<BarChartWidget::Annotation> shown = chart->shownAnnotations();
        const QRectF plot = chart->plotRect();
        // Pairs the i-th annotation shown with the i-th day; the comparison of texts after the
        // loop confirms that all seven are shown in order.
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const BarChartWidget::Annotation& annotation = shown.at(i);
            shownTexts.append(annotation.text);
            // The annotation's box must lie fully inside the chart.
            QVERIFY2(QRectF(chart->rect()).contains(annotation.box), qPrintable(annotation.text));
            // Over its own bar, its foot on the bar's top or on the line of a neighbour's figure.
            const qreal barTop = plot.bottom() - plot.height() * week.at(i) / chart->ticks().last();
            // Centred on its own band, within half a pixel.
            QVERIFY2(qAbs(annotation.box.center().x() - chart->bandRect(int(i)).center().x()) < 0.5,
                     qPrintable(annotation.text + QStringLiteral(" is not over its bar")));
            // Placed if its foot rests on its bar's top, or on the top of a neighbour's
            // annotation.
            bool placed = qAbs(annotation.box.bottom() - barTop) < 0.5;
            for (const qsizetype neighbour : {i - 1, i + 1})
                placed = placed || (neighbour >= 0 && neighbour < shown.size() &&
                                    qAbs(annotation.box.bottom() - shown.at(neighbour).box.top()) < 0.5);
            QVERIFY2(placed, qPrintable(QStringLiteral("%1 stands %2 px above its bar")
                                            .arg(annotation.text)
                                            .arg(barTop - annotation.box.bottom())));
        }
        // All seven figures are shown, in the days' order.
        QCOMPARE(shownTexts, expected);
        for (qsizetype i = 0; i < shown.size(); ++i)
            for (qsizetype j = i + 1; j < shown.size(); ++j)
                QVERIFY2(
                    !shown.at(i).box.adjusted(-1.5, 0, 1.5, 0).intersects(shown.at(j).box.adjusted(-1.5, 0, 1.5, 0)),
                    qPrintable(shown.at(i).text + QStringLiteral(" runs into ") + shown.at(j).text));
    }

    // A drink's long name in Today's list and a past day's takes the row's width up to the amount and the lines it
    // needs, whole, the row as tall as they are.
    void longDrinkNamesTakeTheRowsWidth() {
        const QString name = QStringLiteral("Infusion camomille miel citron");
        // Three rows today and one yesterday, each carrying the long name.
        writeNamedDrinks(name, QStringLiteral("drop.fill"));
        StatisticsView& page = openPage();
        TodayTimelineView* timeline = page.todayTab()->timeline();
        // Waits until all three rows exist and are shown.
        QTRY_VERIFY(timeline->rows().size() == 3 && timeline->rows().first()->isVisible());
        QApplication::processEvents();
        const auto checkRows = [&](const QList<TodayTimelineRow*>& rows) {
            for (const TodayTimelineRow* row : rows) {
                const QStringList lines = row->nameLines();
                // The lines, joined back with spaces, must give the whole name, so nothing is
                // dropped or elided.
                QVERIFY2(lines.join(u' ') == name, qPrintable(lines.join(u'|')));
                // Each row stands at least as tall as its wrapped lines need at its width.
                QVERIFY(row->height() >= row->heightForWidth(row->width()));
            }
        };
        checkRows(timeline->rows());
        // Yesterday's single row, in the day detail.
        QVERIFY(loadedAfter(page, [&] { page.viewModel().openDayDetail(QStringLiteral("2025-03-07")); }));
        QTRY_VERIFY(page.dayDetail()->rows().size() == 1 && page.dayDetail()->rows().first()->isVisible());
        QApplication::processEvents();
        checkRows(page.dayDetail()->rows());
    }

    // The year's favourite drink shows its icon as the popover and the settings draw it, never its name as text.
    void topDrinkDrawsItsIcon() {
        // A preset whose icon is drawn rather than written; the name must still appear.
        writeNamedDrinks(QStringLiteral("Verre"), QStringLiteral("drop.fill"));
        StatisticsView& page = openPage();
        QVERIFY(loadedAfter(page, [&] { page.setSelectedTab(StatisticsTab::year); }));
        StatCard* card = nullptr;
        // Finds the card by its localized title; if several match, the last one wins.
        for (StatCard* candidate : page.yearTab()->findChildren<StatCard*>())
            if (candidate->title() == localizedString(QStringLiteral("statistics.year.top_drink")))
                card = candidate;
        QVERIFY(card);
        QTRY_VERIFY(card->isVisible());
        QCOMPARE(card->value(), QStringLiteral("Verre"));
        QCOMPARE(card->valueIcon(), QStringLiteral("drop.fill"));
        // The icon's identifier must not leak into the accessible name.
        QVERIFY2(!card->accessibleName().contains(QStringLiteral("drop.fill")), qPrintable(card->accessibleName()));
        // The card is the tab's last item, which at the popover's height shows at the tab's end only, once the
        // tab has the height its layout asks for.
        QWidget* tab = page.yearTab();
        auto* scroll = qobject_cast<QAbstractScrollArea*>(tab->parentWidget()->parentWidget());
        QVERIFY(scroll);
        // Until the tab reaches the height its layout asks for, the maximum scroll may not reach
        // the card.
        QTRY_VERIFY(tab->height() >= tab->minimumSizeHint().height());
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        // After scrolling to the end, the card lies fully inside the viewport.
        QTRY_VERIFY(QRect(scroll->viewport()->mapTo(tab->window(), QPoint()), scroll->viewport()->size())
                        .contains(QRect(card->mapTo(tab->window(), QPoint()), card->size())));
        bool nameDrawn = false;
        for (const DrawnText& text : drawWindow(f->root.get()).texts) {
            if (text.widget != card)
                continue;
            // The card draws the drink's name, never the icon's identifier as text.
            QVERIFY2(!text.text.contains(QStringLiteral("drop.fill")), qPrintable(text.text));
            nameDrawn = nameDrawn || text.text == QStringLiteral("Verre");
        }
        QVERIFY(nameDrawn);
    }

    // Today's entries take the height the page has: five show whole, and more fill it down to the add button
    // before they scroll.
    void todayListTakesThePagesRoom() {
        // Five entries today fit without scrolling.
        writeLivedYear({2000}, 5);
        StatisticsView& page = openPage();
        WholeRowList* list = nullptr;
        QTRY_VERIFY((list = page.todayTab()->timeline()->list()) && page.todayTab()->timeline()->rows().size() == 5);
        QApplication::processEvents();
        // Nothing is hidden below, and the list starts at its first row.
        QVERIFY(!list->showsMoreBelow());
        QCOMPARE(list->firstShownRow(), 0);

        // A new store with fourteen entries, and a second page opened on it.
        writeLivedYear({2000}, 14);
        StatisticsView& full = openPage();
        QTRY_VERIFY((list = full.todayTab()->timeline()->list()) && full.todayTab()->timeline()->rows().size() == 14);
        // The rows are measured again once they are polished, on a later turn of the event loop.
        QTRY_VERIFY(list->height() > TodayTimelineView::maxListHeight && list->showsMoreBelow());
        // The add button stays in sight below the list, the page not scrolled.
        const QWidget* add = full.todayTab()->addButton();
        const QWidget* viewport = full.todayTab()->parentWidget();
        QVERIFY(QRect(QPoint(), viewport->size()).contains(QRect(add->mapTo(viewport, QPoint()), add->size())));
        // Less than a row of room is left under it.
        const int below = viewport->height() - (add->mapTo(viewport, QPoint()).y() + add->height());
        // Less than one row's height plus 20 px remains between the add button and the viewport's
        // lower edge.
        QVERIFY2(below < list->findChildren<TodayTimelineRow*>().first()->height() + 4 + 16,
                 qPrintable(QString::number(below)));
    }

    // On a short screen the Today tab scrolls, and its list too. With the pointer resting over the list, the
    // wheel scrolls the list as far as it goes and then the page on; a list with nothing more that way never
    // holds the page still.
    void theWheelOverTheListGoesOnToThePage_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("notches");
        QTest::addColumn<bool>("listScrolls");
        // Six rows, eight notches down: the list scrolls to its end, then the page moves on.
        QTest::newRow("down, past the list's end") << 6 << -8 << true;
        // Two rows fit, so the first notch down moves the page at once.
        QTest::newRow("down, a list that fits") << 2 << -1 << false;
        // Scrolling up from the page's end: the list already shows its first row, so only the page
        // moves.
        QTest::newRow("up, past the list's start") << 6 << 1 << false;
    }
    void theWheelOverTheListGoesOnToThePage() {
        QFETCH(int, rows);
        QFETCH(int, notches);
        QFETCH(bool, listScrolls);
        PageScrollArea page;
        auto* tab = new QWidget;
        auto* column = new QVBoxLayout(tab);
        column->setContentsMargins(0, 0, 0, 0);
        // The constructor's two numbers are passed as given; this test reads only scrolling and
        // shown rows.
        auto* list = new WholeRowList(4, 2);
        QList<QWidget*> made;
        for (int i = 0; i < rows; ++i)
            made.append(new FixedRow);
        // The rows are handed over together; `100` is passed as given.
        list->setRows(made, 100);
        column->addWidget(list);
        // 250 px of spacing below the list makes the tab taller than the 300 px page, so the page
        // scrolls.
        column->addSpacing(250);
        page.setWidget(tab);
        page.resize(240, 300);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QApplication::processEvents();
        QScrollBar* bar = page.verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        // An upward case starts with the page at its end, so it has room to move up.
        if (notches > 0)
            bar->setValue(bar->maximum());
        const int before = bar->value();
        // The pointer rests near the list's top edge when turning down and near its lower edge
        // when turning up.
        const QPoint overList = list->mapTo(&page, QPoint(list->width() / 2, notches > 0 ? list->height() - 10 : 10));
        for (int i = 0; i < std::abs(notches); ++i)
            Testing::turnWheel(&page, overList, notches > 0 ? 1 : -1);
        // Whether the list itself moved off its first row.
        QCOMPARE(list->firstShownRow() > 0, listScrolls);
        // Going down, the list must end with nothing more below it.
        QVERIFY(!list->showsMoreBelow() || notches > 0);
        // The page must move in every case: a list that cannot scroll further never holds the
        // wheel.
        QVERIFY2(bar->value() != before, "the list held the page still");
    }

    void keyboardOpensDaysFromTheCharts() {
        StatisticsView& page = openPage();
        QApplication::setActiveWindow(f->root.get());
        QVERIFY(QTest::qWaitForWindowActive(f->root.get()));
        QVERIFY(loadedAfter(page, [&] { page.setSelectedTab(StatisticsTab::week); }));
        BarChartWidget* chart = page.weekTab()->chart();
        chart->setFocus(Qt::TabFocusReason);
        // Focus starts on the first band, the Thursday; Right moves it to the Friday.
        QTest::keyClick(chart, Qt::Key_Right);
        // The Friday's two entries of 1200 ml make 2,400.
        QCOMPARE(chart->accessibleDescription(), QStringLiteral("Fr, 2,400"));
        // Return opens the focused band's day.
        QVERIFY(loadedAfter(page, [&] { QTest::keyClick(chart, Qt::Key_Return); }));
        QCOMPARE(page.dayDetail()->dayKey(), QStringLiteral("2025-03-07"));
        // The keyboard goes on in the detail and comes back to the chart.
        QCOMPARE(QApplication::focusWidget(), page.dayDetail()->backButton());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(!page.showsDayDetail());
        // Closing the detail hands focus back to the chart it came from.
        QCOMPARE(QApplication::focusWidget(), chart);

        QVERIFY(loadedAfter(page, [&] { page.setSelectedTab(StatisticsTab::month); }));
        MonthHeatmap* heatmap = page.monthTab()->heatmap();
        heatmap->setFocus(Qt::TabFocusReason);
        // The heatmap's focus starts on today.
        QCOMPARE(heatmap->slots().at(heatmap->focusedSlot()).day->dayKey, QStringLiteral("2025-03-08"));
        QTest::keyClick(heatmap, Qt::Key_Right); // tomorrow does not open
        // Right stays on today, since the next day lies ahead; Up goes back seven days, from the
        // eighth to the first.
        QTest::keyClick(heatmap, Qt::Key_Up);
        QCOMPARE(heatmap->slots().at(heatmap->focusedSlot()).day->dayKey, QStringLiteral("2025-03-01"));
        QVERIFY(loadedAfter(page, [&] { QTest::keyClick(heatmap, Qt::Key_Enter); }));
        QCOMPARE(page.dayDetail()->dayKey(), QStringLiteral("2025-03-01"));
    }

    // Every control on every face of the page has a name and a role, the charts are single elements with
    // their labels, and Tab reaches every control.
    void accessibilityAndTabWalk() {
        await(f->hydrationLogs.addLog(std::nullopt, LogSource::quickAdd, 300));
        PopoverFixture::settle();
        StatisticsView& page = openPage();
        QApplication::setActiveWindow(f->root.get());
        QVERIFY(QTest::qWaitForWindowActive(f->root.get()));
        // A refresh makes sure today's 300 ml entry is shown before the walk.
        QVERIFY(loadedAfter(page, [&] { page.viewModel().refresh(); }));

        const auto checkFace = [&](const QString& face) {
            QList<QWidget*> controls;
            for (QWidget* widget : page.findChildren<QWidget*>()) {
                // Only visible, enabled widgets count as controls.
                if (!widget->isVisibleTo(&page) || !widget->isEnabled())
                    continue;
                const bool focusable = widget->focusPolicy() & Qt::TabFocus;
                // These widgets need a name and a role even when they take no Tab focus.
                const bool element = qobject_cast<StatCard*>(widget) || qobject_cast<BarChartWidget*>(widget) ||
                                     qobject_cast<MonthHeatmap*>(widget) || qobject_cast<StreakBadge*>(widget) ||
                                     qobject_cast<DaySummaryCard*>(widget);
                if (!focusable && !element)
                    continue;
                QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
                QVERIFY2(accessible, qPrintable(face + ": " + widget->objectName()));
                QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(),
                         qPrintable(face + ": no name on " + widget->metaObject()->className()));
                // `Client` is the role of a plain widget, so it counts as having no role of its
                // own.
                QVERIFY2(accessible->role() != QAccessible::NoRole && accessible->role() != QAccessible::Client,
                         qPrintable(face + ": no role on " + widget->metaObject()->className()));
                if (focusable)
                    controls.append(widget);
            }
            // Tab from the first control round to itself.
            QVERIFY2(!controls.isEmpty(), qPrintable(face));
            controls.first()->setFocus(Qt::TabFocusReason);
            QSet<QWidget*> reached;
            // Eighty Tab presses bound the walk; a face with more controls than that would not be
            // covered.
            for (int i = 0; i < 80; ++i) {
                reached.insert(QApplication::focusWidget());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            for (QWidget* control : controls)
                QVERIFY2(reached.contains(control), qPrintable(face + ": Tab never reaches " + control->objectName() +
                                                               " " + control->metaObject()->className()));
        };

        checkFace(QStringLiteral("today"));
        QAccessibleInterface* selected =
            QAccessible::queryAccessibleInterface(page.tabBar()->segment(StatisticsTab::today));
        // The selected segment reads both as checked and as selected.
        QVERIFY(selected->state().checked && selected->state().selected);
        QCOMPARE(selected->role(), QAccessible::Button);
        for (const StatisticsTab tab : {StatisticsTab::week, StatisticsTab::month, StatisticsTab::year}) {
            QVERIFY(loadedAfter(page, [&] { page.setSelectedTab(tab); }));
            checkFace(page.tabBar()->segment(tab)->objectName());
        }
        QAccessibleInterface* yearChart = QAccessible::queryAccessibleInterface(page.yearTab()->chart());
        QCOMPARE(yearChart->role(), QAccessible::Chart);
        // The chart is one element, with no children for its bars.
        QCOMPARE(yearChart->childCount(), 0);
        QCOMPARE(yearChart->text(QAccessible::Name), localizedString("statistics.year.chart_title"));
        QCOMPARE(QAccessible::queryAccessibleInterface(page.weekTab()->chart())->text(QAccessible::Name),
                 localizedString("statistics.week.chart_accessibility"));
        QAccessibleInterface* heatmap = QAccessible::queryAccessibleInterface(page.monthTab()->heatmap());
        QCOMPARE(heatmap->text(QAccessible::Name), localizedString("statistics.month.heatmap_accessibility"));
        // Of the month's eight days so far, only the Friday's 2,400 ml reaches 2,300 ml.
        QCOMPARE(heatmap->text(QAccessible::Value), QStringLiteral("1 of 8 days at goal"));

        QVERIFY(loadedAfter(page, [&] { page.viewModel().openDayDetail(QStringLiteral("2025-03-07")); }));
        checkFace(QStringLiteral("day"));
        page.openEditor(LogEntryEditorMode::add(QStringLiteral("2025-03-07")));
        // The page behind the editor keeps the keyboard out.
        QVERIFY(!page.dayDetail()->backButton()->isEnabled());
        // Focus is inside the editor.
        QVERIFY(page.editor()->isAncestorOf(QApplication::focusWidget()));
    }

    void dayDetail_data() {
        QTest::addColumn<QString>("dayKey");
        QTest::addColumn<QList<double>>("amounts");
        QTest::addColumn<double>("goal");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("total");
        QTest::addColumn<bool>("goalHit");
        QTest::addColumn<bool>("scrolls");
        // Six entries of 300 ml make 1,800 of 2,000 ml: not hit.
        QTest::newRow("six entries") << "2025-03-06" << QList<double>(6, 300) << 2000.0 << "Thursday, March 6"
                                     << "1,800 ml / 2,000 ml" << false << false;
        // Twenty-five entries of 100 ml make 2,500, over the goal, and overflow the list.
        QTest::newRow("twenty-five fill the page")
            << "2025-03-06" << QList<double>(25, 100) << 2000.0 << "Thursday, March 6"
            << "2,500 ml / 2,000 ml" << true << true;
        // Reaching the goal exactly counts as hit.
        QTest::newRow("total equals goal") << "2025-03-06" << QList<double>{1000, 1000} << 2000.0 << "Thursday, March 6"
                                           << "2,000 ml / 2,000 ml" << true << false;
        // With a goal of 0 only the total is written, and no hit is shown.
        QTest::newRow("no goal") << "2025-03-06" << QList<double>{2500} << 0.0 << "Thursday, March 6"
                                 << "2,500 ml" << false << false;
        // A key that is not a date shows as its own title; with no entries the total is 0 ml.
        QTest::newRow("unreadable key") << "someday" << QList<double>{} << 2000.0 << "someday"
                                        << "0 ml / 2,000 ml" << false << false;
    }
    void dayDetail() {
        QFETCH(QString, dayKey);
        QFETCH(QList<double>, amounts);
        QFETCH(double, goal);
        QList<HydrationLog> logs;
        // Each entry is a minute earlier than the one before it.
        for (int i = 0; i < amounts.size(); ++i)
            logs.append(logOf(amounts.at(i), 50 - i));
        DayDetailView detail;
        detail.resize(320, 496);
        // Content is set before the window is shown.
        detail.setContent(dayKey, logs, goal, UnitSystem::ml);
        detail.show();
        QTEST(detail.title(), "title");
        QTEST(detail.summaryCard()->totalText(), "total");
        QTEST(detail.summaryCard()->showsGoalHit(), "goalHit");
        QCOMPARE(detail.rows().size(), amounts.size());
        // The list exists only when there are entries.
        QCOMPARE(detail.list() != nullptr, !amounts.isEmpty());
        if (WholeRowList* list = detail.list()) {
            QVERIFY(QTest::qWaitForWindowExposed(&detail));
            QTEST(list->showsMoreBelow(), "scrolls");
            // None cut at the list's edge.
            for (QWidget* row : detail.rows())
                QVERIFY(!list->rect().intersects(row->geometry()) || list->rect().contains(row->geometry()));
            // The add button right under the list, in sight; a list that scrolls leaves less than a row of
            // the page empty below it.
            const QWidget* add = detail.addButton();
            const int addBottom = add->mapTo(&detail, QPoint(0, add->height())).y();
            // The add button's lower edge stays inside the view.
            QVERIFY(addBottom <= detail.height());
            // At most 8 px between the list's foot and the add button.
            QVERIFY(add->mapTo(&detail, QPoint()).y() - list->mapTo(&detail, QPoint(0, list->height())).y() <= 8);
            if (list->showsMoreBelow())
                QVERIFY2(detail.height() - addBottom < detail.rows().first()->height() + 4 + 16,
                         qPrintable(QStringLiteral("%1 px left empty").arg(detail.height() - addBottom)));
        }
        // The empty-state view appears exactly when there are no entries.
        QCOMPARE(detail.findChild<QWidget*>("statistics.day.empty") != nullptr, amounts.isEmpty());

        QSignalSpy selected(&detail, &DayDetailView::entrySelected);
        if (!logs.isEmpty()) {
            QTest::mouseClick(detail.rows().first(), Qt::LeftButton);
            QCOMPARE(selected.size(), 1);
            // The signal carries the first row's log.
            QCOMPARE(selected.first().first().value<HydrationLog>(), logs.first());
        }
    }

    void aNameLongerThanThePageKeepsItsRowWithinThePage() {
        // A name as long as a name may be takes more lines at the page's width than a short page is high.
        QList<HydrationLog> logs{logOf(250, 50), logOf(330, 40), logOf(250, 30)};
        // "Sparkling water with lime zest " repeated seven times gives 217 characters, cut to 200
        // and trimmed.
        const QString name = QStringLiteral("Sparkling water with lime zest ").repeated(7).left(200).trimmed();
        logs[1].presetSnapshotName = name;
        DayDetailView detail;
        // A short page, only 300 px high.
        detail.resize(320, 300);
        detail.setContent(QStringLiteral("2025-03-06"), logs, 2000, UnitSystem::ml);
        detail.show();
        QVERIFY(QTest::qWaitForWindowExposed(&detail));
        WholeRowList* list = detail.list();
        TodayTimelineRow* longRow = detail.rows().at(1);
        // Scrolled to, once the list has measured its polished rows again.
        QTRY_VERIFY([&] {
            list->scrollToRow(1);
            // Ready once the row is shown, starts inside the list and has its hinted height.
            return longRow->isVisibleTo(list) && longRow->y() >= 0 && longRow->height() == longRow->sizeHint().height();
        }());
        const QWidget* add = detail.addButton();
        QVERIFY(add->mapTo(&detail, QPoint(0, add->height())).y() <= detail.height());
        QVERIFY(list->mapTo(&detail, QPoint(0, list->height())).y() <= detail.height());
        // The long row never grows taller than the list.
        QVERIFY2(
            longRow->height() <= list->height(),
            qPrintable(QStringLiteral("a row of %1 px in a list of %2").arg(longRow->height()).arg(list->height())));
        QVERIFY(longRow->nameLines().size() > 2);
        // More than two lines, with the last one elided.
        QVERIFY(longRow->nameLines().last().endsWith(QChar(0x2026)));
        // The tooltip carries the whole name.
        QCOMPARE(longRow->toolTip(), name);
    }
};

NERLO_TEST_GUI_MAIN(StatisticsPageTest)
#include "tst_statisticspage.moc"
