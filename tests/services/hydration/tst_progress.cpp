/*
 * Tests the pace functions in Berlin time, including days with a clock change and start hours
 * outside the day, then HydrationViewModel's totals and change signals, then DryingAnimator. The
 * rows show drying turning on when progress stays below half the goal for at least 5400 s since
 * the last live drink, or since launch if there is none, judged at 60 s precise ticks and at
 * evaluate() calls. At half the goal or more the animator's timer rests until something lowers
 * progress.
 */
#include "FakeTime.h"
#include "TestClock.h"
#include "TestMain.h"
#include "app/services/hydration/DryingAnimator.h"
#include "app/services/hydration/HydrationViewModel.h"
#include "app/services/pace/Pace.h"

#include <QSignalSpy>
#include <limits>

using namespace Nerlo;
using namespace std::chrono_literals;

namespace {

const QTimeZone berlin("Europe/Berlin");

QDateTime berlinTime(QDate date, QTime time) {
    return QDateTime(date, time, berlin);
}

// Amount and adjusted amount are both the given value; a deleted log gets its own timestamp as its
// deletion time.
HydrationLog log(double adjustedMl, const QDateTime& at, bool deleted = false) {
    HydrationLog entry;
    entry.id = QUuid::createUuid();
    entry.timestamp = at;
    entry.amountMl = adjustedMl;
    entry.adjustedMl = adjustedMl;
    if (deleted)
        entry.deletedAt = at;
    return entry;
}

} // namespace

class TestProgress : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pace_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("dayStartHour");
        QTest::addColumn<double>("hours");
        QTest::addColumn<double>("expected");
        const QDate day(2025, 3, 8);
        // With the day starting at 4 the rows divide by 19 hours (to 23:00): 13:30 is 9.5 hours
        // in, 9.5 / 19 = 0.5.
        QTest::newRow("04:00 starts the day") << berlinTime(day, QTime(4, 0)) << 4 << 0.0 << 0.0;
        QTest::newRow("13:30 is half way") << berlinTime(day, QTime(13, 30)) << 4 << 9.5 << 0.5;
        QTest::newRow("23:00 ends the window") << berlinTime(day, QTime(23, 0)) << 4 << 19.0 << 1.0;
        // Before the start hour the time belongs to the day that began yesterday at 04:00: 23.5
        // hours, and progress stops at 1.
        QTest::newRow("03:30 belongs to yesterday") << berlinTime(day, QTime(3, 30)) << 4 << 23.5 << 1.0;
        // With the start at 23, noon is 13 hours after yesterday's 23:00; there are no hours left
        // before 23:00, and progress reads 1.
        QTest::newRow("h 23 has no window") << berlinTime(day, QTime(12, 0)) << 23 << 13.0 << 1.0;
        // 30 March 2025: 02:00 jumps to 03:00. The day of hour 2 starts at the first instant after the gap.
        const QDate spring(2025, 3, 30);
        // Hour 2 does not exist that day, so the day starts at 03:00 and 04:00 is one real hour
        // in; the divisor stays 23 - 2 = 21, hence 1 / 21.
        QTest::newRow("start in the gap") << berlinTime(spring, QTime(4, 0)) << 2 << 1.0 << 1.0 / 21;
        QTest::newRow("hours are real hours") << berlinTime(spring, QTime(13, 0)) << 4 << 9.0 << 9.0 / 19;
        // 26 October 2025: 03:00 goes back to 02:00; hour 2 starts at its first occurrence.
        const QDate autumn(2025, 10, 26);
        // The start is the first 02:00 (summer time); by 04:00 winter time three real hours have
        // passed, and 3 / 21 is expected.
        QTest::newRow("repeated hour, first occurrence") << berlinTime(autumn, QTime(4, 0)) << 2 << 3.0 << 3.0 / 21;
        // Hours no day starts at, as a damaged file may give them, pace nothing.
        for (const int hour : {std::numeric_limits<int>::min(), -1, 24, std::numeric_limits<int>::max()})
            QTest::addRow("day-start hour %d", hour) << berlinTime(day, QTime(13, 30)) << hour << 0.0 << 0.0;
    }

    void pace() {
        QFETCH(QDateTime, now);
        QFETCH(int, dayStartHour);
        QFETCH(double, hours);
        QFETCH(double, expected);
        // Compared within 1e-9 because the results are floating point; the message prints the
        // actual hours on failure.
        QVERIFY2(qAbs(hoursSinceDayStart(now, dayStartHour, berlin) - hours) < 1e-9,
                 qPrintable(QString::number(hoursSinceDayStart(now, dayStartHour, berlin))));
        QVERIFY(qAbs(expectedProgress(now, dayStartHour, berlin) - expected) < 1e-9);
    }

    void viewModelSumsLiveLogsAndIsUncapped() {
        HydrationViewModel model;
        QSignalSpy totals(&model, &HydrationViewModel::todayTotalMlChanged);
        const QDateTime at = berlinTime(QDate(2025, 3, 8), QTime(9, 0));
        QCOMPARE(model.progress(), 0.0); // no goal yet

        model.setCurrentGoalMl(2000);
        // The deleted 500 ml is left out: 2000 + 1000 = 3000, and progress 3000 / 2000 = 1.5 is
        // not capped at 1.
        model.applyTodayLogs({log(2000, at), log(1000, at.addSecs(600)), log(500, at.addSecs(1200), true)});
        QCOMPARE(model.todayTotalMl(), 3000.0);
        QCOMPARE(model.lastLogTimestamp(), std::optional(at.addSecs(600))); // the deleted log is not the last
        QCOMPARE(model.progress(), 1.5);

        // The total stays 3000, yet the signal is still emitted; with the first apply and the
        // empty one that makes three.
        model.applyTodayLogs({log(2000, at), log(1000, at.addSecs(600))}); // equal, still announced
        model.applyTodayLogs({});
        QCOMPARE(totals.size(), 3);
        QCOMPARE(model.todayTotalMl(), 0.0);
        QCOMPARE(model.lastLogTimestamp(), std::nullopt);
    }

    void viewModelDropsEqualProfiles() {
        HydrationViewModel model;
        QSignalSpy units(&model, &HydrationViewModel::unitSystemChanged);
        UserProfile profile;
        profile.unitSystem = UnitSystem::oz;
        model.applyProfile(profile);
        // The second, equal profile emits nothing.
        model.applyProfile(profile);
        QCOMPARE(units.size(), 1);
        QCOMPARE(model.unitSystem(), UnitSystem::oz);
    }

    void drying_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("goal");
        QTest::addColumn<int>("secondsSinceDrink"); // -1: nothing logged, counted from launch
        QTest::addColumn<bool>("paused");
        QTest::addColumn<bool>("drying");
        // 400 of 2000 is 0.2 of the goal; 5400 s is the first second that counts, so 5399 s does
        // not.
        QTest::newRow("5400 s behind") << 400.0 << 2000.0 << 5400 << false << true;
        QTest::newRow("5399 s behind") << 400.0 << 2000.0 << 5399 << false << false;
        // Exactly half is not behind, however long since the drink.
        QTest::newRow("exactly half") << 1000.0 << 2000.0 << 9000 << false << false;
        // A goal of 0 counts as behind, and with nothing logged the 5400 s are counted from
        // launch.
        QTest::newRow("no goal counts as behind") << 0.0 << 0.0 << -1 << false << true;
        QTest::newRow("paused") << 400.0 << 2000.0 << 9000 << true << false;
    }

    void drying() {
        QFETCH(double, total);
        QFETCH(double, goal);
        QFETCH(int, secondsSinceDrink);
        QFETCH(bool, paused);
        Testing::TestClock clock(berlinTime(QDate(2025, 3, 8), QTime(9, 0)));
        Testing::FakeMonotonicClock monotonic;
        Testing::FakeTimerFactory timers(monotonic, &clock);
        HydrationViewModel model;
        model.setCurrentGoalMl(goal);
        DryingAnimator animator(model, clock, timers);
        // The animator makes one precise 60 s timer on construction.
        QCOMPARE(timers.timers().front()->precision(), Timer::Precision::precise);
        QCOMPARE(timers.timers().front()->interval(), 60s);
        if (secondsSinceDrink >= 0)
            model.applyTodayLogs({log(total, clock.now())});
        animator.setPaused(paused);
        // The seconds pass on the fake timers; the animator sees them at its 60 s ticks and at the end.
        timers.advance(std::chrono::seconds(secondsSinceDrink >= 0 ? secondsSinceDrink : 5400));
        // Judges the exact elapsed time; without it 5399 s would be seen only at the last tick,
        // 5340 s.
        animator.evaluate();
        QTEST(animator.dryingActive(), "drying");
    }

    void dryingTurnsOnAtATickAndOffWithADrink() {
        Testing::TestClock clock(berlinTime(QDate(2025, 3, 8), QTime(9, 0)));
        Testing::FakeMonotonicClock monotonic;
        Testing::FakeTimerFactory timers(monotonic, &clock);
        HydrationViewModel model;
        model.setCurrentGoalMl(2000);
        DryingAnimator animator(model, clock, timers);
        QSignalSpy changes(&animator, &DryingAnimator::dryingActiveChanged);
        // The last tick came at 5340 s, before the 5400 s line.
        timers.advance(5399s);
        QVERIFY(!animator.dryingActive());
        // Ticks now at 5400 s, which turns drying on.
        timers.advance(60s); // the next tick after 5400 s
        QVERIFY(animator.dryingActive());
        model.applyTodayLogs({log(250, clock.now())}); // a new drink ends it at once
        QVERIFY(!animator.dryingActive());
        // One change on, one change off.
        QCOMPARE(changes.size(), 2);

        timers.advance(5400s); // the ticks run on from launch: the last one came 5341 s after the drink
        QVERIFY(!animator.dryingActive());
        // The next tick, at 5401 s after the drink, is past the line.
        timers.advance(60s);
        QVERIFY(animator.dryingActive());
        animator.setPaused(true); // the popover opens
        animator.evaluate();
        QVERIFY(!animator.dryingActive());
        animator.setPaused(false);
        animator.evaluate();
        QVERIFY(animator.dryingActive());
    }

    // At half of the goal or more the minute checks rest; whatever lowers progress again starts them, and
    // drying then comes as it would have.
    void dryingChecksRestAtHalfTheGoal_data() {
        QTest::addColumn<QString>("lowering");
        QTest::newRow("a deleted drink") << "deleted";
        QTest::newRow("a higher goal") << "goal";
        QTest::newRow("a new day") << "day";
    }
    // 200 + 1000 = 1200 of 2000 is 0.6, at least half, so the animator starts with no active
    // timer.
    void dryingChecksRestAtHalfTheGoal() {
        QFETCH(QString, lowering);
        Testing::TestClock clock(berlinTime(QDate(2025, 3, 8), QTime(9, 0)));
        Testing::FakeMonotonicClock monotonic;
        Testing::FakeTimerFactory timers(monotonic, &clock);
        HydrationViewModel model;
        model.setCurrentGoalMl(2000);
        const HydrationLog small = log(200, clock.now());
        const HydrationLog large = log(1000, clock.now());
        model.applyTodayLogs({small, large});
        DryingAnimator animator(model, clock, timers);
        QVERIFY(timers.activeTimers().empty());
        timers.advance(1h);

        // Each branch drops below half: 200 of 2000 (0.1), 1200 of 3000 (0.4), or nothing logged
        // (0).
        if (lowering == QLatin1String("deleted"))
            model.applyTodayLogs({small, log(1000, large.timestamp, true)});
        else if (lowering == QLatin1String("goal"))
            model.setCurrentGoalMl(3000);
        else
            model.applyTodayLogs({});
        // Progress below half starts the minute timer again.
        QCOMPARE(timers.activeTimers().size(), size_t(1));
        QVERIFY(!animator.dryingActive());
        // 90 minutes since the drinks (or since launch) pass at a check.
        timers.advance(30min);
        QVERIFY(animator.dryingActive());
        // 1500 of 2000 is 0.75: drying ends and the timer rests again.
        model.applyTodayLogs({log(1500, clock.now())});
        QVERIFY(!animator.dryingActive());
        QVERIFY(timers.activeTimers().empty());
    }
};

NERLO_TEST_MAIN(TestProgress)
#include "tst_progress.moc"
