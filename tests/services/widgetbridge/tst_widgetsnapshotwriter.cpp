#include "FakeDeadline.h"
#include "FakeTime.h"
#include "LogCapture.h"
#include "StoreTesting.h"
#include "TestClock.h"
#include "TestMain.h"
#include "app/records/core/DayKey.h"
#include "app/records/store/DailySummaryRepository.h"
#include "app/records/store/DrinkPresetRepository.h"
#include "app/records/store/GoalCalculatorService.h"
#include "app/records/store/HydrationLogRepository.h"
#include "app/records/store/StoreRows.h"
#include "app/records/store/UserProfileRepository.h"
#include "app/services/shared/SharedContainer.h"
#include "app/services/widgetbridge/PendingLogDrainService.h"
#include "app/services/widgetbridge/WidgetSnapshotWriter.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/WidgetTimelines.h"
#include "tests/services/shared/ParkedFiles.h"
#include "widget/core/WidgetReading.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <sys/stat.h>
#include <unistd.h>

using namespace Nerlo;
using namespace Nerlo::Testing;

namespace {

QDateTime utc(int day, int hour, int minute = 0, int second = 0, int ms = 0) {
    return QDateTime(QDate(2025, 3, day), QTime(hour, minute, second, ms), Qt::UTC);
}

QString snapshotPath() {
    return *sharedContainerPath() + QStringLiteral("/widget-snapshot.json");
}

// Whether the thread sleeps: blocked in the kernel, waiting for another thread, a lock or a timeout.
bool isAsleep(pid_t thread) {
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(thread));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    // "<tid> (<name>) <state> ...": the name may hold anything, the state follows its last parenthesis.
    const QByteArray line = stat.readAll();
    const qsizetype end = line.lastIndexOf(')');
    return end >= 0 && end + 2 < line.size() && line[end + 2] == 'S';
}

ino_t inodeOf(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// Every durable write of the process fails as it does where the file may not be replaced (an immutable
// file, a read-only folder), until lifted; the file on disk stays as it was.
class RefusedWrites {
public:
    RefusedWrites() { refuseNext(m_refusing); }
    ~RefusedWrites() { lift(); }
    RefusedWrites(const RefusedWrites&) = delete;
    RefusedWrites& operator=(const RefusedWrites&) = delete;

    void lift() {
        *m_refusing = false;
        AtomicFile::beforeNextWrite({});
    }

private:
    static void refuseNext(const std::shared_ptr<std::atomic<bool>>& refusing) {
        AtomicFile::beforeNextWrite([refusing] {
            if (!*refusing)
                return;
            AtomicFile::failNext(AtomicFile::Step::write, EPERM);
            refuseNext(refusing);
        });
    }

    std::shared_ptr<std::atomic<bool>> m_refusing = std::make_shared<std::atomic<bool>>(true);
};

} // namespace

// Counts the reload requests seen on the private session bus. A marker signal sent after an action comes
// back after every request the action sent, so "none" can be told from "not yet".
class ReloadListener : public QObject {
    Q_OBJECT

public:
    ReloadListener() {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.connect(QString(), SessionBusWidgetTimelines::objectPath, SessionBusWidgetTimelines::interfaceName,
                    SessionBusWidgetTimelines::signalName, this, SLOT(reloaded(QString)));
        bus.connect(QString(), SessionBusWidgetTimelines::objectPath, SessionBusWidgetTimelines::interfaceName,
                    QStringLiteral("TestMarker"), this, SLOT(marked()));
    }

    // The reloads seen up to now, once everything sent before has arrived.
    QStringList settle() {
        QSignalSpy spy(this, &ReloadListener::markerSeen);
        QDBusConnection::sessionBus().send(QDBusMessage::createSignal(SessionBusWidgetTimelines::objectPath,
                                                                      SessionBusWidgetTimelines::interfaceName,
                                                                      QStringLiteral("TestMarker")));
        if (!spy.wait(Testing::patience))
            qWarning("the marker never came back");
        return m_kinds;
    }

Q_SIGNALS:
    void markerSeen();

private Q_SLOTS:
    void reloaded(const QString& kind) { m_kinds.append(kind); }
    void marked() { Q_EMIT markerSeen(); }

private:
    QStringList m_kinds;
};

class WidgetSnapshotWriterTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PersistenceController> m_store;
    std::unique_ptr<TestClock> m_clock;
    std::unique_ptr<FakeMonotonicClock> m_monotonic;
    std::unique_ptr<FakeTimerFactory> m_timers;
    std::unique_ptr<UserProfileRepository> m_profiles;
    std::unique_ptr<DailySummaryRepository> m_summaries;
    std::unique_ptr<HydrationLogRepository> m_logs;
    std::unique_ptr<GoalCalculatorService> m_goal;
    std::unique_ptr<DrinkPresetRepository> m_presets;
    std::unique_ptr<PresetFeed> m_pinned;
    std::unique_ptr<SessionBusWidgetTimelines> m_timelines;
    std::unique_ptr<ReloadListener> m_listener;
    FakeDeadline* m_endOfDay = nullptr;
    std::unique_ptr<WidgetSnapshotWriter> m_writer;

    // Runs the action, then every attempt it queued, directly or through the store's did-save.
    void waitIdle(const std::function<void()>& action) {
        action();
        QCoreApplication::processEvents();
        QTRY_VERIFY_WITH_TIMEOUT(m_writer->isIdle(), Testing::patience);
    }
    WidgetSnapshot onDisk() { return WidgetSnapshot::decode(AtomicFile::readRegular(snapshotPath(), 1 << 20)); }

    // What the widget shows of today now, from the snapshot and the drinks still parked.
    double widgetTotal() {
        QList<PendingDrinkLog> parked;
        for (const ParkedDrink& entry : PendingDrinkLog::loadAll())
            parked.append(entry.drink);
        return WidgetReading(onDisk(), parked, m_clock->now(), processTimeZone()).totalMl;
    }
    // Lets fake time pass a quarter second at a time, each step's attempt done before the next, until `span`
    // has passed or `done` holds. The widget shows `widgetShows` throughout.
    void passTime(std::chrono::milliseconds span, double widgetShows, const std::function<bool()>& done) {
        for (std::chrono::milliseconds passed{0}; passed < span && !done(); passed += std::chrono::milliseconds(250)) {
            m_timers->advance(std::chrono::milliseconds(250));
            QCoreApplication::processEvents();
            QTRY_VERIFY_WITH_TIMEOUT(m_writer->isIdle(), Testing::patience);
            QCOMPARE(widgetTotal(), widgetShows);
        }
    }

    // Drinks from the widget of 1 ml each, stored an hour ago in one save, as by drains long finished.
    QList<HydrationLog> storeWidgetDrinks(qsizetype count) {
        const QDateTime hourAgo = m_clock->now().addSecs(-3600);
        QList<HydrationLog> logs;
        for (qsizetype i = 0; i < count; ++i) {
            logs.append(HydrationLog{.id = QUuid::createUuid(),
                                     .timestamp = hourAgo,
                                     .amountMl = 1,
                                     .adjustedMl = 1,
                                     .presetSnapshotIcon = {},
                                     .presetSnapshotName = {},
                                     .source = LogSource::widget,
                                     .assignedDayKey = m_logs->todayKey(),
                                     .createdAt = hourAgo,
                                     .deletedAt = std::nullopt,
                                     .caffeineMg = 0});
        }
        await(m_store->performBackground("Test", [logs](StoreContext& context) {
            for (const HydrationLog& log : logs)
                CDHydrationLog::apply(context, log);
            context.save();
        }));
        return logs;
    }

private Q_SLOTS:
    void init() {
        QFile::remove(snapshotPath());
        clearPendingFolder();
        m_store = std::make_unique<PersistenceController>(true);
        // 13:00 in Berlin on 8 March 2025.
        m_clock = std::make_unique<TestClock>(utc(8, 12));
        m_monotonic = std::make_unique<FakeMonotonicClock>();
        m_timers = std::make_unique<FakeTimerFactory>(*m_monotonic, m_clock.get());
        UserProfile profile;
        profile.id = QUuid::createUuid();
        profile.goalSource = GoalSource::manual;
        profile.manualGoalMl = 2000;
        await(m_store->performBackground("Test", [profile](StoreContext& context) {
            CDUserProfile::apply(context, profile);
            context.save();
        }));
        // The save's announcement is already queued; delivered later, it would make the writer write twice.
        QCoreApplication::processEvents();
        m_profiles = std::make_unique<UserProfileRepository>(*m_store);
        m_summaries = std::make_unique<DailySummaryRepository>(*m_store, *m_clock);
        m_logs = std::make_unique<HydrationLogRepository>(*m_store, *m_clock);
        m_goal = std::make_unique<GoalCalculatorService>(*m_profiles);
        m_presets = std::make_unique<DrinkPresetRepository>(*m_store, *m_clock);
        m_pinned = m_presets->presetsFeed(PresetFilter::pinned);
        m_timelines = std::make_unique<SessionBusWidgetTimelines>();
        m_listener = std::make_unique<ReloadListener>();
        auto endOfDay = std::make_unique<FakeDeadline>();
        m_endOfDay = endOfDay.get();
        m_writer = std::make_unique<WidgetSnapshotWriter>(*m_summaries, *m_profiles, *m_timelines, std::move(endOfDay),
                                                          *m_timers, *m_clock);
        await(m_profiles->load());
        waitIdle([&] { m_writer->connectInputs(*m_logs, *m_goal, *m_pinned, *m_store); });
    }
    void cleanup() {
        m_writer.reset();
        // A reload still on its way through the bus would otherwise reach the next test's listener, which
        // subscribes to the same signal, and count there.
        if (m_listener)
            m_listener->settle();
        m_listener.reset();
        m_pinned.reset();
        m_presets.reset();
        m_goal.reset();
        m_logs.reset();
        m_summaries.reset();
        m_profiles.reset();
        m_store.reset();
        clearPendingFolder();
    }

    // The fixture: UTC, day start 04:00, built at 14:30:15.700 on 10 March, sealed days on 7 and 9 March,
    // ounces, a pinned coffee preset without caffeine of its own.
    void snapshotEncodesAsTheWidgetReadsIt() {
        const QUuid coffeeId = QUuid::fromString(QStringLiteral("6f9619ff-8b86-d011-b42d-00cf4fc964ff"));
        WidgetSnapshotWriter::Inputs inputs;
        inputs.todayTotalMl = 1500;
        inputs.goalMl = 2000;
        inputs.unitSystem = UnitSystem::oz;
        inputs.pinnedPresets = {DrinkPreset{.id = coffeeId,
                                            .name = QStringLiteral("Morning coffee"),
                                            .volumeMl = 200,
                                            .icon = QStringLiteral("cup.and.saucer"),
                                            .drinkKind = DrinkKind::coffee,
                                            .hydrationCoefficient = 0.9,
                                            .sortOrder = 0,
                                            .isPinnedToQuickAdd = true,
                                            .isDefault = false,
                                            .createdAt = utc(1, 9),
                                            .updatedAt = utc(1, 9),
                                            .caffeineMgPer100Ml = std::nullopt}};
        // Drinks from the widget seen among today's logs: only those of the snapshot's day are named.
        const QUuid first = QUuid::fromString(QStringLiteral("1f9619ff-8b86-4011-b42d-00cf4fc964ff"));
        const QUuid second = QUuid::fromString(QStringLiteral("2f9619ff-8b86-4011-b42d-00cf4fc964ff"));
        inputs.storedPending = {{QStringLiteral("2025-03-09"), {{QUuid::createUuid(), 1}}},
                                {QStringLiteral("2025-03-10"), {{second, 2}, {first, 3}}}};
        const QList<DailySummary> summaries{
            {QUuid::createUuid(), QStringLiteral("2025-03-07"), 1000, 2000, false, utc(8, 4)},
            {QUuid::createUuid(), QStringLiteral("2025-03-09"), 2500, 2000, true, utc(10, 4)},
        };
        const WidgetSnapshot snapshot =
            WidgetSnapshotWriter::makeSnapshot(inputs, summaries, 2, 4, utc(10, 14, 30, 15, 700), QTimeZone::utc());
        const QByteArray data = snapshot.encode();
        QVERIFY(!data.contains("null"));

        QJsonArray week;
        for (int day = 4; day <= 10; ++day) {
            QJsonObject entry{{"date", QStringLiteral("2025-03-%1T10:30:15Z").arg(day, 2, 10, QLatin1Char('0'))},
                              {"goalHit", day == 9},
                              {"isToday", day == 10}};
            if (day == 7)
                entry.insert("ratio", 0.5);
            if (day == 9)
                entry.insert("ratio", 1.25);
            if (day == 10)
                entry.insert("ratio", 0.75);
            week.append(entry);
        }
        const QJsonObject expected{
            {"todayTotalMl", 1500},
            {"goalMl", 2000},
            {"totalDisplay", "50.7 oz"},
            {"goalDisplay", "67.6 oz"},
            {"last7DaysRatios", QJsonArray{0.5, 1.25, 0.75}},
            {"validUntil", "2025-03-11T04:00:00Z"},
            {"updatedAt", "2025-03-10T14:30:15Z"},
            {"unitSystemRaw", "oz"},
            {"dayStartHour", 4},
            {"week", week},
            {"streakDays", 2},
            {"pinnedPresets", QJsonArray{QJsonObject{{"id", "6F9619FF-8B86-D011-B42D-00CF4FC964FF"},
                                                     {"name", "Morning coffee"},
                                                     {"icon", "cup.and.saucer"},
                                                     {"volumeMl", 200},
                                                     {"hydrationCoefficient", 0.9},
                                                     {"caffeineMgPer100Ml", 38}}}},
            {"storedPendingIds",
             QJsonArray{"1F9619FF-8B86-4011-B42D-00CF4FC964FF", "2F9619FF-8B86-4011-B42D-00CF4FC964FF"}},
        };
        QCOMPARE(QJsonDocument::fromJson(data).object(), expected);

        inputs.pinnedPresets.clear();
        inputs.storedPending.clear();
        const QJsonObject unpinned =
            QJsonDocument::fromJson(
                WidgetSnapshotWriter::makeSnapshot(inputs, {}, 0, 4, utc(10, 9), QTimeZone::utc()).encode())
                .object();
        QCOMPARE(unpinned.value("pinnedPresets"), QJsonValue(QJsonArray()));
        // Written empty, not left out: the widget reads a missing list as an earlier build's snapshot.
        QCOMPARE(unpinned.value("storedPendingIds"), QJsonValue(QJsonArray()));
    }

    void dayEndsAtTheNextDayStartHour_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("validUntil");
        QTest::addColumn<QDateTime>("todayDate");
        QTest::newRow("03:59:59") << utc(10, 3, 59, 59) << utc(10, 4) << utc(9, 23, 59, 59);
        QTest::newRow("04:00:00") << utc(10, 4) << utc(11, 4) << utc(10, 0);
        QTest::newRow("23:00") << utc(10, 23) << utc(11, 4) << utc(10, 19);
        QTest::newRow("02:00") << utc(10, 2) << utc(10, 4) << utc(9, 22);
    }
    // When the clocks skip the day-start hour, the day ends at the first instant after the gap.
    void aSkippedDayStartHourEndsTheDayAfterTheGap() {
        const QTimeZone berlin("Europe/Berlin");
        // 30 March 2025: Berlin's clocks go from 02:00 to 03:00; with the day starting at 02:00.
        const QDateTime now(QDate(2025, 3, 29), QTime(20, 0), berlin);
        QCOMPARE(WidgetSnapshotWriter::validUntil(now, 2, berlin), QDateTime(QDate(2025, 3, 30), QTime(3, 0), berlin));
    }

    void dayEndsAtTheNextDayStartHour() {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, validUntil);
        QFETCH(QDateTime, todayDate);
        const WidgetSnapshot snapshot = WidgetSnapshotWriter::makeSnapshot({}, {}, 0, 4, now, QTimeZone::utc());
        QCOMPARE(snapshot.validUntil, validUntil);
        QCOMPARE(snapshot.week->last().date, todayDate);
        QVERIFY(snapshot.week->last().isToday);
        QCOMPARE(snapshot.week->size(), 7);
    }

    // A log changes the snapshot: it is written and the widget asked to reload; deleted logs do not count.
    void writesAndReloadsOnChange() {
        QCOMPARE(m_listener->settle(), QStringList{QStringLiteral("NerloWidget")});
        QCOMPARE(onDisk().todayTotalMl, 0.0);
        QCOMPARE(onDisk().goalMl, 2000.0);
        QCOMPARE(m_endOfDay->deadline(), utc(9, 3)); // 04:00 in Berlin

        HydrationLog log;
        waitIdle([&] { log = await(m_logs->addLog(std::nullopt, LogSource::quickAdd, 300)); });
        QTRY_COMPARE_WITH_TIMEOUT(onDisk().todayTotalMl, 300.0, Testing::patience);
        QCOMPARE(m_listener->settle().size(), 2);

        waitIdle([&] { await(m_logs->softDelete(log.id)); });
        QTRY_COMPARE_WITH_TIMEOUT(onDisk().todayTotalMl, 0.0, Testing::patience);
        QCOMPARE(m_listener->settle().size(), 3);
    }

    // A drink the drain stored carries its parked id, which the snapshot names while the drink is of its day,
    // deleted since or not: its file, if still there, must no longer be added. Other drinks are not named.
    void theSnapshotNamesTheWidgetsDrinksOfItsDay() {
        const QDateTime now = m_clock->now();
        const QUuid parked = QUuid::createUuid();
        const QUuid yesterday = QUuid::createUuid();
        waitIdle([&] {
            await(m_logs->addLog(std::nullopt, LogSource::widget, 250, now.addSecs(-600), parked));
            await(m_logs->addLog(std::nullopt, LogSource::widget, 400, now.addDays(-1), yesterday));
            await(m_logs->addLog(std::nullopt, LogSource::quickAdd, 300));
        });
        QTRY_COMPARE_WITH_TIMEOUT(onDisk().todayTotalMl, 550.0, Testing::patience);
        QCOMPARE(onDisk().storedPendingIds, QList<QUuid>{parked});

        waitIdle([&] { await(m_logs->softDelete(parked)); });
        QTRY_COMPARE_WITH_TIMEOUT(onDisk().todayTotalMl, 300.0, Testing::patience);
        QCOMPARE(onDisk().storedPendingIds, QList<QUuid>{parked});

        // The next day names none of them.
        m_clock->setNow(*m_endOfDay->deadline());
        waitIdle([&] { QVERIFY(m_endOfDay->fire()); });
        QCOMPARE(onDisk().storedPendingIds, QList<QUuid>{});
    }

    // A drain cut short, by a kill or by the end of Nerlo, at any point: what the widget shows from the files
    // left behind is the store's total of the day and the drinks still parked for it that the store does not
    // hold, each drink once. After a quit the snapshot alone holds every drink stored.
    void aDrainCutShortLeavesEachDrinkCountedOnce_data() {
        QTest::addColumn<int>("saves");
        QTest::addColumn<bool>("quit");
        for (const bool quit : {false, true}) {
            const char* how = quit ? "quit" : "killed";
            QTest::addRow("%s before the first drink is stored", how) << 0 << quit;
            QTest::addRow("%s after the first", how) << 1 << quit;
            QTest::addRow("%s after the second", how) << 2 << quit;
            QTest::addRow("%s half way", how) << 4 << quit;
            QTest::addRow("%s after the last", how) << 7 << quit;
        }
        QTest::newRow("drained") << -1 << false;
    }
    void aDrainCutShortLeavesEachDrinkCountedOnce() {
        QFETCH(int, saves);
        QFETCH(bool, quit);
        const QDateTime now = m_clock->now();
        // One for the day before, stored into its own day, and six of today.
        QList<PendingDrinkLog> drinks{goodDrink(now.addDays(-1), 400)};
        for (int i = 0; i < 6; ++i)
            drinks.append(goodDrink(now.addSecs(-600 + 60 * i), 100 * (i + 1)));
        for (PendingDrinkLog& drink : drinks) {
            drink.hydrationCoefficient = 0.5;
            PendingDrinkLog::park(drink);
        }
        auto drain = std::make_unique<PendingLogDrainService>(*m_logs, *m_presets, QtTimerFactory::shared(), *m_clock);
        drain->followSnapshots(m_writer->lastWritten());
        connect(m_writer.get(), &WidgetSnapshotWriter::written, drain.get(), &PendingLogDrainService::snapshotWritten);

        QEventLoop loop;
        QTimer::singleShot(Testing::patience, &loop, &QEventLoop::quit);
        if (saves > 0) {
            // The cut comes as the store announces the drink: it is stored, and its file still parked.
            int announced = 0;
            connect(m_store.get(), &PersistenceController::didSave, &loop, [&] {
                if (++announced == saves)
                    loop.quit();
            });
            drain->scheduleDrain(0);
            loop.exec();
            QCOMPARE(announced, saves);
        } else if (saves < 0) {
            connect(drain.get(), &PendingLogDrainService::idle, &loop, &QEventLoop::quit);
            drain->scheduleDrain(0);
            loop.exec();
            QTRY_VERIFY_WITH_TIMEOUT(PendingDrinkLog::loadAll().isEmpty() && m_writer->isIdle(), Testing::patience);
        } else {
            drain->scheduleDrain(0);
        }
        if (quit)
            m_writer->finish(std::chrono::milliseconds(Testing::patience));
        // The files stay as they are now; the writer's end finishes the write under way (atomic, so a kill
        // leaves it written or not), and the store the commit under way.
        drain.reset();
        m_writer.reset();
        await(m_store->performBackground([](StoreContext&) { return 0; }));

        const QString today = m_logs->todayKey();
        QSet<QUuid> stored;
        double storedToday = 0;
        QSqlQuery logs = m_store->viewContext().exec(QStringLiteral("SELECT id FROM CDHydrationLog"));
        QList<QUuid> ids;
        while (logs.next())
            ids.append(StoreValues::toUuid(logs.value(0)));
        logs.finish();
        for (const QUuid& id : ids) {
            const HydrationLog log = *CDHydrationLog::fetch(m_store->viewContext(), id);
            QVERIFY(!stored.contains(id));
            stored.insert(id);
            if (!log.deletedAt && log.assignedDayKey == today)
                storedToday += log.adjustedMl;
        }
        QList<PendingDrinkLog> parked;
        double parkedToday = 0;
        for (const ParkedDrink& entry : PendingDrinkLog::loadAll()) {
            parked.append(entry.drink);
            if (!stored.contains(entry.drink.id) && entry.drink.requestedAt > now.addDays(-1))
                parkedToday += entry.drink.amountMl * entry.drink.hydrationCoefficient;
        }
        const WidgetSnapshot left = onDisk();
        QCOMPARE(WidgetReading(left, parked, now, processTimeZone()).totalMl, storedToday + parkedToday);
        if (quit)
            QCOMPARE(left.todayTotalMl, storedToday);
        if (saves < 0) {
            QVERIFY(parked.isEmpty());
            QCOMPARE(stored.size(), drinks.size());
            QCOMPARE(storedToday, 1050.0);
        }
    }

    // A drink logged just before the end: stored by then, its save never heard of by the feeds, as the event
    // loop runs no more. The snapshot left behind holds it.
    void theEndLeavesTheSnapshotHoldingEveryStoredDrink() {
        m_logs->addLog(std::nullopt, LogSource::quickAdd, 300);
        m_writer->finish(std::chrono::milliseconds(Testing::patience));
        m_writer.reset();
        QCOMPARE(onDisk().todayTotalMl, 300.0);
        QCOMPARE(onDisk().week->last().ratio, 0.15);
    }

    // A day with more drinks from the widget than a snapshot may name: the widget still reads the snapshot, and
    // with it the day's total.
    void aDayPastTheBoundStillShowsItsTotal() {
        const qsizetype count = WidgetSnapshot::maxStoredPendingIds + 3;
        storeWidgetDrinks(count);
        QTRY_VERIFY_WITH_TIMEOUT(WidgetSnapshot::load() && WidgetSnapshot::load()->todayTotalMl == double(count),
                                 Testing::patience);
        const WidgetSnapshot snapshot = *WidgetSnapshot::load();
        QCOMPARE(WidgetReading(snapshot, {}, m_clock->now(), processTimeZone()).totalMl, double(count));
    }

    // On such a day the drain stores again a drink whose file an ended Nerlo left behind, and one just parked:
    // the snapshot names both, so both files go and each drink counts once.
    void aDayPastTheBoundNamesTheDrinksWhoseFilesAreParked() {
        const qsizetype count = WidgetSnapshot::maxStoredPendingIds + 3;
        const QList<HydrationLog> earlier = storeWidgetDrinks(count);
        QTRY_VERIFY_WITH_TIMEOUT(WidgetSnapshot::load() && WidgetSnapshot::load()->todayTotalMl == double(count),
                                 Testing::patience);
        const QList<QUuid> named = *WidgetSnapshot::load()->storedPendingIds;
        const auto unnamed = std::find_if(earlier.cbegin(), earlier.cend(),
                                          [&](const HydrationLog& log) { return !named.contains(log.id); });
        QVERIFY(unnamed != earlier.cend());
        PendingDrinkLog leftBehind = goodDrink(unnamed->timestamp, 1);
        leftBehind.id = unnamed->id;
        leftBehind.presetId.reset();
        leftBehind.hydrationCoefficient = 1;
        PendingDrinkLog::park(leftBehind);
        PendingDrinkLog fresh = goodDrink(m_clock->now().addSecs(-60), 100);
        fresh.presetId.reset();
        PendingDrinkLog::park(fresh);

        PendingLogDrainService drain(*m_logs, *m_presets, QtTimerFactory::shared(), *m_clock);
        drain.followSnapshots(m_writer->lastWritten());
        connect(m_writer.get(), &WidgetSnapshotWriter::written, &drain, &PendingLogDrainService::snapshotWritten);
        connect(&drain, &PendingLogDrainService::awaitsSnapshot, m_writer.get(), &WidgetSnapshotWriter::keepNaming);
        drain.scheduleDrain(0);
        QTRY_VERIFY_WITH_TIMEOUT(PendingDrinkLog::loadAll().isEmpty() && m_writer->isIdle(), Testing::patience);
        const WidgetSnapshot snapshot = onDisk();
        QCOMPARE(snapshot.todayTotalMl, double(count) + 90);
        QCOMPARE(WidgetReading(snapshot, {}, m_clock->now(), processTimeZone()).totalMl, double(count) + 90);
        QCOMPARE(snapshot.storedPendingIds->size(), WidgetSnapshot::maxStoredPendingIds);
        QVERIFY(snapshot.storedPendingIds->contains(leftBehind.id));
        QVERIFY(snapshot.storedPendingIds->contains(fresh.id));
    }

    void unchangedInputsAnHourLaterWriteNothing() {
        const int reloads = int(m_listener->settle().size());
        const ino_t inode = inodeOf(snapshotPath());
        m_clock->advanceHours(1);
        waitIdle([&] { m_writer->updateGoal(2000); });
        QCOMPARE(inodeOf(snapshotPath()), inode);
        QCOMPARE(m_listener->settle().size(), reloads);
    }

    // With no drink all evening, the day's end alone rewrites the snapshot for the new day.
    void theDayEndingRewritesTheWeek() {
        const int reloads = int(m_listener->settle().size());
        const WidgetSnapshot before = onDisk();
        m_clock->setNow(*m_endOfDay->deadline());
        waitIdle([&] { QVERIFY(m_endOfDay->fire()); });
        const WidgetSnapshot after = onDisk();
        QCOMPARE(after.validUntil, utc(10, 3));
        QCOMPARE((*after.week)[5].date.toTimeZone(processTimeZone()).date(), QDate(2025, 3, 8));
        QVERIFY(after.week->last().date.toTimeZone(processTimeZone()).date() !=
                before.week->last().date.toTimeZone(processTimeZone()).date());
        QCOMPARE(m_listener->settle().size(), reloads + 1);
        QCOMPARE(m_endOfDay->deadline(), utc(10, 3));
    }

    // A drink added to yesterday reseals yesterday, which changes the week but not today.
    void aResealedPastDayIsRewritten() {
        const int reloads = int(m_listener->settle().size());
        QVERIFY(!(*onDisk().week)[5].ratio);
        waitIdle([&] { await(m_logs->addLog(std::nullopt, LogSource::manualEntry, 1000, utc(7, 12))); });
        QTRY_COMPARE_WITH_TIMEOUT((*onDisk().week)[5].ratio, 0.5, Testing::patience);
        QCOMPARE(onDisk().todayTotalMl, 0.0);
        QCOMPARE(m_listener->settle().size(), reloads + 1);
    }

    // A durable write waits for the disk, on a busy one for seconds: the main thread goes on meanwhile (a
    // click on the tray icon is answered), and the widget is asked to reload once the file is there.
    void theWriteLeavesTheMainThreadFree() {
        const int reloads = int(m_listener->settle().size());
        struct Hold {
            QSemaphore entered, released;
            QThread* writer = nullptr;
        };
        auto hold = std::make_shared<Hold>();
        AtomicFile::beforeNextWrite([hold] {
            hold->writer = QThread::currentThread();
            hold->entered.release();
            // Bounded, so that a write on the main thread fails the test rather than hanging it.
            hold->released.tryAcquire(1, 10000);
        });
        m_writer->updateGoal(2500);
        QTRY_VERIFY_WITH_TIMEOUT(hold->entered.available() > 0, 20000);
        QVERIFY(hold->writer != QThread::currentThread());
        QVERIFY(!m_writer->isIdle());
        // The marker's round trip through the bus needs this thread's event loop.
        QCOMPARE(m_listener->settle().size(), reloads);
        QCOMPARE(onDisk().goalMl, 2000.0);

        hold->released.release();
        QTRY_VERIFY_WITH_TIMEOUT(m_writer->isIdle(), 10000);
        QCOMPARE(onDisk().goalMl, 2500.0);
        QCOMPARE(m_listener->settle().size(), reloads + 1);
    }

    // Quitting while the disk holds a write: the writer's end waits for it. The write goes on only once this
    // thread sleeps inside the end, so an end that did not wait would return with the file as it was.
    void aWriteBegunIsFinishedAtQuit() {
        const pid_t mainThread = ::gettid();
        auto armed = std::make_shared<QSemaphore>();
        auto entered = std::make_shared<QSemaphore>();
        AtomicFile::beforeNextWrite([mainThread, armed, entered] {
            entered->release();
            // Bounded, so that a fault fails the test rather than hanging it.
            const QDeadlineTimer deadline(Testing::patience);
            armed->tryAcquire(1, Testing::patience);
            while (!isAsleep(mainThread) && !deadline.hasExpired())
                QThread::yieldCurrentThread();
        });
        m_writer->updateGoal(2500);
        QTRY_VERIFY_WITH_TIMEOUT(entered->available() > 0, Testing::patience);
        QCOMPARE(onDisk().goalMl, 2000.0);
        armed->release();
        m_writer.reset();
        QCOMPARE(onDisk().goalMl, 2500.0);
    }

    void aFailedWriteIsReportedAndRetried_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("folder in the way") << "folder";
        QTest::newRow("goal not finite") << "nan";
    }
    void aFailedWriteIsReportedAndRetried() {
        QFETCH(QString, fault);
        const int reloads = int(m_listener->settle().size());
        const WidgetSnapshot before = onDisk();
        LogCapture log;
        if (fault == u"folder") {
            QFile::remove(snapshotPath());
            QVERIFY(QDir().mkdir(snapshotPath()));
            waitIdle([&] { m_writer->updateGoal(2500); });
            QVERIFY(QFileInfo(snapshotPath()).isDir());
            QDir().rmdir(snapshotPath());
        } else {
            waitIdle([&] { m_writer->updateGoal(std::numeric_limits<double>::quiet_NaN()); });
            QCOMPARE(onDisk(), before);
        }
        QCOMPARE(log.matching(QStringLiteral("Failed to write widget snapshot: ")).size(), 1);
        QCOMPARE(m_listener->settle().size(), reloads);

        // A write the disk refused is tried again by itself, though nothing changed since; a snapshot that
        // could not be encoded is tried with the next input, as the same inputs would fail again.
        const double nextGoal = fault == u"folder" ? 2500 : 2200;
        if (fault == u"folder")
            waitIdle([&] { m_timers->advance(WidgetSnapshotWriter::firstRetryDelay); });
        else
            waitIdle([&] { m_writer->updateGoal(nextGoal); });
        QVERIFY(QFileInfo(snapshotPath()).isFile());
        QCOMPARE(onDisk().goalMl, nextGoal);
        QCOMPARE(m_listener->settle().size(), reloads + 1);
    }

    // The snapshot cannot be replaced for a while (an immutable file, a full or read-only folder): the writer
    // tries again by itself, less often while it keeps failing, and the drain, which stores no further drink
    // while many stored ones wait for a snapshot naming them, goes on once one is written, with no other
    // input. The widget counts each drink once throughout.
    void drinksReachTheStoreOnceTheSnapshotCanBeReplacedAgain() {
        const qsizetype count = PendingLogDrainService::maxAwaitingSnapshot * 3 / 2;
        QSet<QUuid> parked;
        for (qsizetype i = 0; i < count; ++i) {
            PendingDrinkLog drink = goodDrink(m_clock->now().addSecs(-600), 100);
            drink.presetId.reset();
            drink.hydrationCoefficient = 1;
            PendingDrinkLog::park(drink);
            parked.insert(drink.id);
        }
        const double total = 100.0 * double(count);
        const auto storedCount = [&] {
            QSqlQuery query = m_store->viewContext().exec(QStringLiteral("SELECT COUNT(*) FROM CDHydrationLog"));
            return query.next() ? query.value(0).toLongLong() : -1;
        };

        LogCapture log;
        RefusedWrites refused;
        PendingLogDrainService drain(*m_logs, *m_presets, *m_timers, *m_clock);
        drain.followSnapshots(m_writer->lastWritten());
        connect(m_writer.get(), &WidgetSnapshotWriter::written, &drain, &PendingLogDrainService::snapshotWritten);
        connect(&drain, &PendingLogDrainService::awaitsSnapshot, m_writer.get(), &WidgetSnapshotWriter::keepNaming);
        drain.scheduleDrain(0);
        QTRY_VERIFY_WITH_TIMEOUT(storedCount() == PendingLogDrainService::maxAwaitingSnapshot && m_writer->isIdle(),
                                 Testing::patience);
        QCOMPARE(widgetTotal(), total);
        passTime(std::chrono::seconds(20), total, [] { return false; });
        if (QTest::currentTestFailed())
            return;
        const QStringList failures = log.matching(QStringLiteral("Failed to write widget snapshot: "));
        QVERIFY(!failures.isEmpty());
        QVERIFY2(failures.size() <= 10, qPrintable(QStringLiteral("%1 failures in 20 s").arg(failures.size())));

        refused.lift();
        passTime(std::chrono::seconds(5), total, [&] { return storedCount() == count; });
        if (QTest::currentTestFailed())
            return;
        // No more time passes: what is left needs no timer.
        QTRY_COMPARE_WITH_TIMEOUT(storedCount(), qint64(count), Testing::patience);
        QTRY_VERIFY_WITH_TIMEOUT(PendingDrinkLog::loadAll().isEmpty() && m_writer->isIdle(), Testing::patience);
        const WidgetSnapshot snapshot = onDisk();
        QCOMPARE(snapshot.todayTotalMl, total);
        const QList<QUuid> named = snapshot.storedPendingIds.value_or(QList<QUuid>());
        QCOMPARE(QSet<QUuid>(named.cbegin(), named.cend()), parked);
        QCOMPARE(widgetTotal(), total);
    }
};

NERLO_TEST_MAIN(WidgetSnapshotWriterTest)
#include "tst_widgetsnapshotwriter.moc"
