/*
 * Tests a service that, at each logical day boundary set by the profile's day-start hour, seals
 * the ended day's drink total into a daily summary, resets the day's reminder count and mute, and
 * sets the next deadline. The fixture builds a real store with its repositories and settings, and
 * gives the service a fake deadline that the test reads and fires by hand. Before each firing, the
 * test clock moves to the deadline's instant. The tests cover fire times across daylight saving in
 * two zones, sealing at start for days missed while closed, moving the day-start hour, failures at
 * every store step, and drinks logged during the seal. Much of the work is asynchronous, so tests
 * await futures, poll with QTRY or settle the store before checking.
 */
#include "FakeDeadline.h"
#include "FileReplacements.h"
#include "LogCapture.h"
#include "SettingsTesting.h"
#include "StoreTesting.h"
#include "TestClock.h"
#include "TestMain.h"
#include "app/services/hydration/DayBoundaryService.h"
#include "platform/core/JsonSettings.h"

#include <QSignalSpy>
#include <QTemporaryDir>

using namespace Nerlo;

namespace {

// Every local time in these tests is taken in this zone unless a test passes its own.
const QTimeZone berlin("Europe/Berlin");

// Parses an ISO text with its offset and normalizes it to UTC, so it compares directly with the
// deadline's instant.
QDateTime utc(const char* text) {
    return QDateTime::fromString(QLatin1String(text), Qt::ISODate).toUTC();
}

QDateTime local(const QDate& date, const QTime& time) {
    return QDateTime(date, time, berlin).toUTC();
}

// Source and manual goal default to the automatic goal. Only manualGoalReachedExactlyIsHit passes
// a manual one. Each call gets a fresh id.
UserProfile profile(int dayStartHour, GoalSource source = GoalSource::automatic, double manualGoal = 0) {
    // 60 kg, 30 years, female, moderate: 60 × 33 = 1980 ml, automatic goal 1975 ml.
    const QDateTime at = local(QDate(2025, 1, 1), QTime(12, 0));
    return UserProfile{
        QUuid::createUuid(), 60, 30, Sex::female, ActivityLevel::moderate, UnitSystem::ml, dayStartHour, source,
        manualGoal,          at, at};
}

// One store, its repositories, the settings and a service under test with a deadline fired by hand.
struct Fixture {
    Testing::TestClock clock;
    PersistenceController store{true};
    // Members are built in declaration order, so the temporary folder must exist before the
    // defaults file in it, and that file before the settings over it.
    QTemporaryDir folder;
    std::unique_ptr<QSettings> defaults = JsonSettings::openFile(folder.filePath(QStringLiteral("defaults.json")));
    SettingsStore settings{*defaults};
    // All repositories share the one store, so what the test writes through them is what the
    // service reads.
    UserProfileRepository profiles{store};
    // Logs and summaries take the test clock, so their timestamps follow the instant the test
    // sets.
    HydrationLogRepository logs{store, clock};
    DailySummaryRepository summaries{store, clock};
    // Points into the fake owned by the service, so it is valid only while the service lives.
    Testing::FakeDeadline* deadline = nullptr;
    std::unique_ptr<DayBoundaryService> service;

    // The clock is set before the service is built, so the service starts at the test's instant.
    explicit Fixture(const QDateTime& now, const QTimeZone& zone = berlin) {
        clock.setNow(now);
        auto fake = std::make_unique<Testing::FakeDeadline>();
        deadline = fake.get();
        service =
            std::make_unique<DayBoundaryService>(profiles, logs, summaries, settings, clock, std::move(fake), zone);
    }

    // Adds a custom-amount drink of ml at the given instant and waits until it is written.
    void addLog(const QDateTime& at, double ml) {
        Testing::await(logs.addLog(std::nullopt, LogSource::customAmount, ml, at));
    }

    std::optional<DailySummary> summary(const QString& key) { return Testing::await(summaries.summary(key)); }

    // The key range spans every ISO day key, so this counts all summaries in the store.
    int summaryCount() {
        return Testing::await(summaries.summaries(QStringLiteral("0001-01-01"), QStringLiteral("9999-12-31"))).size();
    }

    // Lets every answer of the store in flight, and what each one asks of the store in turn, run.
    void settle() {
        for (int i = 0; i < 20; ++i)
            Testing::await(store.performBackground([](StoreContext&) { return 0; }));
    }

    // Fires the pending deadline at its own instant and waits for the rollover to finish: its last step
    // sets the next deadline.
    void fireRollover() {
        // A failed QVERIFY returns from this helper only, so the calling test goes on past it.
        QVERIFY(deadline->deadline());
        // The service sees the deadline fire exactly on time.
        clock.setNow(*deadline->deadline());
        QVERIFY(deadline->fire());
        // Waits until a deadline is pending again, which means the rollover has run to its end.
        QTRY_VERIFY(deadline->deadline().has_value());
    }
};

} // namespace

class DayBoundaryServiceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a current instant and the deadline expected for day-start hour 4.
    void fireDate_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("expected");
        const QDate day(2025, 3, 8);
        // Before 04:00 the boundary is still ahead today.
        QTest::newRow("02:00 fires the same day") << local(day, QTime(2, 0)) << local(day, QTime(4, 0));
        // At exactly the hour the boundary counts as passed, so the next one is tomorrow.
        QTest::newRow("exactly 04:00 fires tomorrow") << local(day, QTime(4, 0)) << local(day.addDays(1), QTime(4, 0));
        QTest::newRow("23:00 fires tomorrow") << local(day, QTime(23, 0)) << local(day.addDays(1), QTime(4, 0));
        // 04:00 local after the clocks jump to UTC+2 is 02:00 UTC.
        QTest::newRow("spring-forward night")
            << local(QDate(2025, 3, 29), QTime(23, 0)) << QDateTime(QDate(2025, 3, 30), QTime(2, 0), Qt::UTC);
        // 04:00 local after the clocks return to UTC+1 is 03:00 UTC.
        QTest::newRow("fall-back night") << local(QDate(2025, 10, 25), QTime(23, 0))
                                         << QDateTime(QDate(2025, 10, 26), QTime(3, 0), Qt::UTC);
    }

    // Only schedules, without start, so the profile must be saved first for the hour to be known.
    void fireDate() {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, expected);
        Fixture f(now);
        Testing::await(f.profiles.save(profile(4)));
        Testing::await(f.service->scheduleNextRollover());
        QCOMPARE(f.deadline->deadline(), expected);
    }

    void rolloverSealsYesterdayAndResetsTheDailyReminderState() {
        Fixture f(local(QDate(2025, 3, 8), QTime(20, 0)));
        Testing::await(f.profiles.save(profile(4)));
        f.addLog(local(QDate(2025, 3, 8), QTime(9, 0)), 1000);
        f.addLog(local(QDate(2025, 3, 9), QTime(1, 30)), 800); // still the 8th's logical day
        // The reminder state is set to the ending day, so the rollover has something to reset.
        ReminderStateStore& state = f.settings.reminderState();
        state.setDailyReminderCount(3);
        state.setMutedForDayKey(QStringLiteral("2025-03-08"));
        state.setDailyReminderCountDayKey(QStringLiteral("2025-03-08"));
        state.setLastNotificationVariantIndex(2);
        Testing::await(f.service->scheduleNextRollover());

        Testing::LogCapture log;
        // Counts replacements of the settings file only from here on, so writes during setup are
        // not counted.
        Testing::FileReplacements writes(f.defaults->fileName());
        f.fireRollover();
        QCoreApplication::processEvents(); // anything the settings still held back is written by now
        QCOMPARE(writes.count(), 1);       // the new day's reminder state, whole
        const std::unique_ptr<QSettings> written = Testing::rereadFromDisk(f.defaults->fileName());
        SettingsStore nextRun(*written);
        // Read back from disk through a fresh store, as the next run would, so the reset is proven
        // on the file and not only in memory.
        QCOMPARE(nextRun.reminderState().dailyReminderCount(), 0);
        QCOMPARE(nextRun.reminderState().mutedForDayKey(), std::nullopt);
        const auto sealed = f.summary(QStringLiteral("2025-03-08"));
        QVERIFY(sealed);
        // 1000 + 800 ml, the 01:30 drink falling before the 04:00 start. This is below the 1975 ml
        // goal, so the goal is not hit.
        QCOMPARE(sealed->totalMl, 1800.0);
        QCOMPARE(sealed->goalMl, 1975.0);
        QVERIFY(!sealed->goalHit);
        QCOMPARE(f.summaryCount(), 1);
        // In memory, the count and the mute are cleared while the count's day key and the last
        // variant index keep their values.
        QCOMPARE(state.dailyReminderCount(), 0);
        QCOMPARE(state.mutedForDayKey(), std::nullopt);
        QCOMPARE(state.dailyReminderCountDayKey(), QStringLiteral("2025-03-08"));
        QCOMPARE(state.lastNotificationVariantIndex(), 2);
        // The next deadline is one day after the one that fired.
        QCOMPARE(f.deadline->deadline(), local(QDate(2025, 3, 10), QTime(4, 0)));
        QCOMPARE(log.matching(QStringLiteral("rollover firing nowKey=2025-03-09 sealing=2025-03-08")).size(), 1);

        // The next day has no logs: it is sealed all the same, with nothing drunk.
        f.fireRollover();
        const auto empty = f.summary(QStringLiteral("2025-03-09"));
        QVERIFY(empty);
        QCOMPARE(empty->totalMl, 0.0);
        QVERIFY(!empty->goalHit);
    }

    void manualGoalReachedExactlyIsHit() {
        Fixture f(local(QDate(2025, 3, 8), QTime(20, 0)));
        // A manual 1500 ml goal met by exactly 1500 ml must count as hit, so reaching the goal
        // includes equality.
        Testing::await(f.profiles.save(profile(4, GoalSource::manual, 1500)));
        f.addLog(local(QDate(2025, 3, 8), QTime(9, 0)), 1500);
        Testing::await(f.service->scheduleNextRollover());
        f.fireRollover();
        QVERIFY(f.summary(QStringLiteral("2025-03-08"))->goalHit);
    }

    // On both daylight-saving nights the rollover fires at the wall-clock hour and seals each day once. An
    // hour the night skips fires where the gap ends; an hour it repeats fires at its first occurrence.
    void daylightSavingNightsSealEachDayOnce_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDate>("evening");
        QTest::addColumn<int>("hour");
        QTest::addColumn<QDateTime>("firstFire");
        // 04:00 at UTC+2 after the gap is 02:00 UTC.
        QTest::newRow("Berlin spring forward, hour 4")
            << QByteArray("Europe/Berlin") << QDate(2025, 3, 29) << 4 << utc("2025-03-30T02:00:00Z");
        // 04:00 at UTC+1 after the repeated hour is 03:00 UTC.
        QTest::newRow("Berlin fall back, hour 4")
            << QByteArray("Europe/Berlin") << QDate(2025, 10, 25) << 4 << utc("2025-10-26T03:00:00Z");
        // The gap skips 02:00 to 03:00, so 03:00 exists and, at UTC+2, is 01:00 UTC.
        QTest::newRow("Berlin spring forward, hour 3 right after the gap")
            << QByteArray("Europe/Berlin") << QDate(2025, 3, 29) << 3 << utc("2025-03-30T01:00:00Z");
        // 02:00 to 03:00 happens twice, then 03:00 at UTC+1 is 02:00 UTC.
        QTest::newRow("Berlin fall back, hour 3 after the repeated hour")
            << QByteArray("Europe/Berlin") << QDate(2025, 10, 25) << 3 << utc("2025-10-26T02:00:00Z");
        // 02:45 jumps to 03:45 in September and 03:45 falls back to 02:45 in April.
        QTest::newRow("Chatham spring forward, hour 3 skipped")
            << QByteArray("Pacific/Chatham") << QDate(2025, 9, 27) << 3 << utc("2025-09-27T14:00:00Z");
        // The first 03:00 comes at UTC+13:45, which is 13:15 UTC on the previous UTC day.
        QTest::newRow("Chatham fall back, hour 3 twice")
            << QByteArray("Pacific/Chatham") << QDate(2025, 4, 5) << 3 << utc("2025-04-05T13:15:00Z");
    }

    void daylightSavingNightsSealEachDayOnce() {
        QFETCH(QByteArray, zone);
        QFETCH(QDate, evening);
        QFETCH(int, hour);
        QFETCH(QDateTime, firstFire);
        const QTimeZone timeZone(zone);
        // Same as local, but in the row's own zone.
        const auto at = [&](const QDate& date, const QTime& time) { return QDateTime(date, time, timeZone).toUTC(); };
        Fixture f(at(evening, QTime(20, 0)), timeZone);
        Testing::await(f.profiles.save(profile(hour)));
        f.addLog(at(evening, QTime(21, 0)), 500);
        f.addLog(at(evening.addDays(1), QTime(0, 30)), 250); // before the hour: still the evening's day
        Testing::await(f.service->scheduleNextRollover());
        QCOMPARE(f.deadline->deadline(), firstFire);

        f.fireRollover();
        QCOMPARE(f.summaryCount(), 1);
        // 500 + 250 ml = 750 in the evening's day.
        QCOMPARE(f.summary(DayKey::format(evening))->totalMl, 750.0);
        // Compared as wall-clock time in the zone, because the UTC offset after the change differs
        // from the first deadline's.
        QCOMPARE(f.deadline->deadline()->toTimeZone(timeZone), QDateTime(evening.addDays(2), QTime(hour, 0), timeZone));

        f.fireRollover();
        QCOMPARE(f.summaryCount(), 2);
        QVERIFY(f.summary(DayKey::format(evening.addDays(1))));
        QVERIFY(f.deadline->deadline());
        // One set for the schedule plus one per fired rollover: 1 + 2 = 3.
        QCOMPARE(f.deadline->setCount(), 3);
    }

    // Starting reads the profile once, passes over the ended days once and sets one deadline, whether the
    // profile was published before or the application's own load publishes it right after.
    void startReadsAndSealsOnce_data() {
        QTest::addColumn<bool>("publishedBefore");
        QTest::newRow("profile published before") << true;
        QTest::newRow("profile loaded after") << false;
    }
    void startReadsAndSealsOnce() {
        QFETCH(bool, publishedBefore);
        Fixture f(local(QDate(2025, 3, 5), QTime(12, 0)));
        if (publishedBefore) {
            Testing::await(f.profiles.save(profile(4)));
        } else {
            // A second repository on the same store writes the row without f.profiles publishing
            // it, so the service must wait for the later load.
            UserProfileRepository elsewhere(f.store);
            Testing::await(elsewhere.save(profile(4)));
        }
        f.addLog(local(QDate(2025, 3, 5), QTime(12, 0)), 700);
        f.addLog(local(QDate(2025, 3, 7), QTime(12, 0)), 900);
        // Moving the clock on after writing the logs leaves two logged days ended before the
        // service starts.
        f.clock.setNow(local(QDate(2025, 3, 8), QTime(12, 0)));
        // Lets the log writes finish before logging is captured.
        f.settle();

        Testing::LogCapture log;
        // Counts profile publications only from start on.
        QSignalSpy published(&f.profiles, &UserProfileRepository::profileChanged);
        f.service->start();
        if (!publishedBefore)
            f.profiles.load();
        QTRY_VERIFY(f.deadline->deadline().has_value());
        f.settle();
        QCOMPARE(published.size(), publishedBefore ? 1 : 2);
        QCOMPARE(f.deadline->setCount(), 1);
        // The first deadline is tomorrow's 04:00, and it is set once.
        QCOMPARE(*f.deadline->deadline(), local(QDate(2025, 3, 9), QTime(4, 0)));
        // Both ended days with drinks are sealed. The day between them, without drinks, gets no
        // summary, and today is still open.
        QCOMPARE(f.summaryCount(), 2);
        QCOMPARE(log.matching(QStringLiteral("DayBoundaryService sealed dayKey=")).size(), 2);
        QCOMPARE(log.matching(QStringLiteral("DayBoundaryService sealed 2 day(s) missed while closed")).size(), 1);
        QCOMPARE(log.matching(QStringLiteral("DayBoundaryService rescheduling for dayStartHour=4")).size(), 1);
    }

    void changingTheDayStartHourMovesThePendingRollover() {
        // At 02:00 with start hour 4, the boundary is still ahead today.
        Fixture f(local(QDate(2025, 3, 8), QTime(2, 0)));
        UserProfile stored = profile(4);
        Testing::await(f.profiles.save(stored));
        Testing::LogCapture log;
        f.service->start();
        QTRY_COMPARE(f.deadline->deadline(), local(QDate(2025, 3, 8), QTime(4, 0)));

        stored.dayStartHour = 6;
        Testing::await(f.profiles.save(stored));
        // Raising the hour to 6 moves today's deadline to 06:00 without any day ending.
        QTRY_COMPARE(f.deadline->deadline(), local(QDate(2025, 3, 8), QTime(6, 0)));
        QCOMPARE(log.matching(QStringLiteral("DayBoundaryService rescheduling for dayStartHour=6")).size(), 1);

        // A new weight with the same hour does not reschedule.
        const int sets = f.deadline->setCount();
        stored.weightKg = 65;
        Testing::await(f.profiles.save(stored));
        // The load forces one more publication of the same hour.
        Testing::await(f.profiles.load());
        QCOMPARE(f.deadline->setCount(), sets);
        QCOMPARE(log.matching(QStringLiteral("rescheduling for dayStartHour=")).size(), 2); // 4 at start, then 6
    }

    // Moving the day start back past the current time ends the current logical day at once, while the
    // next rollover moves to tomorrow: the reschedule seals that day, and only it.
    void movingTheDayStartBackSealsTheDayThatEnded() {
        // At 05:00 with a 06:00 start, the current logical day is still the previous calendar day.
        Fixture f(local(QDate(2025, 3, 8), QTime(5, 0)));
        UserProfile stored = profile(6);
        Testing::await(f.profiles.save(stored));
        f.addLog(local(QDate(2025, 3, 7), QTime(9, 0)), 1200);
        f.addLog(local(QDate(2025, 3, 8), QTime(4, 30)), 300); // the 7th's logical day while it starts at 6
        f.service->start();
        QTRY_COMPARE(f.deadline->deadline(), local(QDate(2025, 3, 8), QTime(6, 0)));
        // Nothing has ended yet at start.
        QCOMPARE(f.summaryCount(), 0);

        Testing::LogCapture log;
        stored.dayStartHour = 4;
        Testing::await(f.profiles.save(stored));
        // With the hour now 4, 05:00 lies past today's boundary, so the next boundary is tomorrow.
        QTRY_COMPARE(f.deadline->deadline(), local(QDate(2025, 3, 9), QTime(4, 0)));
        const auto sealed = f.summary(QStringLiteral("2025-03-07"));
        QVERIFY(sealed);
        // 1200 + 300 ml, the 04:30 drink belonging to the earlier day under the old hour.
        QCOMPARE(sealed->totalMl, 1500.0);
        QCOMPARE(f.summaryCount(), 1);
        QCOMPARE(log.matching(QStringLiteral("DayBoundaryService sealed dayKey=2025-03-07")).size(), 1);

        // The settings window asks once more after its save: nothing is left to seal.
        Testing::await(f.service->scheduleNextRollover());
        QCOMPARE(f.summaryCount(), 1);
        QCOMPARE(log.matching(QStringLiteral("DayBoundaryService sealed dayKey=")).size(), 1);
    }

    void daysMissedWhileClosedAreSealedOnce() {
        Fixture f(local(QDate(2025, 3, 5), QTime(12, 0)));
        Testing::await(f.profiles.save(profile(4)));
        f.addLog(local(QDate(2025, 3, 5), QTime(12, 0)), 700);
        f.addLog(local(QDate(2025, 3, 7), QTime(12, 0)), 900);
        f.addLog(local(QDate(2025, 3, 8), QTime(12, 0)), 300); // today: not sealed
        f.clock.setNow(local(QDate(2025, 3, 8), QTime(12, 0)));

        Testing::LogCapture log;
        // Called directly, without start.
        Testing::await(f.service->sealMissedDays());
        QCOMPARE(f.summaryCount(), 2);
        QCOMPARE(f.summary(QStringLiteral("2025-03-05"))->totalMl, 700.0);
        QCOMPARE(f.summary(QStringLiteral("2025-03-07"))->totalMl, 900.0);
        // A missed day without drinks gets no summary, unlike a day sealed by a rollover.
        QVERIFY(!f.summary(QStringLiteral("2025-03-06")));
        QCOMPARE(log.matching(QStringLiteral("DayBoundaryService sealed 2 day(s) missed while closed")).size(), 1);

        log.clear();
        // Dumping the whole store before and after proves that the second pass writes nothing.
        const QStringList before = Testing::storeDump(f.store);
        Testing::await(f.service->sealMissedDays());
        QCOMPARE(Testing::storeDump(f.store), before);
        QVERIFY(log.matching(QStringLiteral("missed while closed")).isEmpty());
    }

    // Only the days whose summary was written count as sealed; a store that refuses the writes (here a
    // trigger standing in for a damaged page) is never reported as having sealed them.
    void daysWhoseSealFailedAreNotCountedAsSealed_data() {
        QTest::addColumn<QString>("refusedWhen");
        QTest::addColumn<QString>("countLine");
        QTest::addColumn<int>("failures");
        // The condition 1 holds for every insert, so both summaries are refused and no count line
        // is expected.
        QTest::newRow("every write refused") << "1" << QString() << 2;
        // Only the row for one day key is refused, so one seal is still counted.
        QTest::newRow("one of two refused") << "NEW.dayKey = '2025-03-05'"
                                            << "DayBoundaryService sealed 1 day(s) missed while closed" << 1;
    }
    void daysWhoseSealFailedAreNotCountedAsSealed() {
        QFETCH(QString, refusedWhen);
        QFETCH(QString, countLine);
        QFETCH(int, failures);
        Fixture f(local(QDate(2025, 3, 5), QTime(12, 0)));
        Testing::await(f.profiles.save(profile(4)));
        f.addLog(local(QDate(2025, 3, 5), QTime(12, 0)), 700);
        f.addLog(local(QDate(2025, 3, 7), QTime(12, 0)), 900);
        f.clock.setNow(local(QDate(2025, 3, 8), QTime(12, 0)));
        // A trigger that raises ABORT before each matching insert into the summary table makes
        // that write fail.
        f.store.viewContext().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON CDDailySummary WHEN %1 "
                                                  "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END")
                                       .arg(refusedWhen));

        Testing::LogCapture log;
        Testing::await(f.service->sealMissedDays());
        QCOMPARE(log.matching(QStringLiteral("DayBoundaryService failed to upsert summary: ")).size(), failures);
        // Two missed days with drinks, minus the refused ones.
        QCOMPARE(f.summaryCount(), 2 - failures);
        const QStringList counted = log.matching(QStringLiteral("missed while closed"));
        QCOMPARE(counted.size(), countLine.isEmpty() ? 0 : 1);
        if (!countLine.isEmpty())
            QVERIFY2(counted.first().endsWith(countLine), qPrintable(counted.first()));
    }

    // Drinks logged for the ending day while the rollover seals it end up in its summary, whether they land
    // before the seal or after it.
    void drinksLoggedDuringTheSealCount() {
        Fixture f(local(QDate(2025, 3, 8), QTime(20, 0)));
        Testing::await(f.profiles.save(profile(4)));
        f.addLog(local(QDate(2025, 3, 8), QTime(9, 0)), 1000);
        Testing::await(f.service->scheduleNextRollover());

        // Each profile read of the rollover lets a late drink in right behind it.
        QList<QFuture<HydrationLog>> late;
        QObject receiver;
        // Runs on every profile publication during the rollover and adds at most three 100 ml
        // drinks at 23:00 on the ending day.
        connect(&f.profiles, &UserProfileRepository::profileChanged, &receiver, [&] {
            if (late.size() < 3)
                late.append(
                    f.logs.addLog(std::nullopt, LogSource::widget, 100, local(QDate(2025, 3, 8), QTime(23, 0))));
        });
        f.fireRollover();
        for (const QFuture<HydrationLog>& add : late)
            Testing::await(add);
        // At least one publication must have happened, or the check below proves nothing.
        QVERIFY(!late.isEmpty());

        double live = 0;
        for (const HydrationLog& log : Testing::await(f.logs.logs(QStringLiteral("2025-03-08"))))
            live += log.adjustedMl;
        // The live logs hold 1000 ml plus 100 per late drink, and the summary must equal that sum.
        QCOMPARE(live, 1000.0 + 100 * late.size());
        QCOMPARE(f.summary(QStringLiteral("2025-03-08"))->totalMl, live);
    }

    // Whichever store step of a rollover fails, it says so and the next rollover is set all the same.
    void aFailedStoreStepLeavesTheNextRolloverSet() {
        Fixture f(local(QDate(2025, 3, 8), QTime(20, 0)));
        Testing::await(f.profiles.save(profile(4)));
        Testing::await(f.service->scheduleNextRollover());
        bool sealFailed = false;
        // Each pass makes the n-th store operation fail, with n growing until a pass runs with no
        // failure. 50 bounds the loop.
        for (int n = 0;; ++n) {
            QVERIFY2(n < 50, "the rollover never succeeded");
            const QDateTime fireDate = *f.deadline->deadline();
            // The day that ends at this deadline, computed with the same start hour 4 and zone as
            // the profile.
            const QString sealKey = DayKey::dayKey(fireDate.addDays(-1), 4, berlin);
            // Each pass's day gets its own 300 ml, one hour before its boundary.
            f.addLog(fireDate.addSecs(-3600), 300);
            Testing::LogCapture log;
            f.store.failOperation(n);
            f.fireRollover();
            // -1 stops the failing before the checks read the store.
            f.store.failOperation(-1);
            // Whatever failed, the next deadline is one day on.
            QCOMPARE(*f.deadline->deadline(), fireDate.addDays(1));
            sealFailed |= !log.matching(QStringLiteral("DayBoundaryService failed to upsert summary: ")).isEmpty();
            const bool sealed = !log.matching(QStringLiteral("DayBoundaryService sealed dayKey=") + sealKey).isEmpty();
            // A summary exists exactly when its seal was logged.
            QCOMPARE(f.summary(sealKey).has_value(), sealed);
            if (sealed)
                QCOMPARE(f.summary(sealKey)->totalMl, 300.0);
            // Done once the n-th step is past the whole rollover: nothing failed any more.
            if (log.matching(QStringLiteral(" error: ")).isEmpty() &&
                log.matching(QStringLiteral("failed")).isEmpty()) {
                QVERIFY(sealed);
                break;
            }
        }
        // At least one pass must have hit the summary write itself.
        QVERIFY(sealFailed);
    }

    void withoutAProfileNothingIsSealedButTheRolloverGoesOn() {
        Fixture f(local(QDate(2025, 3, 8), QTime(20, 0)));
        // A nonzero count, so that the reset can be seen.
        f.settings.reminderState().setDailyReminderCount(2);
        Testing::LogCapture log;
        f.service->start();
        // Without a profile, sealing missed days writes nothing.
        Testing::await(f.service->sealMissedDays());
        QTRY_COMPARE(f.deadline->deadline(), local(QDate(2025, 3, 9), QTime(4, 0)));
        f.fireRollover();
        QCOMPARE(f.summaryCount(), 0);
        QVERIFY(!log.matching(QStringLiteral("DayBoundaryService rollover skipped - no profile row")).isEmpty());
        // The reminder state is reset even without a profile.
        QCOMPARE(f.settings.reminderState().dailyReminderCount(), 0);
        QCOMPARE(f.deadline->deadline(), local(QDate(2025, 3, 10), QTime(4, 0)));
    }
};

NERLO_TEST_MAIN(DayBoundaryServiceTest)
#include "tst_dayboundaryservice.moc"
