/*
 * Tests ReminderEngine's decision whether a reminder is due and what a firing records. Each test
 * gets a SettingsStore over a fresh JSON file, a settable clock in UTC, fake timers, and objects
 * that record what the engine asks of notifications, snapshots, logs, drinks and focus detection.
 * Every due case starts from a Setup that is due at 13:30 and changes one input before one tick.
 * Other tests cover the single settings write per tick, silent mode, the log action, a clock set
 * back, one queue for ticks and actions, snooze and mute, logging from a notification, sleep and
 * wake, timer arming, and the focus hold with its one resume.
 */
#include "FakeTime.h"
#include "FileReplacements.h"
#include "FutureTesting.h"
#include "LogCapture.h"
#include "ReminderFakes.h"
#include "SettingsTesting.h"
#include "TestClock.h"
#include "TestMain.h"
#include "app/records/store/SettingsStore.h"
#include "app/services/hydration/ReminderEngine.h"
#include "platform/core/JsonSettings.h"
#include "platform/core/LocalizedBundle.h"

#include <QTemporaryDir>

using namespace Nerlo;
using namespace Nerlo::Testing;
using namespace std::chrono_literals;

namespace {

const QTimeZone utc = QTimeZone::utc();
const QDate day(2025, 3, 8);
const QString today = QStringLiteral("2025-03-08");
const QString yesterday = QStringLiteral("2025-03-07");

// Times on the fixed test day in UTC, the zone the engine is also given, so its day key is today.
QDateTime at(QTime time) {
    return QDateTime(day, time, utc);
}

// Everything a due decision depends on, set before one tick.
// Counts the calls queued to an object as they run.
class QueuedCalls final : public QObject {
public:
    // Counts the queued method calls (MetaCall events) sent to the target and returns false, so
    // each one still runs.
    explicit QueuedCalls(QObject& target) { target.installEventFilter(this); }
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::MetaCall ? 1 : 0;
        return false;
    }
};

struct Setup {
    // The baseline is due: 500 of 2000 ml is below the 1000 expected, the last drink at 11:30 is
    // two hours back, past the 90-minute interval, and 13:30 lies outside the quiet hours.
    QDateTime now = at(QTime(13, 30)); // pace 0.5 with the day starting at 04:00: 1000 ml expected
    ReminderSnapshot snapshot{500, 2000, at(QTime(11, 30)), 4, today, UnitSystem::ml};
    std::optional<int> interval = 90;
    // Minutes after midnight: 1380 is 23:00 and 480 is 08:00, so the quiet hours run across
    // midnight.
    int quietStart = 1380, quietEnd = 480;
    int count = 0;
    std::optional<QString> countDayKey = today;
    std::optional<qint64> snoozeFromNow; // seconds
    std::optional<QString> muted;
    std::optional<qint64> lastReminderAgo;   // seconds
    std::optional<qint64> wakeAfterReminder; // seconds between the last reminder and a wake
    FocusActivity focus = FocusActivity::none;
};

// change edits a baseline Setup; due is what that tick should return, and whether one reminder is
// posted.
struct Case {
    const char* name;
    std::function<void(Setup&)> change;
    bool due;
};

// Static, so the data function and the test index the same list.
const std::vector<Case>& dueCases() {
    static const std::vector<Case> cases{
        {"behind, nothing holds", [](Setup&) {}, true},
        {"interval exactly met", [](Setup& s) { s.snapshot.lastLogAt = s.now.addSecs(-90 * 60); }, true},
        {"interval one second short", [](Setup& s) { s.snapshot.lastLogAt = s.now.addSecs(-90 * 60 + 1); }, false},
        {"no drink and no reminder ever", [](Setup& s) { s.snapshot.lastLogAt.reset(); }, true},
        {"last reminder inside the interval", [](Setup& s) { s.lastReminderAgo = 30 * 60; }, false},
        {"interval 0 reads as 90",
         [](Setup& s) {
             // Both 0 and -5 fall back to 90 minutes, so a drink 89 minutes ago still blocks the
             // reminder.
             s.interval = 0;
             s.snapshot.lastLogAt = s.now.addSecs(-89 * 60);
         },
         false},
        {"negative interval reads as 90",
         [](Setup& s) {
             s.interval = -5;
             s.snapshot.lastLogAt = s.now.addSecs(-89 * 60);
         },
         false},
        {"interval 30 passes at 31 min",
         [](Setup& s) {
             // 31 minutes is past an interval of 30.
             s.interval = 30;
             s.snapshot.lastLogAt = s.now.addSecs(-31 * 60);
         },
         true},
        {"on pace exactly", [](Setup& s) { s.snapshot.totalMl = 1000; }, false},
        {"goal 0",
         [](Setup& s) {
             // With a goal of 0 nothing is ever behind.
             s.snapshot.goalMl = 0;
             s.snapshot.totalMl = 0;
         },
         false},
        {"quiet: 22:59 is not", [](Setup& s) { s.now = at(QTime(22, 59)); }, true},
        {"quiet: 23:00", [](Setup& s) { s.now = at(QTime(23, 0)); }, false},
        {"quiet: 08:00",
         [](Setup& s) {
             // Both ends of the quiet hours hold at the minute: 23:00 and 08:00 are quiet, 22:59
             // and 08:01 are not.
             s.now = at(QTime(8, 0));
             s.snapshot.totalMl = 0;
             s.snapshot.lastLogAt.reset();
         },
         false},
        {"quiet: 08:01 is not",
         [](Setup& s) {
             s.now = at(QTime(8, 1));
             s.snapshot.totalMl = 0;
             s.snapshot.lastLogAt.reset();
         },
         true},
        {"quiet within one day",
         [](Setup& s) {
             // 13:00 to 15:00 on one day holds 13:30; a span from 13:00 to 13:29 has ended by
             // then.
             s.quietStart = 13 * 60;
             s.quietEnd = 15 * 60;
         },
         false},
        {"quiet within one day, after it",
         [](Setup& s) {
             s.quietStart = 13 * 60;
             s.quietEnd = 13 * 60 + 29;
         },
         true},
        {"cap: 7 sent", [](Setup& s) { s.count = 7; }, true},
        {"cap: 8 sent", [](Setup& s) { s.count = 8; }, false},
        {"cap: 8 sent yesterday, a new day",
         [](Setup& s) {
             // Eight reached today stops reminders; the same count under yesterday's key is reset
             // by the new day.
             s.count = 8;
             s.countDayKey = yesterday;
         },
         true},
        {"snooze ends now", [](Setup& s) { s.snoozeFromNow = 0; }, true},
        {"snooze ends in a second", [](Setup& s) { s.snoozeFromNow = 1; }, false},
        {"muted today", [](Setup& s) { s.muted = today; }, false},
        {"muted yesterday", [](Setup& s) { s.muted = yesterday; }, true},
        {"wake grace after a stale reminder",
         [](Setup& s) {
             // The interval of 30 has passed, but after a wake the grace applies when the last
             // reminder is 61 minutes old and not when it is 59.
             s.interval = 30;
             s.lastReminderAgo = 61 * 60;
             s.wakeAfterReminder = 61 * 60;
         },
         false},
        {"no grace after a recent reminder",
         [](Setup& s) {
             s.interval = 30;
             s.lastReminderAgo = 59 * 60;
             s.wakeAfterReminder = 59 * 60;
         },
         true},
        {"focus held", [](Setup& s) { s.focus = FocusActivity::call; }, false},
        {"clock set back: last reminder ahead", [](Setup& s) { s.lastReminderAgo = -3 * 3600; }, false},
    };
    return cases;
}

} // namespace

// Each test function gets everything fresh from init(); the engine is rebuilt over the new
// settings file each time.
class TestReminderEngine : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    // Numbers the settings file per test function, so no run reads another's leftovers.
    int m_runs = 0;
    std::unique_ptr<QSettings> m_defaults;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<TestClock> m_clock;
    std::unique_ptr<FakeMonotonicClock> m_monotonic;
    std::unique_ptr<FakeTimerFactory> m_timers;
    FakeNotifications m_notifications;
    FakeSnapshots m_snapshots;
    FakeLogs m_logs;
    FakeDrinks m_drinks;
    FakeDetector m_detector;
    std::unique_ptr<ReminderEngine> m_engine;

    ReminderStateStore& state() { return m_settings->reminderState(); }

    // Writes a Setup into the clock, the snapshot source, the settings and the reminder state, in
    // the shape one tick will read.
    void apply(const Setup& s) {
        m_clock->setNow(s.now);
        m_snapshots.current = s.snapshot;
        // The interval goes straight into the defaults under its key, so 0 and negative values
        // reach the engine as they are.
        if (s.interval)
            m_defaults->setValue(QStringLiteral("settings.reminderIntervalMinutes"), *s.interval);
        m_settings->setQuietHoursStart(s.quietStart);
        m_settings->setQuietHoursEnd(s.quietEnd);
        state().setDailyReminderCount(s.count);
        state().setDailyReminderCountDayKey(s.countDayKey);
        if (s.snoozeFromNow)
            state().setSnoozedUntil(s.now.addSecs(*s.snoozeFromNow));
        state().setMutedForDayKey(s.muted);
        if (s.lastReminderAgo)
            state().setLastReminderAt(s.now.addSecs(-*s.lastReminderAgo));
        if (s.wakeAfterReminder) {
            // A sleep and then a wake at the current clock, so the wake grace is judged against
            // the last reminder set just above.
            m_engine->handleSleepWake(SleepWakeEvent::sleep());
            m_engine->handleSleepWake(SleepWakeEvent::wake(0));
        }
        m_detector.activity = s.focus;
    }

private Q_SLOTS:
    void init() {
        QVERIFY(m_folder.isValid());
        // A new defaults-N.json per test function; m_runs makes each name different.
        m_defaults = JsonSettings::openFile(m_folder.filePath(QStringLiteral("defaults-%1.json").arg(++m_runs)));
        m_defaults->clear();
        m_settings = std::make_unique<SettingsStore>(*m_defaults);
        m_clock = std::make_unique<TestClock>(at(QTime(13, 30)));
        m_monotonic = std::make_unique<FakeMonotonicClock>();
        m_timers = std::make_unique<FakeTimerFactory>(*m_monotonic, m_clock.get());
        m_notifications = {};
        m_snapshots.current = Setup().snapshot;
        m_snapshots.reads = 0;
        m_snapshots.hold = false;
        m_logs = {};
        m_drinks = {};
        m_detector.activity = FocusActivity::none;
        // Built last, after every object it is handed, since it keeps them.
        m_engine = std::make_unique<ReminderEngine>(m_notifications, m_logs, m_snapshots, &m_drinks, *m_settings,
                                                    *m_clock, utc, *m_timers);
        // A focus hold whose resume does nothing, so focus cases decide through the detector only.
        m_engine->setFocusHold(std::make_unique<ReminderFocusHold>(
            m_detector, *m_settings, [] {}, *m_clock, *m_timers));
    }

    void cleanup() {
        // The engine goes first because it holds the settings store, which holds the defaults.
        m_engine.reset();
        m_settings.reset();
        m_defaults.reset();
    }

    void dueRules_data() {
        QTest::addColumn<int>("index");
        for (size_t i = 0; i < dueCases().size(); ++i)
            QTest::newRow(dueCases()[i].name) << int(i);
    }

    void dueRules() {
        QFETCH(int, index);
        const Case& c = dueCases()[size_t(index)];
        Setup setup;
        c.change(setup);
        apply(setup);
        // The tick's result is whether the reminder was due; one posted notification should follow
        // exactly when it was.
        QCOMPARE(await(m_engine->tick()), c.due);
        QCOMPARE(m_notifications.posted.size(), size_t(c.due ? 1 : 0));
    }

    void firingRecordsAndRotates_data() {
        QTest::addColumn<int>("storedIndex");
        QTest::addColumn<int>("variant");
        // The rows agree with the next index being the stored one taken modulo 6, made
        // non-negative, plus 1: absent reads 0 and gives 1, 6 gives 1, -4 gives 2 and then 3.
        QTest::newRow("absent") << 0 << 1;
        QTest::newRow("3") << 3 << 4;
        QTest::newRow("6") << 6 << 1;
        QTest::newRow("negative") << -4 << 3;
    }

    void firingRecordsAndRotates() {
        QFETCH(int, storedIndex);
        QFETCH(int, variant);
        apply(Setup());
        state().setLastNotificationVariantIndex(storedIndex);
        state().setDailyReminderCount(2);
        LogCapture log;
        QVERIFY(await(m_engine->tick()));
        // The count was 2 today, so the firing makes it 3 and the log line carries that count.
        QCOMPARE(state().dailyReminderCount(), 3);
        QCOMPARE(state().dailyReminderCountDayKey(), std::optional(today));
        QCOMPARE(state().lastReminderAt(), std::optional(m_clock->now()));
        QCOMPARE(state().lastNotificationVariantIndex(), variant);
        // The body is the behind message of the chosen variant, as found in the localized strings.
        QCOMPARE(m_notifications.posted.front().body,
                 localizedString(QStringLiteral("notification.messages.behind.%1").arg(variant)));
        QCOMPARE(m_notifications.posted.front().title, localizedString(QStringLiteral("notification.title.reminder")));
        QCOMPARE(log.matching(QStringLiteral("Reminder fired count=3")).size(), 1);
    }

    // A tick's changes reach the settings file in one durable write, holding the whole reminder, also on the
    // first tick of a logical day, which starts the day's count as well.
    void aTickIsOneWrite_data() {
        QTest::addColumn<QString>("countDayKey");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("due");
        QTest::addColumn<int>("countAfter");
        // Fired on the same day: count 2 becomes 3.
        QTest::newRow("reminder later in the day") << today << 2 << true << 3;
        // On a new day the count starts at 0 whatever yesterday left, and the firing makes it 1.
        QTest::newRow("reminder on a new day") << yesterday << 0 << true << 1;
        QTest::newRow("reminder on a new day, yesterday's count left") << yesterday << 5 << true << 1;
        // Muted today, so not due; the new day's key and a count of 0 are still written.
        QTest::newRow("no reminder on a new day") << yesterday << 8 << false << 0;
    }

    void aTickIsOneWrite() {
        QFETCH(QString, countDayKey);
        QFETCH(int, count);
        QFETCH(bool, due);
        Setup setup;
        setup.count = count;
        setup.countDayKey = countDayKey;
        if (!due)
            setup.muted = today;
        apply(setup);
        state().setLastNotificationVariantIndex(2);
        // Counts how many times the settings file is replaced from here on.
        FileReplacements writes(m_defaults->fileName());
        QCOMPARE(await(m_engine->tick()), due);
        QCoreApplication::processEvents(); // anything the settings still held back is written by now
        // Every change of the tick arrives in a single replacement of the file.
        QCOMPARE(writes.count(), 1);

        // Read back from disk through a second store, as a next run would see it.
        const std::unique_ptr<QSettings> reread = rereadFromDisk(m_defaults->fileName());
        SettingsStore nextRun(*reread);
        ReminderStateStore& written = nextRun.reminderState();
        QTEST(written.dailyReminderCount(), "countAfter");
        QCOMPARE(written.dailyReminderCountDayKey(), std::optional(today));
        QCOMPARE(written.lastReminderAt(), due ? std::optional(m_clock->now()) : std::nullopt);
        // The variant moves from 2 to 3 only when a reminder fired.
        QCOMPARE(written.lastNotificationVariantIndex(), due ? 3 : 2);
    }

    void silentModeDecidesButPostsNothing() {
        apply(Setup());
        // Due is decided as usual, but nothing is posted and none of the firing's state is
        // written.
        m_settings->setReminderMode(ReminderMode::silent);
        QVERIFY(await(m_engine->tick()));
        QVERIFY(m_notifications.posted.empty());
        QCOMPARE(state().dailyReminderCount(), 0);
        QCOMPARE(state().lastReminderAt(), std::nullopt);
        QCOMPARE(state().lastNotificationVariantIndex(), 0);
    }

    void logActionOffersTheGlassOrThePinnedDrink() {
        apply(Setup());
        QVERIFY(await(m_engine->tick()));
        // With no preferred drink the action is the localized glass title, no preset, 250 ml.
        QCOMPARE(
            m_notifications.posted.back().action,
            (ReminderLogAction{localizedString(QStringLiteral("notification.action.log_glass")), std::nullopt, 250}));

        DrinkPreset tea;
        tea.id = QUuid::createUuid();
        tea.name = QStringLiteral("Mint tea");
        tea.volumeMl = 300;
        m_drinks.preferred = tea;
        // Two hours on, at 15:30, the 90-minute interval since the first reminder has passed, and
        // with 0 ml the user is behind.
        m_clock->advanceHours(2);
        m_snapshots.current.totalMl = 0;
        QVERIFY(await(m_engine->tick()));
        // The preferred drink gives a title of its name and volume, its id and its 300 ml.
        QCOMPARE(m_notifications.posted.back().action,
                 (ReminderLogAction{QStringLiteral("Log Mint tea 300 ml"), tea.id, 300}));
    }

    void clockSetBackIsCut() {
        apply(Setup());
        // Both lie five hours ahead of the clock, as they would after the clock is set back.
        state().setLastReminderAt(m_clock->now().addSecs(5 * 3600));
        state().setSnoozedUntil(m_clock->now().addSecs(5 * 3600));
        QVERIFY(!await(m_engine->tick()));
        // The last reminder is cut back to now and the snooze to one hour from now, so this tick
        // is not due.
        QCOMPARE(state().lastReminderAt(), std::optional(m_clock->now()));
        QCOMPARE(state().snoozedUntil(), std::optional(m_clock->now().addSecs(3600)));
        // Ninety minutes on, the interval and the snooze have both run out.
        m_clock->advanceMinutes(90);
        QVERIFY(await(m_engine->tick()));
    }

    void oneQueueForTicksAndActions() {
        apply(Setup());
        // Snapshot reads now wait until releaseOne lets one through.
        m_snapshots.hold = true;
        QFuture<bool> first = m_engine->tick();
        QFuture<bool> second = m_engine->tick();
        QFuture<void> snoozed = m_engine->snooze30();
        // Only the first tick has read; the second tick and the snooze wait behind it in the
        // queue.
        QCOMPARE(m_snapshots.reads, 1); // the second tick waits for the first
        QVERIFY(m_snapshots.releaseOne());
        QVERIFY(await(first));
        QTRY_COMPARE(m_snapshots.reads, 2);
        QVERIFY(m_snapshots.releaseOne());
        // Its read comes after the first tick posted, so the interval has just started again.
        QVERIFY(!await(second)); // the interval starts again at the reminder just posted
        await(snoozed);
        // The first tick's reminder comes before both removals of the snooze, which ran last in
        // the queue.
        QCOMPARE(m_notifications.events, (QStringList{QStringLiteral("reminder"), QStringLiteral("removeAllPending"),
                                                      QStringLiteral("removeAllDelivered")}));
    }

    // A tick is one turn of the event loop beyond the store's answer: once it has finished, nothing of it
    // is left queued to run, whether it reminded or not.
    void aFinishedTickLeavesNothingQueued() {
        // Installed before any tick, so every queued call the engine receives is counted.
        QueuedCalls queued(*m_engine);
        apply(Setup());
        QVERIFY(await(m_engine->tick()));
        QCoreApplication::processEvents();
        QVERIFY(!await(m_engine->tick())); // the interval starts again at the reminder just posted
        QCoreApplication::processEvents();
        // Once each tick's future has finished and the loop has turned, no queued call to the
        // engine remains.
        QCOMPARE(queued.count, 0);
        // One snapshot read per tick.
        QCOMPARE(m_snapshots.reads, 2);
    }

    void snoozesAndMute() {
        apply(Setup());
        const QDateTime now = m_clock->now();
        await(m_engine->snooze1h());
        QCOMPARE(state().snoozedUntil(), std::optional(now.addSecs(3600)));
        // A later snooze replaces the earlier one even when it ends sooner.
        await(m_engine->snooze30()); // shortens the running hour
        QCOMPARE(state().snoozedUntil(), std::optional(now.addSecs(1800)));
        LogCapture log;
        await(m_engine->muteToday());
        QCOMPARE(state().mutedForDayKey(), std::optional(today));
        // Muting the day leaves the running snooze as it was.
        QCOMPARE(state().snoozedUntil(), std::optional(now.addSecs(1800)));
        QCOMPARE(log.matching(QStringLiteral("Reminder snooze applied duration=today")).size(), 1);
        // Each of the three actions clears delivered reminders once.
        QCOMPARE(m_notifications.events.count(QStringLiteral("removeAllDelivered")), 3);
    }

    void logFromNotification_data() {
        QTest::addColumn<bool>("withPreset");
        QTest::addColumn<bool>("presetExists");
        QTest::addColumn<QVariant>("amount");
        QTest::addColumn<double>("loggedMl");
        QTest::addColumn<bool>("loggedPreset");
        // Nothing given logs the 250 ml glass with no preset.
        QTest::newRow("nothing given: the glass") << false << false << QVariant() << 250.0 << false;
        // A preset id that matches no drink is left out, and the given 330 ml is logged.
        QTest::newRow("deleted preset with amount") << true << false << QVariant(330.0) << 330.0 << false;
        // A known preset without an amount logs its own 300 ml and keeps the preset.
        QTest::newRow("preset without amount") << true << true << QVariant() << 300.0 << true;
    }

    void logFromNotification() {
        QFETCH(bool, withPreset);
        QFETCH(bool, presetExists);
        QFETCH(QVariant, amount);
        DrinkPreset tea;
        tea.id = QUuid::createUuid();
        tea.name = QStringLiteral("Tea");
        tea.volumeMl = 300;
        if (presetExists)
            m_drinks.all << tea;
        await(m_engine->logFromNotification(withPreset ? std::optional(tea.id) : std::nullopt,
                                            amount.isValid() ? std::optional(amount.toDouble()) : std::nullopt));
        QCOMPARE(m_logs.added.size(), size_t(1));
        QCOMPARE(m_logs.added.front().source, LogSource::notificationAction);
        QTEST(m_logs.added.front().amountMl, "loggedMl");
        QTEST(m_logs.added.front().preset.has_value(), "loggedPreset");
        // Logging from a notification neither posts nor removes notifications.
        QVERIFY(m_notifications.events.isEmpty());
    }

    void failedLogIsReported() {
        // The log store is made to fail; the engine reports it in one error line.
        m_logs.fail = true;
        LogCapture log;
        await(m_engine->logFromNotification(std::nullopt, std::nullopt));
        QCOMPARE(log.matching(QStringLiteral("LOG_GLASS action failed: no profile")).size(), 1);
    }

    void sleepPausesWithoutReadingAndWakeGraceRunsFiveMinutes() {
        apply(Setup());
        // While asleep a tick returns false without reading a snapshot.
        m_engine->handleSleepWake(SleepWakeEvent::sleep());
        QVERIFY(!await(m_engine->tick()));
        QCOMPARE(m_snapshots.reads, 0);

        m_settings->setReminderIntervalMinutes(30);
        // The interval of 30 minutes has passed; the last reminder is 61 minutes back, old enough
        // for the wake grace.
        state().setLastReminderAt(m_clock->now().addSecs(-61 * 60));
        m_engine->handleSleepWake(SleepWakeEvent::wake(0));
        // The grace runs 300 s, five minutes, from the wake.
        QCOMPARE(m_engine->wakeGraceUntil(), std::optional(m_clock->now().addSecs(300)));
        QVERIFY(!await(m_engine->tick()));
        m_clock->advanceSeconds(300);
        // At the end of the grace the tick is due again.
        QVERIFY(await(m_engine->tick()));
    }

    void timerArmsOnceAndReconfigureRearms() {
        LogCapture log;
        m_engine->start();
        m_engine->start();
        // The second start neither logs nor arms a second timer.
        QCOMPARE(log.matching(QStringLiteral("ReminderEngine start tickInterval=300")).size(), 1);
        QCOMPARE(m_timers->activeTimers().size(), size_t(1));
        FakeTimer* timer = m_timers->activeTimers().front();
        QCOMPARE(timer->interval(), 300s);
        QCOMPARE(timer->precision(), Timer::Precision::precise);
        QCOMPARE(timer->mode(), Timer::Mode::repeating);

        // No tick at arming; one at 300 s.
        apply(Setup());
        QCOMPARE(m_snapshots.reads, 0);
        m_timers->advance(299s);
        QCOMPARE(m_snapshots.reads, 0);
        m_timers->advance(1s);
        // Waits because the tick's snapshot read may come after the timer's callback returns.
        QTRY_COMPARE(m_snapshots.reads, 1);

        m_timers->advance(200s);
        // Without this the next tick would come at 600 s; after it, nothing reads at 799 s and the
        // read comes at 800 s, 300 s after the call.
        m_engine->reconfigure(); // the count starts again
        m_timers->advance(299s);
        QCOMPARE(m_snapshots.reads, 1);
        m_timers->advance(1s);
        QTRY_COMPARE(m_snapshots.reads, 2);
    }

    void focusHoldEndsWithOneResume() {
        // The hold of the engine under test: its resume asks for a tick.
        int resumes = 0;
        m_settings->setPauseWhenFullscreen(true);
        // Built apart from the engine's own hold, so the test counts its resumes itself.
        ReminderFocusHold hold(
            m_detector, *m_settings, [&] { ++resumes; }, *m_clock, *m_timers);
        m_detector.activity = FocusActivity::call;
        LogCapture log;
        QVERIFY(hold.shouldHold(m_clock->now()));
        QCOMPARE(log.matching(QStringLiteral("Reminder held: call")).size(), 1);
        // The hold began with the first check; 7199 s later it still holds, and at 7200 s the cap
        // has run out.
        m_timers->advance(7199s);
        QVERIFY(hold.shouldHold(m_clock->now()));
        m_timers->advance(1s);
        QVERIFY(!hold.shouldHold(m_clock->now())); // the cap runs from the first test that saw the call

        // The call ends; a second activity ends later: one resume, 120 s after the later release.
        m_detector.change(FocusActivity::none);
        // Once the call ends, a check 118 s later still holds.
        QVERIFY(hold.shouldHold(m_clock->now().addSecs(118)));
        m_detector.change(FocusActivity::fullscreen);
        QVERIFY(hold.shouldHold(m_clock->now()));
        m_timers->advance(60s);
        m_detector.change(FocusActivity::none);
        const QDateTime released = m_clock->now();
        // After the fullscreen release the hold lasts until 119 s: 118 s holds and 119 s does not.
        QVERIFY(hold.shouldHold(released.addSecs(119 - 1)));
        QVERIFY(!hold.shouldHold(released.addSecs(119)));
        m_timers->advance(119s);
        // No resume at 119 s; it comes at 120 s, and only once however long the timers then run.
        QCOMPARE(resumes, 0);
        m_timers->advance(1s);
        QCOMPARE(resumes, 1);
        m_timers->advance(600s);
        QCOMPARE(resumes, 1);
        // Idle: a change signal does nothing, and both switches off ask the detector nothing.
        m_detector.change(FocusActivity::none);
        m_timers->advance(600s);
        QCOMPARE(resumes, 1);
        m_settings->setPauseDuringCalls(false);
        m_settings->setPauseWhenFullscreen(false);
        m_detector.activity = FocusActivity::call;
        const int asked = m_detector.questions;
        QVERIFY(!hold.shouldHold(m_clock->now()));
        // With both settings off the hold gives no hold and does not query the detector.
        QCOMPARE(m_detector.questions, asked);
    }
};

NERLO_TEST_MAIN(TestReminderEngine)
#include "tst_reminderengine.moc"
