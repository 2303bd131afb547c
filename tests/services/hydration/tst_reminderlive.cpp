/*
 * Tests the reminder engine end to end: a live snapshot provider reading a real store, a view
 * model over the same repositories, desktop notifications through a mock notification server on
 * the session bus, and sleep and wake from a mock logind on the system bus. Before each test, init
 * builds every object in dependency order, routes notification actions back to the engine and
 * saves one profile; cleanup destroys them in reverse. Time moves only when a test sets the
 * TestClock or advances the fake timers, so no test waits on real reminder intervals.
 */
#include "DBusMock.h"
#include "FakeTime.h"
#include "FutureTesting.h"
#include "LogCapture.h"
#include "StoreTesting.h"
#include "TestClock.h"
#include "TestMain.h"
#include "app/records/store/DrinkPresetRepository.h"
#include "app/records/store/GoalCalculatorService.h"
#include "app/records/store/HydrationLogRepository.h"
#include "app/records/store/SettingsStore.h"
#include "app/records/store/UserProfileRepository.h"
#include "app/services/hydration/HydrationViewModel.h"
#include "app/services/hydration/LiveReminderSnapshotProvider.h"
#include "app/services/hydration/NotificationService.h"
#include "app/services/hydration/ReminderEngine.h"
#include "platform/core/JsonSettings.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace Nerlo;
using namespace Nerlo::Testing;
using namespace std::chrono_literals;

namespace {

// Every clock value, the provider and the engine share this zone, so day keys and the 04:00 day
// start are all judged on Berlin time.
const QTimeZone berlin("Europe/Berlin");
// 13:30 in Berlin: half the day's window has gone, so 1150 of the 2300 ml goal are expected.
const QDateTime afternoon(QDate(2025, 3, 8), QTime(13, 30), berlin);
// Used both for signals emitted by the mock server and for the forged signals an impostor
// connection sends.
const QString notificationsInterface = QStringLiteral("org.freedesktop.Notifications");
const QString logindManager = QStringLiteral("org.freedesktop.login1.Manager");

// A fresh id on each call; only the timestamps are set, the rest keeps the defaults.
UserProfile profile() {
    UserProfile p;
    p.id = QUuid::createUuid();
    p.createdAt = p.updatedAt = afternoon;
    return p; // 70 kg, 30 years, female, moderate: 2300 ml in force
}

// Counts the reads of the live provider it passes through.
class CountingProvider final : public ReminderSnapshotProviding {
public:
    // Held by reference, so the inner provider must outlive this wrapper; cleanup resets the
    // wrapper first.
    explicit CountingProvider(ReminderSnapshotProviding& inner) : m_inner(inner) {}
    int reads = 0;
    QFuture<ReminderSnapshot> snapshot() override {
        // Counted before delegating, so a read shows even if its future never finishes.
        ++reads;
        return m_inner.snapshot();
    }

private:
    ReminderSnapshotProviding& m_inner;
};

// Counts the answers that reach the given objects on the main thread: calls queued to them, as a store
// read's answer is.
class AnswerCount final : public QObject {
public:
    explicit AnswerCount(QList<const QObject*> receivers) : m_receivers(std::move(receivers)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    int count = 0;

    // A queued call arrives as a MetaCall event; returning false lets it still reach its receiver,
    // so counting never changes behaviour.
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::MetaCall && m_receivers.contains(receiver))
            ++count;
        return false;
    }

private:
    QList<const QObject*> m_receivers;
};

} // namespace

// The engine over a real store, with python3-dbusmock's notification server and logind on private buses.
class TestReminderLive : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    // Numbers the settings file of each init (d1.json, d2.json, …), so no test sees settings
    // written by an earlier one.
    int m_runs = 0;
    std::unique_ptr<TestClock> m_clock;
    std::unique_ptr<FakeMonotonicClock> m_monotonic;
    std::unique_ptr<FakeTimerFactory> m_timers;
    std::unique_ptr<PersistenceController> m_store;
    std::unique_ptr<HydrationLogRepository> m_logs;
    std::unique_ptr<UserProfileRepository> m_profiles;
    std::unique_ptr<DrinkPresetRepository> m_presets;
    std::unique_ptr<QSettings> m_defaults;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<LiveReminderSnapshotProvider> m_provider;
    std::unique_ptr<CountingProvider> m_counting;
    std::unique_ptr<DesktopNotifications> m_desktop;
    std::unique_ptr<NotificationService> m_notifications;
    std::unique_ptr<ReminderEngine> m_engine;

    int notificationLogs() {
        int count = 0;
        // The bool comparison adds 1 for each of today's logs that came from a notification action
        // and 0 for the rest.
        for (const HydrationLog& log : await(m_logs->logs(m_logs->todayKey())))
            count += log.source == LogSource::notificationAction;
        return count;
    }

    void invoke(DBusMock& server, quint32 id, const QString& action) {
        // Signature "us" carries the notification id as a uint and the action key as a string,
        // sent by the mock, which owns the notifications name.
        QVERIFY(server.emitSignal(notificationsInterface, QStringLiteral("ActionInvoked"), QStringLiteral("us"),
                                  {id, action}));
        server.settle();
    }

    // Lets the queued work of the engine run (the store's answers, the next job of the queue).
    void settle() {
        // A fixed five rounds, each letting one queued hop run; a chain of more than five hops
        // would not be finished.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    // One tick, with the notification service's own 0.1 s trigger let pass whenever it is set.
    bool tick() {
        // Engine ticks answer through a future that may wait on the notification service's own
        // timer.
        QFuture<bool> due = m_engine->tick();
        const auto progressed = [&] {
            // Each poll moves the fake timers 100 ms, so the 0.1 s trigger fires on the first poll
            // after it is set.
            m_timers->advance(100ms);
            return due.isFinished();
        };
        // Wrapped in a lambda because the QTRY macro returns without a value on failure, which a
        // bool function cannot do.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(progressed(), Testing::patience); }();
        // True only when the tick finished in time and reported that it did its work; a paused
        // engine gives false.
        return due.isFinished() && due.result();
    }

private Q_SLOTS:
    void init() {
        m_clock = std::make_unique<TestClock>(afternoon);
        m_monotonic = std::make_unique<FakeMonotonicClock>();
        m_timers = std::make_unique<FakeTimerFactory>(*m_monotonic);
        m_store = std::make_unique<PersistenceController>(true);
        m_logs = std::make_unique<HydrationLogRepository>(*m_store, *m_clock);
        m_profiles = std::make_unique<UserProfileRepository>(*m_store);
        m_presets = std::make_unique<DrinkPresetRepository>(*m_store, *m_clock);
        m_defaults = JsonSettings::openFile(m_folder.filePath(QStringLiteral("d%1.json").arg(++m_runs)));
        m_settings = std::make_unique<SettingsStore>(*m_defaults);
        m_provider = std::make_unique<LiveReminderSnapshotProvider>(*m_profiles, berlin, *m_clock);
        m_counting = std::make_unique<CountingProvider>(*m_provider);
        m_desktop = std::make_unique<DesktopNotifications>();
        m_notifications = std::make_unique<NotificationService>(*m_desktop, nullptr, *m_timers);
        m_engine = std::make_unique<ReminderEngine>(*m_notifications, *m_logs, *m_counting, m_presets.get(),
                                                    *m_settings, *m_clock, berlin, *m_timers);
        // Actions invoked on a notification are handed to the engine, which needs both objects to
        // exist first.
        m_notifications->setActionRouter(m_engine.get());
        // Every test starts with this profile in the store, so its goal is 2300 ml.
        await(m_profiles->save(profile()));
    }

    // The engine goes first because it holds references to the notification service, logs,
    // counting provider and settings; the store goes last, after every repository built on it.
    void cleanup() {
        m_engine.reset();
        m_notifications.reset();
        m_desktop.reset();
        m_counting.reset();
        m_provider.reset();
        m_presets.reset();
        m_profiles.reset();
        m_logs.reset();
        m_store.reset();
    }

    // The soft-deleted 500 ml drink is left out: the total is 300 rather than 800, and the last
    // drink is the 02:00 one, not the deleted one at 02:20.
    void snapshotReadsTodayFromTheStore() {
        // Before 04:00 the day is still yesterday's, and a drink at 02:00 counts for it.
        m_clock->setNow(QDateTime(QDate(2025, 3, 8), QTime(2, 0), berlin));
        await(m_logs->addLog(std::nullopt, LogSource::quickAdd, 300));
        m_clock->setNow(QDateTime(QDate(2025, 3, 8), QTime(2, 20), berlin));
        const HydrationLog deleted = await(m_logs->addLog(std::nullopt, LogSource::quickAdd, 500));
        await(m_logs->softDelete(deleted.id));
        m_clock->setNow(QDateTime(QDate(2025, 3, 8), QTime(2, 30), berlin));
        const ReminderSnapshot snapshot = await(m_provider->snapshot());
        QCOMPARE(snapshot.currentDayKey, QStringLiteral("2025-03-07"));
        QCOMPARE(snapshot.totalMl, 300.0);
        QCOMPARE(snapshot.lastLogAt, std::optional(QDateTime(QDate(2025, 3, 8), QTime(2, 0), berlin)));
        QCOMPARE(snapshot.goalMl, 2300.0);
        QCOMPARE(snapshot.dayStartHour, 4);
    }

    // However busy the machine, a snapshot wakes the main thread once: the profile and today's logs come
    // back in one answer, and the profile is published once.
    void aSnapshotIsOneAnswer() {
        await(m_logs->addLog(std::nullopt, LogSource::quickAdd, 460));
        // Delivers the answers to the add before counting starts, so they are not counted as part
        // of the snapshot.
        settle();
        AnswerCount answers({m_profiles.get(), m_logs.get(), m_provider.get()});
        QSignalSpy published(m_profiles.get(), &UserProfileRepository::profileChanged);
        // Held, the store answers only after the call has returned, as it does on a busy machine.
        StoreHold hold(*m_store);
        QFuture<ReminderSnapshot> asked = m_provider->snapshot();
        hold.release();
        const ReminderSnapshot snapshot = await(asked);
        // One MetaCall over the profiles, logs and provider together means profile and logs came
        // back in a single answer.
        QCOMPARE(answers.count, 1);
        QCOMPARE(published.size(), 1);
        QCOMPARE(snapshot.totalMl, 460.0);
        QCOMPARE(snapshot.goalMl, 2300.0);
    }

    // A read that fails counts as nothing read, and the other read still counts.
    void aFailedReadInTheSnapshot_data() {
        // The failing index picks which store operation fails: in the rows, 0 is the profile read
        // and 1 the logs read.
        QTest::addColumn<int>("failing");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("goal");
        QTest::addColumn<int>("published");
        QTest::newRow("the profile") << 0 << 460.0 << 0.0 << 0;
        // With the profile read failing, the goal falls to 0 and nothing is published while the
        // logs still give 460; with the logs failing, the total is 0 and the profile still gives
        // 2300.
        QTest::newRow("the logs") << 1 << 0.0 << 2300.0 << 1;
    }
    void aFailedReadInTheSnapshot() {
        QFETCH(int, failing);
        await(m_logs->addLog(std::nullopt, LogSource::quickAdd, 460));
        settle();
        QSignalSpy published(m_profiles.get(), &UserProfileRepository::profileChanged);
        m_store->failOperation(failing);
        const ReminderSnapshot snapshot = await(m_provider->snapshot());
        // Reset at once, before any other store work, so later reads in the same test succeed.
        m_store->failOperation(-1);
        QTEST(snapshot.totalMl, "total");
        QTEST(snapshot.goalMl, "goal");
        QTEST(int(published.size()), "published");
        // The day key comes from the clock, so a failed read leaves it correct.
        QCOMPARE(snapshot.currentDayKey, QStringLiteral("2025-03-08"));
    }

    void viewModelFollowsTheStore() {
        GoalCalculatorService goals(*m_profiles);
        HydrationViewModel model(*m_logs, *m_profiles, goals);
        QCOMPARE(model.currentGoalMl(), 2300.0);
        QSignalSpy totals(&model, &HydrationViewModel::todayTotalMlChanged);
        await(m_logs->addLog(std::nullopt, LogSource::quickAdd, 460));
        // A QTRY because the model learns of the new log only when the store's answer reaches it.
        QTRY_COMPARE(model.todayTotalMl(), 460.0);
        // 460 of the 2300 ml goal gives 0.2.
        QCOMPARE(model.progress(), 0.2);
        QCOMPARE(model.lastLogTimestamp(), std::optional(m_clock->now()));

        UserProfile ounces = *m_profiles->currentProfile();
        ounces.unitSystem = UnitSystem::oz;
        await(m_profiles->save(ounces));
        QTRY_COMPARE(model.unitSystem(), UnitSystem::oz);
    }

    // A second, empty store: no profile is saved, so the goal is 0 and the day start and unit fall
    // back to 4 and ml.
    void snapshotWithoutProfile() {
        PersistenceController empty(true);
        HydrationLogRepository logs(empty, *m_clock);
        UserProfileRepository profiles(empty);
        LiveReminderSnapshotProvider provider(profiles, berlin, *m_clock);
        const ReminderSnapshot snapshot = await(provider.snapshot());
        QCOMPARE(snapshot.goalMl, 0.0);
        QCOMPARE(snapshot.dayStartHour, 4);
        QCOMPARE(snapshot.unitSystem, UnitSystem::ml);
        QCOMPARE(snapshot.currentDayKey, QStringLiteral("2025-03-08"));
    }

    void remindersAndTheirActionsOverARealServer() {
        DBusMock server(QStringLiteral("notification_daemon"), DBusMock::Bus::session,
                        QStringLiteral(R"({"capabilities": "actions body"})"));
        QVERIFY(server.isRunning());
        // Waits until the notification service sees the mock as the name's owner; only then do its
        // signals count.
        QTRY_VERIFY(!m_desktop->serverOwner().isEmpty());
        // A 30-minute interval; later steps advance 31 minutes to be sure a reminder is due.
        m_settings->setReminderIntervalMinutes(30);

        QVERIFY(tick());
        QList<QVariantList> notified = server.calls(QStringLiteral("Notify"));
        QCOMPARE(notified.size(), 1);
        // In Notify's arguments index 5 is the actions list and 6 the hints; the list alternates
        // key and label, so the keys sit at even indices.
        const QStringList actions = qdbus_cast<QStringList>(notified.front().value(5));
        QCOMPARE((QStringList{actions.value(0), actions.value(2), actions.value(4), actions.value(6)}),
                 (QStringList{"LOG_GLASS", "SNOOZE_30", "SNOOZE_1H", "MUTE_TODAY"}));
        QCOMPARE(qdbus_cast<QVariantMap>(notified.front().value(6)).value(QStringLiteral("category")).toString(),
                 QStringLiteral("NERLO_REMINDER"));
        QCOMPARE(m_settings->reminderState().dailyReminderCount(), 1);

        // Snoozing from the reminder closes what is on screen.
        invoke(server, 1, QStringLiteral("SNOOZE_30"));
        QTRY_COMPARE(server.calls(QStringLiteral("CloseNotification")).size(), 1);
        QCOMPARE(server.calls(QStringLiteral("CloseNotification")).front().value(0).toUInt(), 1u);
        // SNOOZE_30 snoozes for 30 minutes, 1800 s from now.
        QCOMPARE(m_settings->reminderState().snoozedUntil(), std::optional(m_clock->now().addSecs(1800)));

        // Thirty-one minutes later the next reminder; its glass is logged once, and only from the server.
        m_clock->advanceMinutes(31);
        QVERIFY(tick());
        // A separate connection has its own unique bus name, so its signal comes from a sender
        // that does not own the notifications name.
        QDBusConnection impostor =
            QDBusConnection::connectToBus(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("impostor"));
        QDBusMessage fake = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                       notificationsInterface, QStringLiteral("ActionInvoked"));
        fake << 2u << QStringLiteral("LOG_GLASS");
        QVERIFY(impostor.send(fake));
        // A blocking round trip on the impostor's connection makes sure the bus has already
        // handled the forged signal before the count is checked.
        impostor.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                     QStringLiteral("/org/freedesktop/DBus"),
                                                     QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
        server.settle();
        settle();
        // The forged LOG_GLASS is ignored, so no glass is logged.
        QCOMPARE(notificationLogs(), 0);
        invoke(server, 2, QStringLiteral("LOG_GLASS"));
        QTRY_COMPARE(notificationLogs(), 1);
        // Invoking the same action on the same notification again must not log a second glass.
        invoke(server, 2, QStringLiteral("LOG_GLASS"));
        settle();
        QCOMPARE(notificationLogs(), 1);
        QDBusConnection::disconnectFromBus(QStringLiteral("impostor"));

        // Without a server the failure is logged and the reminder still counts.
        server.stop();
        QTRY_VERIFY(m_desktop->serverOwner().isEmpty());
        m_clock->advanceMinutes(31);
        const double total = await(m_provider->snapshot()).totalMl;
        // Below 60% of the goal (1380 ml) the user is still behind, so the next tick does send a
        // reminder.
        QVERIFY(total < 2300 * 0.6); // still behind
        LogCapture log;
        QVERIFY(tick());
        QCOMPARE(log.matching(QStringLiteral("Failed to schedule reminder: ")).size(), 1);
        // The third reminder counts although it could not be shown: one each after the first tick
        // and the two 31-minute advances.
        QCOMPARE(m_settings->reminderState().dailyReminderCount(), 3);
    }

    // Sleep pauses the engine; on wake, a grace period of 300 s is set when the last reminder is
    // 61 minutes old and none when it is 59.
    void sleepAndWakeFromLogind() {
        DBusMock logind(QStringLiteral("logind"), DBusMock::Bus::system);
        QVERIFY(logind.isRunning());
        SleepWakeMonitor monitor(std::make_unique<SystemSleep>());
        m_engine->subscribe(monitor);
        // The engine subscribes before the monitor starts, so it sees the first signal.
        monitor.start();
        const auto prepareForSleep = [&](bool sleeping) {
            QVERIFY(
                logind.emitSignal(logindManager, QStringLiteral("PrepareForSleep"), QStringLiteral("b"), {sleeping}));
            logind.settle();
        };

        prepareForSleep(true);
        QTRY_VERIFY(m_engine->isPaused());
        const int reads = m_counting->reads;
        QVERIFY(!tick());
        // While paused a tick reads no snapshot at all.
        QCOMPARE(m_counting->reads, reads); // paused: no snapshot read

        m_settings->reminderState().setLastReminderAt(m_clock->now().addSecs(-61 * 60));
        prepareForSleep(false);
        QTRY_VERIFY(!m_engine->isPaused());
        QCOMPARE(m_engine->wakeGraceUntil(), std::optional(m_clock->now().addSecs(300)));

        // The same signal from another connection is not logind's.
        QDBusConnection impostor =
            QDBusConnection::connectToBus(qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS"), QStringLiteral("impostor"));
        QDBusMessage fake = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"), logindManager,
                                                       QStringLiteral("PrepareForSleep"));
        fake << true;
        QVERIFY(impostor.send(fake));
        prepareForSleep(true);
        QTRY_VERIFY(m_engine->isPaused());
        m_settings->reminderState().setLastReminderAt(m_clock->now().addSecs(-59 * 60));
        prepareForSleep(false);
        QTRY_VERIFY(!m_engine->isPaused());
        QCOMPARE(m_engine->wakeGraceUntil(), std::nullopt);
        // Sent after the real wake; the engine must stay unpaused, as it only follows the owner of
        // logind's name.
        impostor.send(fake);
        // The same round trip as in the notification test makes sure the bus has handled the
        // forged signal before the engine is checked.
        impostor.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                     QStringLiteral("/org/freedesktop/DBus"),
                                                     QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
        logind.settle();
        settle();
        QVERIFY(!m_engine->isPaused());
        QDBusConnection::disconnectFromBus(QStringLiteral("impostor"));
    }
};

NERLO_TEST_MAIN(TestReminderLive)
#include "tst_reminderlive.moc"
