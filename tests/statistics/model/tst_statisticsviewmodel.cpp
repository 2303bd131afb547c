/*
 * Drives StatisticsViewModel against a real store, real repositories and a test clock set to noon
 * on Wednesday 15 May 2024, checking what the model publishes after loads and writes. Each test
 * slot gets fresh objects from init, writes history through the store helpers, then builds a model
 * and waits for its refreshed signal. HeldReads stands between a model and the repositories and
 * holds every answer, so tests can overlap loads, release answers newest or oldest first and count
 * the reads issued. ForwardingReads lets those reads outlive the model. Events already posted are
 * processed before a model exists, so earlier saves cannot start unexpected refreshes.
 */
#include "LogCapture.h"
#include "StatisticsHistory.h"
#include "StoreTesting.h"
#include "TestClock.h"
#include "TestMain.h"
#include "app/records/core/DayKey.h"
#include "app/records/store/DailySummaryRepository.h"
#include "app/records/store/HydrationLogRepository.h"
#include "app/records/store/StoreRows.h"
#include "app/statistics/model/StatisticsRules.h"
#include "app/statistics/model/StatisticsViewModel.h"

#include <QPromise>
#include <QSignalSpy>
#include <functional>

using namespace Nerlo;
using namespace Nerlo::Testing;

namespace {

// Berlin noon on Wednesday 15 May 2024 (the tests run with TZ=Europe/Berlin).
QDateTime local(QDate date, QTime time) {
    // Builds times in the process's time zone, so day keys and day-start hours follow local
    // wall-clock time, summer-time changes included.
    return QDateTime(date, time, processTimeZone());
}
// The logical today for every slot; dayBefore counts back from it, with 0 giving today itself.
const QDate today(2024, 5, 15);

// Passes every read to the repositories but keeps each answer until the test lets it through, so loads
// can be made to overlap and to finish in any order.
class HeldReads final : public StatisticsReads {
public:
    // Delegates to the repository-backed reads; only the timing of the answers changes.
    HeldReads(DailySummaryRepository& summaries, HydrationLogRepository& logs) : m_inner(summaries, logs) {}

    QFuture<QList<DailySummary>> summaries(const QString& a, const QString& b) override {
        return hold(m_inner.summaries(a, b));
    }
    QFuture<int> currentStreak() override { return hold(m_inner.currentStreak()); }
    QFuture<QList<DrinkTally>> topDrinks(const QString& a, const QString& b) override {
        return hold(m_inner.topDrinks(a, b));
    }
    QFuture<std::optional<QString>> earliestDayKey() override { return hold(m_inner.earliestDayKey()); }
    QFuture<QList<HydrationLog>> logs(const QString& key) override { return hold(m_inner.logs(key)); }
    QFuture<std::optional<DailySummary>> summary(const QString& key) override { return hold(m_inner.summary(key)); }

    // Counts every read started, whether still held or already released.
    int issued() const { return m_issued; }
    int pending() const { return int(m_pending.size()); }
    // Lets the newest held answer through, then whatever that starts, until nothing is held.
    void releaseNewestFirst() {
        // Each released answer can start the model's next read, which hold appends to the end;
        // taking the last entry each round releases that follow-up before any older held answer.
        while (!m_pending.isEmpty()) {
            auto release = m_pending.takeLast();
            release();
            // Processing events lets continuations attached to the released future run now, so any
            // follow-up read is already held when the loop checks again.
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents();
        }
    }
    // Releases only the first held answer and processes no events, so the test decides when its
    // continuation runs.
    void releaseOldest() {
        if (!m_pending.isEmpty())
            m_pending.takeFirst()();
    }

private:
    // Counts the read and returns the future of a fresh, started promise instead of the
    // repository's. The queued closure later copies the repository's result in, blocking in
    // result() if it is not ready yet, and finishes the promise.
    template <typename T> QFuture<T> hold(QFuture<T> inner) {
        ++m_issued;
        // QPromise cannot be copied, while std::function needs a copyable callable, so the closure
        // and this scope share the promise through a shared_ptr.
        auto promise = std::make_shared<QPromise<T>>();
        promise->start();
        m_pending.append([promise, inner]() mutable {
            promise->addResult(inner.result());
            promise->finish();
        });
        return promise->future();
    }

    RepositoryStatisticsReads m_inner;
    QList<std::function<void()>> m_pending;
    int m_issued = 0;
};

// Lends a test's reads to a model, so the reads (and their held answers) outlive the model.
class ForwardingReads final : public StatisticsReads {
public:
    // Holds only a reference, so the target must outlive this object, which the model takes
    // ownership of through a unique_ptr.
    explicit ForwardingReads(StatisticsReads& target) : m_target(target) {}
    QFuture<QList<DailySummary>> summaries(const QString& a, const QString& b) override {
        return m_target.summaries(a, b);
    }
    QFuture<int> currentStreak() override { return m_target.currentStreak(); }
    QFuture<QList<DrinkTally>> topDrinks(const QString& a, const QString& b) override {
        return m_target.topDrinks(a, b);
    }
    QFuture<std::optional<QString>> earliestDayKey() override { return m_target.earliestDayKey(); }
    QFuture<QList<HydrationLog>> logs(const QString& key) override { return m_target.logs(key); }
    QFuture<std::optional<DailySummary>> summary(const QString& key) override { return m_target.summary(key); }

private:
    StatisticsReads& m_target;
};

// Listens before the action: a refresh that a save starts can end while the test still awaits the save, and
// a store that answers before its continuation is attached ends it inside the call.
template <typename Action> bool refreshesAfter(StatisticsViewModel& model, Action action) {
    // The spy is attached before the action, and emptiness is checked before waiting; a refresh
    // that ends inside the action would otherwise be missed and the wait would time out.
    QSignalSpy spy(&model, &StatisticsViewModel::refreshed);
    action();
    return !spy.isEmpty() || spy.wait(Testing::patience);
}

// Collects the day keys in list order, so summaries can be compared by key alone.
QStringList keys(const QList<DailySummary>& summaries) {
    QStringList list;
    for (const DailySummary& summary : summaries)
        list.append(summary.dayKey);
    return list;
}

QString dayBefore(int days) {
    return DayKey::format(today.addDays(-days));
}

} // namespace

class StatisticsViewModelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PersistenceController> m_store;
    // init rebuilds these before every test slot; the repositories and models take the store and
    // clock by reference.
    std::unique_ptr<TestClock> m_clock;
    std::unique_ptr<DailySummaryRepository> m_summaries;
    std::unique_ptr<HydrationLogRepository> m_logs;

    std::unique_ptr<StatisticsViewModel> makeModel() {
        // The announcements of the set-up's saves are already posted; delivered before the model listens,
        // they cannot start refreshes the test does not expect.
        QCoreApplication::processEvents();
        auto model = std::make_unique<StatisticsViewModel>(*m_summaries, *m_logs, *m_store, *m_clock);
        // The first load may already have ended inside the constructor (a store that answers before a
        // continuation is attached runs it at once); a refresh of our own supersedes it either way.
        if (!refreshesAfter(*model, [&] { model->refresh(); }))
            qWarning("the first load never finished");
        return model;
    }

    // Adds a quick-add log with no drink at the given local time today and waits until the store
    // has saved it.
    void addToday(double ml, QTime at = QTime(10, 0)) {
        await(m_logs->addLog(std::nullopt, LogSource::quickAdd, ml, local(today, at)));
    }

private Q_SLOTS:
    void init() {
        // init runs before each test slot, so every slot starts from a new store holding a default
        // profile, with the clock at noon today.
        m_store = std::make_unique<PersistenceController>(true);
        m_clock = std::make_unique<TestClock>(local(today, QTime(12, 0)));
        m_summaries = std::make_unique<DailySummaryRepository>(*m_store, *m_clock);
        m_logs = std::make_unique<HydrationLogRepository>(*m_store, *m_clock);
        storeDefaultProfile(*m_store);
        // The save's announcement is already posted; delivered here, it cannot start a refresh of a model
        // that a test makes next.
        QCoreApplication::processEvents();
    }
    // Tears down in reverse order of dependency: the repositories go before the store they were
    // built on, and the next init replaces the clock.
    void cleanup() {
        m_logs.reset();
        m_summaries.reset();
        m_store.reset();
    }

    // A fresh model over a store with only a profile publishes empty lists, no earlier periods and
    // a zero streak and average. One 450 ml quick-add then refreshes it: today's total and the
    // month average both become 450, since the live day counts as the month's only day, and the
    // year's top drink has a count of one.
    void emptyStore() {
        auto model = makeModel();
        QVERIFY(model->summaries().isEmpty());
        QVERIFY(model->monthSummaries().isEmpty());
        QVERIFY(model->yearSummaries().isEmpty());
        QVERIFY(!model->earliestDayKey());
        QVERIFY(!model->yearTopDrink());
        QVERIFY(!model->hasEarlierMonth());
        QVERIFY(!model->hasEarlierYear());
        QCOMPARE(model->currentStreak(), 0);
        QCOMPARE(model->monthDailyAverageMl(), 0.0);

        QVERIFY(refreshesAfter(*model, [&] { addToday(450); }));
        QCOMPARE(model->todayTotalMl(), 450.0);
        QCOMPARE(model->monthDailyAverageMl(), 450.0);
        QCOMPARE(model->yearTopDrink()->count, 1);
    }

    // The store holds 30 April at 1200 and 1 and 2 May at 2000 and 1000, plus 500 ml logged today.
    // In May the live today adds a third day, 3500 / 3 ≈ 1166.7. A sealed 700 ml summary for today
    // replaces the live 500 rather than adding a fourth day, and April's average is its one day,
    // 1200.
    void monthAverage_data() {
        QTest::addColumn<bool>("todaySealed");
        QTest::addColumn<int>("monthOffset");
        QTest::addColumn<double>("expected");
        QTest::newRow("live total counts as one more day") << false << 0 << (2000 + 1000 + 500) / 3.0;
        QTest::newRow("a sealed today is not added twice") << true << 0 << (2000 + 1000 + 700) / 3.0;
        QTest::newRow("a past month never adds today") << false << 1 << 1200.0;
    }
    void monthAverage() {
        QFETCH(bool, todaySealed);
        QFETCH(int, monthOffset);
        QFETCH(double, expected);
        writeSummary(*m_store, QStringLiteral("2024-04-30"), 1200);
        writeSummary(*m_store, QStringLiteral("2024-05-01"), 2000);
        writeSummary(*m_store, QStringLiteral("2024-05-02"), 1000);
        if (todaySealed)
            writeSummary(*m_store, DayKey::format(today), 700);
        addToday(500);
        auto model = makeModel();
        // Moving back a month starts a new load, so the slot waits for that refresh before reading
        // the average.
        if (monthOffset > 0) {
            QVERIFY(refreshesAfter(*model, [&] { QVERIFY(model->showEarlierMonth()); }));
        }
        QCOMPARE(model->monthOffset(), monthOffset);
        QCOMPARE(model->monthDailyAverageMl(), expected);
    }

    // Each row fixes the clock, the day keys to store and the keys expected among the last seven
    // days, in ascending order.
    void lastSevenDays_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("expected");
        const QDateTime noon = local(today, QTime(12, 0));
        QTest::newRow("the key exactly seven days back is kept")
            << noon << QStringList{dayBefore(8), dayBefore(7), dayBefore(1)} << QStringList{dayBefore(7), dayBefore(1)};
        QStringList eight;
        for (int i = 7; i >= 0; --i)
            eight.append(dayBefore(i));
        // Today plus the seven days before it make eight stored keys; the list keeps at most seven
        // and drops the key seven days back that the first row kept.
        QTest::newRow("of eight qualifying days the oldest goes") << noon << eight << eight.mid(1);
        // Berlin left summer time on 27 October 2024. At 03:30 on the 30th the logical day is the 29th, and
        // 7 × 24 h earlier the wall clock read 04:30 on the 23rd, already inside that day.
        QStringList autumn;
        for (int day = 21; day <= 28; ++day)
            autumn.append(DayKey::format(QDate(2024, 10, day)));
        QTest::newRow("the hour before the day start in the week after the autumn change")
            << local(QDate(2024, 10, 30), QTime(3, 30)) << autumn << autumn.mid(1);
    }
    void lastSevenDays() {
        QFETCH(QDateTime, now);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, expected);
        // The clock is set before the model exists, so the model's first load already uses this
        // time.
        m_clock->setNow(now);
        for (const QString& key : stored)
            writeSummary(*m_store, key, 1500);
        auto model = makeModel();
        QCOMPARE(keys(model->lastSevenDaysSummaries()), expected);
    }

    // A summary on the earliest key plus one on 10 May decide whether the month and year before
    // the current ones can be shown.
    void earlierPeriods_data() {
        QTest::addColumn<QString>("earliest");
        QTest::addColumn<bool>("earlierMonth");
        QTest::addColumn<bool>("earlierYear");
        QTest::newRow("the month's first day") << "2024-05-01" << false << false;
        QTest::newRow("the day before it") << "2024-04-30" << true << false;
        QTest::newRow("last year") << "2023-12-31" << true << true;
    }
    void earlierPeriods() {
        QFETCH(QString, earliest);
        QFETCH(bool, earlierMonth);
        QFETCH(bool, earlierYear);
        writeSummary(*m_store, earliest, 1000);
        writeSummary(*m_store, QStringLiteral("2024-05-10"), 1000);
        auto model = makeModel();
        QCOMPARE(model->earliestDayKey(), std::optional<QString>(earliest));
        QCOMPARE(model->hasEarlierMonth(), earlierMonth);
        QCOMPARE(model->hasEarlierYear(), earlierYear);
        // showEarlierYear reports whether it could move, so it agrees with hasEarlierYear.
        QCOMPARE(model->showEarlierYear(), earlierYear);
        QVERIFY(!model->showLaterMonth()); // already at the current month
    }

    // Rows test one minute on each side of the day-start hour, once with a stored profile hour of
    // 6 and once with no profile, where the fallback of 4 applies.
    void dayStartHour_data() {
        QTest::addColumn<int>("profileHour"); // 0: no profile
        QTest::addColumn<QTime>("at");
        QTest::addColumn<QString>("expected");
        QTest::newRow("hour 6, 05:59") << 6 << QTime(5, 59) << "2024-05-14";
        QTest::newRow("hour 6, 06:00") << 6 << QTime(6, 0) << "2024-05-15";
        QTest::newRow("no profile, 03:59") << 0 << QTime(3, 59) << "2024-05-14";
        QTest::newRow("no profile, 04:00") << 0 << QTime(4, 0) << "2024-05-15";
    }
    void dayStartHour() {
        QFETCH(int, profileHour);
        QFETCH(QTime, at);
        QFETCH(QString, expected);
        // Replaces every stored profile in one background save, so the row alone decides the
        // day-start hour.
        await(m_store->performBackground("Test", [profileHour](StoreContext& context) {
            context.exec(QStringLiteral("DELETE FROM CDUserProfile"));
            if (profileHour > 0) {
                UserProfile profile;
                profile.id = QUuid::createUuid();
                profile.dayStartHour = profileHour;
                CDUserProfile::apply(context, profile);
            }
            context.save();
        }));
        // Reads the hour straight from the store: the stored hour, or 4 when no profile row
        // exists.
        QCOMPARE(StatisticsViewModel::storedDayStartHour(*m_store), profileHour > 0 ? profileHour : 4);
        m_clock->setNow(local(today, at));
        auto model = makeModel();
        QCOMPARE(model->todayKey(), expected);
    }

    // One log at 09:00 and two at 10:00. Newest first, the last entry is the 100 ml one from
    // 09:00, and deleting it leaves 200 + 300 = 500.
    void todayLogsSkipDeletedAndKeepOrder() {
        addToday(100, QTime(9, 0));
        addToday(200, QTime(10, 0));
        addToday(300, QTime(10, 0));
        auto model = makeModel();
        const QUuid first = model->todayLogs().last().id;
        QVERIFY(refreshesAfter(*model, [&] { await(model->deleteEntry(first)); }));
        QCOMPARE(model->todayLogs().size(), 2);
        // The model's list equals the repository's own today list entry for entry, so the stored
        // order is kept.
        QCOMPARE(model->todayLogs(), m_logs->todayLogs().value());
        QCOMPARE(model->todayTotalMl(), 500.0);
    }

    // The model's first load starts in the constructor, with the day-start hour supplied as a
    // constant 4.
    void onlyTheLatestRefreshPublishes() {
        auto reads = std::make_unique<HeldReads>(*m_summaries, *m_logs);
        HeldReads& held = *reads;
        StatisticsViewModel model(
            std::move(reads), *m_logs, *m_store, [] { return 4; }, *m_clock);
        QSignalSpy published(&model, &StatisticsViewModel::refreshed);
        // A load's reads run one after another, so only its first read is out while the first load
        // waits.
        QCOMPARE(held.issued(), 1);

        // A save starts the second load while the first waits for its first answer.
        writeSummary(*m_store, dayBefore(1), 2500);
        QCoreApplication::processEvents(); // the save's announcement
        QCOMPARE(held.pending(), 2);

        // The newer load's answers come first; the older one's first answer comes last of all.
        held.releaseNewestFirst();
        // Only the newer load publishes, once, with yesterday's 2500 ml summary and a streak of 1.
        QCOMPARE(published.size(), 1);
        QCOMPARE(keys(model.summaries()), QStringList{dayBefore(1)});
        QCOMPARE(model.currentStreak(), 1);
        QCOMPARE(held.issued(), 1 + 6); // the older load stopped at its first answer
    }

    void olderAnswersFirstStillPublishNothingOld() {
        auto reads = std::make_unique<HeldReads>(*m_summaries, *m_logs);
        HeldReads& held = *reads;
        StatisticsViewModel model(
            std::move(reads), *m_logs, *m_store, [] { return 4; }, *m_clock);
        QSignalSpy published(&model, &StatisticsViewModel::refreshed);
        writeSummary(*m_store, dayBefore(1), 2500);
        QCoreApplication::processEvents(); // the save's announcement
        held.releaseOldest();              // the superseded load's answer arrives first and is dropped
        QCoreApplication::processEvents();
        // Still two reads: the dropped answer started no follow-up read.
        QCOMPARE(held.issued(), 2);
        held.releaseNewestFirst();
        QCOMPARE(published.size(), 1);
        QCOMPARE(model.currentStreak(), 1);
    }

    void detailClosedMidLoadStaysEmpty() {
        writeHistory(*m_store, {HistoryDay{dayBefore(2), {700, 800}, 2000, true}});
        QCoreApplication::processEvents(); // the save's announcement, before the model listens
        auto reads = std::make_unique<HeldReads>(*m_summaries, *m_logs);
        HeldReads& held = *reads;
        StatisticsViewModel model(
            std::move(reads), *m_logs, *m_store, [] { return 4; }, *m_clock);
        // Lets the construction load finish before the detail opens.
        held.releaseNewestFirst();
        // Opening and closing before any answer arrives leaves the detail's reads held; the next
        // release lets them finish into a closed detail.
        model.openDayDetail(dayBefore(2));
        model.closeDayDetail();
        held.releaseNewestFirst();
        // Six reads from the first load and eight after opening the detail all complete, yet the
        // closed detail shows none of their results.
        QCOMPARE(held.issued(), 6 + 8);
        QCOMPARE(keys(model.summaries()), QStringList{dayBefore(2)}); // the aggregates still land
        QVERIFY(!model.detailDayKey());
        QVERIFY(model.detailLogs().isEmpty());
        QVERIFY(!model.detailSummary());

        // Reopening loads the detail again, and this time it publishes the two logs and the 1500
        // ml summary.
        model.openDayDetail(dayBefore(2));
        held.releaseNewestFirst();
        QCOMPARE(model.detailLogs().size(), 2);
        QCOMPARE(model.detailLogs().first().amountMl, 800.0); // newest first
        QCOMPARE(model.detailSummary()->totalMl, 1500.0);
    }

    // The reads live on the stack and outlive the model, which holds only a forwarding object.
    void pageGoneMidLoad() {
        HeldReads held(*m_summaries, *m_logs);
        auto model = std::make_unique<StatisticsViewModel>(
            std::make_unique<ForwardingReads>(held), *m_logs, *m_store, [] { return 4; }, *m_clock);
        // The constructor's load and this refresh each have their first read held.
        model->refresh();
        QCOMPARE(held.pending(), 2);
        // Deletes the model while both reads are held; releasing them afterwards must start no
        // further reads, so issued stays at 2.
        model.reset();
        // Both loads' answers arrive after the page is gone: nothing may run on the deleted model.
        held.releaseNewestFirst();
        QCOMPARE(held.issued(), 2);
    }

    // Each row names a write and the one warning it must log when the store fails it.
    void failedWritesLogAndChangeNothing_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("message");
        QTest::newRow("add") << "add"
                             << "Entry add failed";
        QTest::newRow("update") << "update"
                                << "Entry update failed";
        QTest::newRow("delete") << "delete"
                                << "Entry delete failed";
    }
    void failedWritesLogAndChangeNothing() {
        QFETCH(QString, operation);
        QFETCH(QString, message);
        writeHistory(*m_store, {HistoryDay{dayBefore(1), {1200, 900}, 2000, true}});
        auto model = makeModel();
        QVERIFY(refreshesAfter(*model, [&] { model->openDayDetail(dayBefore(1)); }));
        const QList<HydrationLog> logsBefore = model->detailLogs();
        const QList<DailySummary> summariesBefore = model->summaries();
        const QUuid id = logsBefore.first().id;
        QSignalSpy published(model.get(), &StatisticsViewModel::refreshed);
        QSignalSpy todayChanges(model.get(), &StatisticsViewModel::todayLogsChanged);

        LogCapture capture;
        // Set just before the write and reset to -1 right after it, before any posted events run.
        m_store->failOperation(0);
        const QDateTime at = local(today.addDays(-1), QTime(15, 0));
        if (operation == QLatin1String("add"))
            await(model->addEntry(300, LogDrinkEdit::drink(std::nullopt), at));
        else if (operation == QLatin1String("update"))
            await(model->updateEntry(id, 300, LogDrinkEdit::unchanged(), at));
        else
            await(model->deleteEntry(id));
        m_store->failOperation(-1);
        QCoreApplication::processEvents();

        // Exactly one matching message is logged, with the persistence logging category as its
        // prefix; nothing is published, today's logs do not change, and the detail and summaries
        // equal their earlier copies.
        QCOMPARE(capture.matching(message).size(), 1);
        QVERIFY(capture.matching(message).first().startsWith(QLatin1String("studio.quendrel.Nerlo.persistence: ")));
        QCOMPARE(published.size(), 0);
        QCOMPARE(todayChanges.size(), 0);
        QCOMPARE(model->detailLogs(), logsBefore);
        QCOMPARE(model->summaries(), summariesBefore);
    }

    // An entry added three days back lands in that day's open detail as a manual entry and leaves
    // today's logs empty.
    void addedPastEntryShowsInItsDay() {
        auto model = makeModel();
        QVERIFY(refreshesAfter(*model, [&] { model->openDayDetail(dayBefore(3)); }));
        QVERIFY(model->detailLogs().isEmpty());
        QVERIFY(refreshesAfter(*model, [&] {
            await(model->addEntry(250, LogDrinkEdit::unchanged(), local(today.addDays(-3), QTime(18, 30))));
        }));
        QCOMPARE(model->detailLogs().size(), 1);
        QCOMPARE(model->detailLogs().first().source, LogSource::manualEntry);
        QVERIFY(model->todayLogs().isEmpty());
    }

    void editBelowGoalClearsTheDayEverywhere() {
        // Three hit days ending yesterday, sealed by the repository so their goals are the profile's.
        QList<HistoryDay> days;
        for (int i = 3; i >= 1; --i)
            days.append(HistoryDay{dayBefore(i), {1500, 1500}, 0, false});
        writeHistory(*m_store, days);
        // Each seal must return a summary; the three sealed 3000 ml days give the streak of 3 and
        // the 3 / 7 below.
        for (int i = 3; i >= 1; --i)
            QVERIFY(await(m_summaries->seal(dayBefore(i))).has_value());
        auto model = makeModel();
        QCOMPARE(model->currentStreak(), 3);
        const WeekAggregate before(model->lastSevenDaysSummaries());
        QCOMPARE(StatisticsRules::weekGoalHitText(before), QStringLiteral("3 / 7"));

        QVERIFY(refreshesAfter(*model, [&] { model->openDayDetail(dayBefore(1)); }));
        const HydrationLog log = model->detailLogs().first();
        // Changing one 1500 ml log to 100 leaves yesterday at 100 + 1500 = 1600, below its goal,
        // and the model must carry that into the detail, the streak, the week and the month grid
        // alike.
        QVERIFY(refreshesAfter(
            *model, [&] { await(model->updateEntry(log.id, 100, LogDrinkEdit::unchanged(), log.timestamp)); }));

        QVERIFY(model->detailSummary());
        QVERIFY(!model->detailSummary()->goalHit);
        QCOMPARE(model->detailSummary()->totalMl, 1600.0);
        QCOMPARE(model->currentStreak(), 0);
        QCOMPARE(StatisticsRules::weekGoalHitText(WeekAggregate(model->lastSevenDaysSummaries())),
                 QStringLiteral("2 / 7"));
        // Rebuilds the heatmap from the model's own month data and today's total; two of the three
        // hit days remain.
        const auto [first, last] = monthKeyRange(model->displayedMonthStart());
        const QList<StatisticsRules::HeatmapSlot> slots = StatisticsRules::heatmapSlots(
            model->todayKey(), model->monthSummaries(), first, last, model->todayTotalMl(), Qt::Monday);
        QCOMPARE(StatisticsRules::heatmapGoalDayCount(slots, model->todayKey()), 2);
    }
};

NERLO_TEST_MAIN(StatisticsViewModelTest)
#include "tst_statisticsviewmodel.moc"
