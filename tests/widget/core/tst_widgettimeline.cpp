/*
 * Tests the widget's timeline on fake clocks, a fake deadline and fake timers, so time moves only
 * when a test moves it. NerloWidgetProvider builds entries from a FakeWidgetSource, and the
 * provider tests check each entry's kind, its hourly dates, reloadAfter and that each file is read
 * once. The runner tests go through Host. There WidgetTimelineRunner shows the current entry and
 * arms the deadline for the next one. When a deadline fires the runner moves to the next entry, or
 * builds the timeline again once the last entry is over.
 */
#include "FakeDeadline.h"
#include "FakeTime.h"
#include "TestMain.h"
#include "tests/widget/WidgetFixtures.h"
#include "widget/core/WidgetTimelineRunner.h"

#include <QSignalSpy>

using namespace Nerlo;
using namespace Nerlo::Testing;
using namespace std::chrono_literals;

namespace {

// Both the provider and the runner are given this zone, so every berlin(...) time in the tests
// falls on the same wall-clock hours.
const QTimeZone zone("Europe/Berlin");

// Members are built in the order they are declared, so the runner comes last, after everything it
// refers to. The runner owns the deadline through a unique_ptr; Host keeps only the raw pointer so
// the tests can read and fire it.
struct Host {
    FakeWidgetSource source;
    TestClock clock{berlin(14, 10)};
    FakeMonotonicClock monotonic;
    FakeTimerFactory timers{monotonic, &clock};
    FakeDeadline* deadline = new FakeDeadline;
    WidgetTimelineRunner runner{source, clock, std::unique_ptr<Deadline>(deadline), timers, zone};

    // The wall clock reaches the pending deadline, which then fires.
    bool reachDeadline() {
        // With no deadline armed this returns false, so a QVERIFY on it fails instead of moving
        // the clock.
        if (!deadline->deadline())
            return false;
        // The clock is set before the deadline fires, so the runner reads a wall clock equal to
        // the deadline when it picks the next entry.
        clock.setNow(*deadline->deadline());
        return deadline->fire();
    }
};

NerloWidgetState::Kind kindOf(const NerloWidgetEntry& entry) {
    return entry.state.kind;
}

} // namespace

class TestWidgetTimeline : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One entry per hour from now, each strictly before validUntil, up to 24. At 10:00 with 5 h 1
    // s left, entries fall at 10:00 … 15:00, and 15:00 < 15:00:01, so there are 6. With exactly 5
    // h, 15:00 is not before 15:00:00, so there are 5. A day that ends now or has ended gives one
    // dayEnded entry and no reload.
    void timelineFollowsTheSnapshotsDay_data() {
        QTest::addColumn<bool>("hasSnapshot");
        QTest::addColumn<qint64>("validForSeconds");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("entries");
        QTest::addColumn<bool>("reloadsAtTheEnd");
        QTest::newRow("no snapshot") << false << qint64(0) << int(NerloWidgetState::Kind::waitingForApp) << 1 << false;
        QTest::newRow("ends now") << true << qint64(0) << int(NerloWidgetState::Kind::dayEnded) << 1 << false;
        QTest::newRow("ended") << true << qint64(-60) << int(NerloWidgetState::Kind::dayEnded) << 1 << false;
        QTest::newRow("30 minutes") << true << qint64(30 * 60) << int(NerloWidgetState::Kind::ready) << 1 << true;
        QTest::newRow("5 hours and 1 second")
            << true << qint64(5 * 3600 + 1) << int(NerloWidgetState::Kind::ready) << 6 << true;
        QTest::newRow("exactly 5 hours") << true << qint64(5 * 3600) << int(NerloWidgetState::Kind::ready) << 5 << true;
        QTest::newRow("30 hours") << true << qint64(30 * 3600) << int(NerloWidgetState::Kind::ready) << 24 << true;
    }
    void timelineFollowsTheSnapshotsDay() {
        QFETCH(bool, hasSnapshot);
        QFETCH(qint64, validForSeconds);
        QFETCH(int, kind);
        QFETCH(int, entries);
        QFETCH(bool, reloadsAtTheEnd);
        FakeWidgetSource source;
        const QDateTime now = berlin(14, 10);
        if (hasSnapshot) {
            source.snapshot = daySnapshot();
            source.snapshot->validUntil = now.addSecs(validForSeconds);
        }
        // A fresh provider for each row, so the read counts checked below belong to this timeline
        // alone.
        const NerloWidgetTimeline timeline = NerloWidgetProvider(source, zone).timeline(now);
        QCOMPARE(timeline.entries.size(), entries);
        for (qsizetype i = 0; i < timeline.entries.size(); ++i) {
            QCOMPARE(int(kindOf(timeline.entries[i])), kind);
            // Entry i is dated i hours after now.
            QCOMPARE(timeline.entries[i].date, now.addSecs(3600 * i));
            if (hasSnapshot && kind == int(NerloWidgetState::Kind::ready))
                QVERIFY(timeline.entries[i].date < source.snapshot->validUntil);
        }
        QCOMPARE(bool(timeline.reloadAfter), reloadsAtTheEnd);
        if (reloadsAtTheEnd)
            QCOMPARE(*timeline.reloadAfter, source.snapshot->validUntil);
        // Each file is read once for the whole timeline.
        QCOMPARE(source.pendingReads, 1);
        QCOMPARE(source.snapshotReads, 1);
    }

    // Between the widget's two reads Nerlo stores a parked drink, writes a snapshot that holds and names it,
    // and deletes its file: the drink still counts, once.
    void aDrinkStoredBetweenTheReadsCountsOnce_data() {
        QTest::addColumn<bool>("wholeTimeline");
        QTest::newRow("timeline") << true;
        QTest::newRow("entry") << false;
    }
    // afterNextRead runs once the source has been read. It swaps in a snapshot that already counts
    // the drink (1250) and names its id in storedPendingIds, and it empties the parked list.
    // Whichever file the provider reads first, the total must be 1250: neither 1000 nor 1500.
    void aDrinkStoredBetweenTheReadsCountsOnce() {
        QFETCH(bool, wholeTimeline);
        FakeWidgetSource source;
        const PendingDrinkLog drink = parkedDrink(berlin(14, 10, 5), 250);
        source.snapshot = daySnapshot(1000);
        // An empty list rather than an unset one: this snapshot states that it holds no parked
        // drink.
        source.snapshot->storedPendingIds = QList<QUuid>{};
        source.pending = {drink};
        source.afterNextRead = [&] {
            source.snapshot = daySnapshot(1250);
            source.snapshot->updatedAt = berlin(14, 10, 6);
            source.snapshot->storedPendingIds = QList<QUuid>{drink.id};
            source.pending.clear();
        };
        const NerloWidgetProvider provider(source, zone);
        const NerloWidgetEntry entry = wholeTimeline ? provider.timeline(berlin(14, 10, 7)).entries.first()
                                                     : provider.makeEntry(berlin(14, 10, 7));
        QVERIFY(entry.state.reading);
        QCOMPARE(entry.state.reading->totalMl, 1250.0);
    }

    // The expected pace is (6 + i) / 19, capped at 1. Entry 0 gives 6/19 ≈ 0.32, entry 13 reaches
    // 19/19, and the entries after it stay at 1. Every hour adds the 250 ml parked drink to the
    // snapshot's 1000.
    void eachHourHasItsOwnPaceAndTheSameParkedDrinks() {
        FakeWidgetSource source;
        source.snapshot = daySnapshot(1000, 1900);
        source.pending = {parkedDrink(berlin(14, 10, 5), 250)};
        const NerloWidgetTimeline timeline = NerloWidgetProvider(source, zone).timeline(berlin(14, 10));
        QCOMPARE(timeline.entries.size(), 18); // 10:00 … 03:00, all before 04:00
        for (qsizetype i = 0; i < timeline.entries.size(); ++i) {
            const WidgetReading& reading = *timeline.entries[i].state.reading;
            QCOMPARE(*reading.paceFraction, std::min(1.0, (6.0 + double(i)) / 19));
            QCOMPARE(reading.totalMl, 1250.0);
        }
    }

    // Without a snapshot the entry waits for the app. With one, berlin(15, 4) falls after the
    // day's end, and 13:30 sits at half pace.
    void entryAtADate() {
        FakeWidgetSource source;
        const NerloWidgetProvider provider(source, zone);
        QCOMPARE(int(kindOf(provider.makeEntry(berlin(14, 10)))), int(NerloWidgetState::Kind::waitingForApp));
        source.snapshot = daySnapshot();
        QCOMPARE(int(kindOf(provider.makeEntry(berlin(15, 4)))), int(NerloWidgetState::Kind::dayEnded));
        const NerloWidgetEntry ready = provider.makeEntry(berlin(14, 13, 30));
        QCOMPARE(*ready.state.reading->paceFraction, 0.5);
    }

    // placeholder is static and takes no source, so it can read no file. Day 3 of the sample week
    // has no ratio, and two days hit the goal.
    void previewShowsTheSampleAndReadsNoFile() {
        const NerloWidgetEntry entry = NerloWidgetProvider::placeholder(berlin(14, 10));
        const WidgetReading& reading = *entry.state.reading;
        QCOMPARE(reading.totalMl, 1450.0);
        QCOMPARE(reading.goalMl, 2675.0);
        QCOMPARE(reading.streakDays, 3);
        QCOMPARE(reading.presets.size(), 3);
        QCOMPARE(reading.week.size(), 7);
        QVERIFY(!reading.week[3].ratio);
        QCOMPARE(reading.goalHitCount().hits, 2);
        QVERIFY(reading.week.last().isToday);
        QCOMPARE(reading.presets[2].icon, QString::fromUcs4(U"\U0001F4A7"));
    }

    // validUntil at 12:30 gives entries at 10:00, 11:00 and 12:00. The deadlines follow as 11:00,
    // 12:00 and then 12:30. entryChanged fires four times: at the first reload, at 11:00, at
    // 12:00, and at the reload that shows dayEnded.
    void runnerMovesToTheNextEntryAtItsDeadline() {
        Host host;
        host.source.snapshot = daySnapshot();
        host.source.snapshot->validUntil = berlin(14, 12, 30);
        QSignalSpy changes(&host.runner, &WidgetTimelineRunner::entryChanged);
        host.runner.reloadNow();
        QCOMPARE(host.runner.timeline().entries.size(), 3);
        QCOMPARE(host.runner.currentEntry().date, berlin(14, 10));
        QCOMPARE(*host.deadline->deadline(), berlin(14, 11));

        // Each step fires the pending deadline and checks that the runner has moved on one entry.
        QVERIFY(host.reachDeadline());
        QCOMPARE(host.runner.currentEntry().date, berlin(14, 11));
        QCOMPARE(*host.deadline->deadline(), berlin(14, 12));
        QVERIFY(host.reachDeadline());
        QCOMPARE(host.runner.currentEntry().date, berlin(14, 12));
        // After the last entry the deadline is the end of the day, where the timeline is built anew.
        QCOMPARE(*host.deadline->deadline(), berlin(14, 12, 30));
        QCOMPARE(host.runner.reloadCount(), 1);
        QVERIFY(host.reachDeadline());
        QCOMPARE(host.runner.reloadCount(), 2);
        // By then the rebuilt timeline's day has ended, so the runner shows dayEnded and arms no
        // deadline.
        QCOMPARE(int(kindOf(host.runner.currentEntry())), int(NerloWidgetState::Kind::dayEnded));
        QVERIFY(!host.deadline->deadline());
        QCOMPARE(changes.size(), 4);
    }

    // The new snapshot is put in place before the 10:30 end-of-day deadline fires, so the rebuild
    // at 10:30 reads it. Its entries then run hourly from 10:30, and the next deadline is 11:30.
    void aNewSnapshotByTheEndOfTheDayKeepsTheWidgetReady() {
        Host host;
        host.source.snapshot = daySnapshot();
        host.source.snapshot->validUntil = berlin(14, 10, 30);
        host.runner.reloadNow();
        host.source.snapshot = daySnapshot(0, 2000);
        host.source.snapshot->updatedAt = berlin(14, 10, 30);
        host.source.snapshot->validUntil = berlin(15, 4);
        QVERIFY(host.reachDeadline());
        QCOMPARE(int(kindOf(host.runner.currentEntry())), int(NerloWidgetState::Kind::ready));
        QCOMPARE(host.runner.currentEntry().state.reading->totalMl, 0.0);
        QCOMPARE(*host.deadline->deadline(), berlin(14, 11, 30));
    }

    // The clock stands at 15:20 when the 11:00 deadline fires. The runner picks the 15:00 entry,
    // the latest one not after the clock, and arms 16:00.
    void aDeadlineThatFiresLateNeverShowsAnEarlierEntry() {
        // Back from a suspend: the wall clock is hours past the deadline that fires.
        Host host;
        host.source.snapshot = daySnapshot();
        host.runner.reloadNow();
        host.clock.setNow(berlin(14, 15, 20));
        QVERIFY(host.deadline->fire());
        QCOMPARE(host.runner.currentEntry().date, berlin(14, 15));
        QCOMPARE(*host.deadline->deadline(), berlin(14, 16));
    }

    // A waiting state has no time at which it changes, so the runner arms nothing.
    void waitingArmsNoDeadline() {
        Host host;
        host.runner.reloadNow();
        QCOMPARE(int(kindOf(host.runner.currentEntry())), int(NerloWidgetState::Kind::waitingForApp));
        QVERIFY(!host.deadline->deadline());
    }

    // Three quick requests add a single reload within one second of fake time. A further second
    // adds none, so the requests were merged and not queued.
    void reloadRequestsTogetherBuildOneTimeline() {
        Host host;
        host.source.snapshot = daySnapshot();
        host.runner.reloadNow();
        host.runner.requestReload();
        host.runner.requestReload();
        host.runner.requestReload();
        QCOMPARE(host.runner.reloadCount(), 1);
        host.timers.advance(1s);
        QCOMPARE(host.runner.reloadCount(), 2);
        host.timers.advance(1s);
        QCOMPARE(host.runner.reloadCount(), 2);
    }

    // quickAdd passes the id to the source and reloads at once. The 300 ml parked drink then shows
    // on top of the 1000 with no timer advanced.
    void quickAddReloadsAtOnce() {
        Host host;
        host.source.snapshot = daySnapshot();
        host.runner.reloadNow();
        host.source.pending = {parkedDrink(berlin(14, 10, 1), 300)};
        host.runner.quickAdd(QStringLiteral("ABC"));
        QCOMPARE(host.source.quickAdds, QStringList{"ABC"});
        QCOMPARE(host.runner.currentEntry().state.reading->totalMl, 1300.0);
    }
};

NERLO_TEST_MAIN(TestWidgetTimeline)
#include "tst_widgettimeline.moc"
