#include "FakeTime.h"
#include "LogCapture.h"
#include "StoreTesting.h"
#include "TestClock.h"
#include "TestMain.h"
#include "app/records/core/DayKey.h"
#include "app/records/store/DrinkPresetRepository.h"
#include "app/records/store/HydrationLogRepository.h"
#include "app/records/store/StoreRows.h"
#include "app/services/widgetbridge/PendingLogDrainService.h"
#include "tests/services/shared/ParkedFiles.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QPromise>
#include <QSignalSpy>
#include <stdexcept>

using namespace Nerlo;
using namespace Nerlo::Testing;

namespace {

const QDateTime noon(QDate(2025, 3, 8), QTime(12, 0), Qt::UTC);

DrinkPreset storedPreset(const QUuid& id, const QString& name) {
    return DrinkPreset{.id = id,
                       .name = name,
                       .volumeMl = 300,
                       .icon = QStringLiteral("🍵"),
                       .drinkKind = DrinkKind::tea,
                       .hydrationCoefficient = 0.5,
                       .sortOrder = 0,
                       .isPinnedToQuickAdd = true,
                       .isDefault = false,
                       .createdAt = noon,
                       .updatedAt = noon,
                       .caffeineMgPer100Ml = std::nullopt};
}

// A snapshot of noon's day, written an hour before, that names no drink.
WidgetSnapshot snapshotOfTheDay() {
    WidgetSnapshot snapshot;
    snapshot.updatedAt = noon.addSecs(-3600);
    snapshot.validUntil = noon.addDays(1);
    snapshot.dayStartHour = DayKey::defaultDayStartHour;
    snapshot.storedPendingIds = QList<QUuid>{};
    return snapshot;
}

// How a stand-in answers the drain's next request instead of the store.
enum class Answer {
    cancelled,    // the chain ended cancelled: the store went away, a continuation was dropped
    foreignError, // it failed with something other than a Failure
    atOnce,       // it stored nothing and answered before the call returned
};

template <typename T> QFuture<T> answered(Answer answer, T result = {}) {
    QPromise<T> promise;
    QFuture<T> future = promise.future();
    promise.start();
    if (answer == Answer::foreignError)
        promise.setException(std::make_exception_ptr(std::runtime_error("out of luck")));
    else if (answer == Answer::cancelled)
        future.cancel();
    else
        promise.addResult(std::move(result));
    promise.finish();
    return future;
}

// The log repository, but the test may take over its answers to the drain's adds.
class StandInLogs final : public HydrationLogRepository {
public:
    using HydrationLogRepository::addLog;
    using HydrationLogRepository::HydrationLogRepository;

    QFuture<HydrationLog> addLog(const std::optional<DrinkPreset>& preset, LogSource source, double amountMl,
                                 const QDateTime& timestamp, const QUuid& id) override {
        ++calls;
        if (onCall)
            onCall();
        if (nextAnswers.isEmpty())
            return HydrationLogRepository::addLog(preset, source, amountMl, timestamp, id);
        HydrationLog log;
        log.id = id;
        log.timestamp = timestamp;
        return answered(nextAnswers.takeFirst(), log);
    }

    QList<Answer> nextAnswers;
    std::function<void()> onCall;
    int calls = 0;
};

// The preset repository, but the test may take over its answers to the drain's lookups.
class StandInPresets final : public DrinkPresetRepository {
public:
    using DrinkPresetRepository::DrinkPresetRepository;

    QFuture<std::optional<DrinkPreset>> preset(const QUuid& id) override {
        if (nextAnswers.isEmpty())
            return DrinkPresetRepository::preset(id);
        return answered<std::optional<DrinkPreset>>(nextAnswers.takeFirst());
    }

    QList<Answer> nextAnswers;
};

} // namespace

class PendingLogDrainServiceTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PersistenceController> m_store;
    std::unique_ptr<TestClock> m_clock;
    std::unique_ptr<FakeMonotonicClock> m_monotonic;
    std::unique_ptr<FakeTimerFactory> m_timers;
    std::unique_ptr<StandInLogs> m_logs;
    std::unique_ptr<StandInPresets> m_presets;
    std::unique_ptr<PendingLogDrainService> m_drain;

    template <typename Body> void write(Body body) {
        await(m_store->performBackground("Test", [body](StoreContext& context) {
            body(context);
            context.save();
        }));
    }
    // The stored logs in the order they were stored.
    QList<QUuid> storedIds() {
        QSqlQuery query = m_store->viewContext().exec(QStringLiteral("SELECT id FROM CDHydrationLog ORDER BY rowid"));
        QList<QUuid> ids;
        while (query.next())
            ids.append(StoreValues::toUuid(query.value(0)));
        return ids;
    }
    QList<HydrationLog> storedLogs() {
        QList<HydrationLog> logs;
        for (const QUuid& id : storedIds())
            logs.append(*CDHydrationLog::fetch(m_store->viewContext(), id));
        return logs;
    }
    QVariant presetLink(const QUuid& logId) {
        QSqlQuery query = m_store->viewContext().exec(QStringLiteral("SELECT preset FROM CDHydrationLog WHERE id = ?"),
                                                      {StoreValues::fromUuid(logId)});
        return query.next() ? query.value(0) : QVariant();
    }
    FakeTimer& delayTimer() { return *m_timers->timers().front(); }
    // Lets fake time pass while drains are queued (each folder event queues one), until the queue is empty.
    void runQueuedDrains(QSignalSpy& idle) {
        QDeadlineTimer limit(Testing::patience);
        const qsizetype before = idle.size();
        while (!limit.hasExpired() && (idle.size() == before || delayTimer().isActive())) {
            if (delayTimer().isActive())
                m_timers->advance(std::chrono::milliseconds(PendingLogDrainService::eventDelayMs));
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        }
        QVERIFY(idle.size() > before && !delayTimer().isActive());
    }
    void drainNow() {
        QSignalSpy idle(m_drain.get(), &PendingLogDrainService::idle);
        m_drain->scheduleDrain(0);
        if (idle.isEmpty())
            QVERIFY(idle.wait(Testing::patience));
    }

private Q_SLOTS:
    void init() {
        m_store = std::make_unique<PersistenceController>(true);
        m_clock = std::make_unique<TestClock>(noon);
        m_monotonic = std::make_unique<FakeMonotonicClock>();
        m_timers = std::make_unique<FakeTimerFactory>(*m_monotonic);
        m_logs = std::make_unique<StandInLogs>(*m_store, *m_clock);
        m_presets = std::make_unique<StandInPresets>(*m_store, *m_clock);
        m_drain = std::make_unique<PendingLogDrainService>(*m_logs, *m_presets, *m_timers, *m_clock);
        storeDefaultProfile(*m_store);
    }
    void cleanup() {
        m_drain.reset();
        m_presets.reset();
        m_logs.reset();
        m_store.reset();
        clearPendingFolder();
    }

    // Drinks parked while the application was closed are stored oldest first at their own time, from the
    // widget, under their own ids, and their files go.
    void drainStoresOldestFirstAndRemovesTheFiles() {
        const PendingDrinkLog second = goodDrink(noon.addSecs(-3600), 300);
        const PendingDrinkLog first = goodDrink(noon.addSecs(-7200), 200);
        const PendingDrinkLog future = goodDrink(noon.addDays(2), 400);
        for (const PendingDrinkLog& drink : {second, future, first})
            PendingDrinkLog::park(drink);

        drainNow();
        const QList<HydrationLog> logs = storedLogs();
        QCOMPARE(logs.size(), 3);
        QCOMPARE(logs[0].id, first.id);
        QCOMPARE(logs[1].id, second.id);
        QCOMPARE(logs[2].id, future.id);
        QCOMPARE(logs[0].timestamp, first.requestedAt);
        QCOMPARE(logs[1].timestamp, second.requestedAt);
        QCOMPARE(logs[2].timestamp, noon); // a request from the future is stored as now
        QCOMPARE(logs[2].assignedDayKey, QStringLiteral("2025-03-08"));
        for (const HydrationLog& log : logs)
            QCOMPARE(log.source, LogSource::widget);
        QVERIFY(PendingDrinkLog::loadAll().isEmpty());
    }

    void drinksTakeTheirPresetAsItIsNow_data() {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("adjustedMl");
        QTest::addColumn<double>("caffeineMg");
        QTest::addColumn<bool>("linked");
        // The parked drink: 200 ml, coefficient 0.9, "Coffee", 38 mg per 100 ml (or none).
        QTest::newRow("stored, renamed since") << "stored"
                                               << "Green tea" << 100.0 << 37.6 << true;
        QTest::newRow("deleted since") << "deleted"
                                       << "Coffee" << 180.0 << 76.0 << false;
        QTest::newRow("deleted, no caffeine") << "deleted without caffeine"
                                              << "Coffee" << 180.0 << 0.0 << false;
        QTest::newRow("none named") << "none"
                                    << "Coffee" << 180.0 << 76.0 << false;
    }
    void drinksTakeTheirPresetAsItIsNow() {
        QFETCH(QString, preset);
        QFETCH(QString, name);
        QFETCH(double, adjustedMl);
        QFETCH(double, caffeineMg);
        QFETCH(bool, linked);
        PendingDrinkLog drink = goodDrink(noon.addSecs(-60), 200);
        if (preset == u"stored") {
            const DrinkPreset stored = storedPreset(*drink.presetId, QStringLiteral("Green tea"));
            write([stored](StoreContext& context) { CDDrinkPreset::apply(context, stored); });
        } else if (preset == u"deleted without caffeine") {
            drink.caffeineMgPer100Ml = std::nullopt;
        } else if (preset == u"none") {
            drink.presetId = std::nullopt;
        }
        PendingDrinkLog::park(drink);

        drainNow();
        const QList<HydrationLog> logs = storedLogs();
        QCOMPARE(logs.size(), 1);
        QCOMPARE(logs[0].presetSnapshotName, name);
        QCOMPARE(logs[0].amountMl, 200.0);
        QCOMPARE(logs[0].adjustedMl, adjustedMl);
        QCOMPARE(logs[0].caffeineMg, caffeineMg);
        QCOMPARE(presetLink(drink.id).isNull(), !linked);
    }

    void aFailedAddDoesNotStopTheRestAndIsRetried() {
        PendingDrinkLog first = goodDrink(noon.addSecs(-120));
        PendingDrinkLog second = goodDrink(noon.addSecs(-60));
        first.presetId = second.presetId = std::nullopt; // no preset reads, so the store's next operation is the add
        PendingDrinkLog::park(first);
        PendingDrinkLog::park(second);

        LogCapture log;
        m_store->failOperation(0);
        drainNow();
        QCOMPARE(log.matching(QStringLiteral("Could not drain a pending widget log: ")).size(), 1);
        QCOMPARE(storedLogs().size(), 1);
        QCOMPARE(storedLogs()[0].id, second.id);
        QCOMPARE(PendingDrinkLog::loadAll().size(), 1);

        drainNow();
        QCOMPARE(storedLogs().size(), 2);
        QVERIFY(PendingDrinkLog::loadAll().isEmpty());
    }

    // However a request for one drink ends, the drain goes on with the next, finishes its pass, and tries
    // that drink again later.
    void aDrinkWhoseRequestBreaksStaysForLater_data() {
        QTest::addColumn<bool>("lookup");
        QTest::addColumn<Answer>("answer");
        QTest::newRow("preset lookup cancelled") << true << Answer::cancelled;
        QTest::newRow("preset lookup throws a foreign error") << true << Answer::foreignError;
        QTest::newRow("add cancelled") << false << Answer::cancelled;
        QTest::newRow("add throws a foreign error") << false << Answer::foreignError;
    }
    void aDrinkWhoseRequestBreaksStaysForLater() {
        QFETCH(bool, lookup);
        QFETCH(Answer, answer);
        const PendingDrinkLog broken = goodDrink(noon.addSecs(-120));
        PendingDrinkLog next = goodDrink(noon.addSecs(-60));
        next.presetId = std::nullopt;
        PendingDrinkLog::park(broken);
        PendingDrinkLog::park(next);
        (lookup ? m_presets->nextAnswers : m_logs->nextAnswers).append(answer);

        LogCapture log;
        drainNow();
        QCOMPARE(log.matching(QStringLiteral("Could not drain a pending widget log: ")).size(), 1);
        QCOMPARE(storedLogs().size(), 1);
        QCOMPARE(storedLogs()[0].id, next.id);
        QCOMPARE(PendingDrinkLog::loadAll().size(), 1);
        QVERIFY(m_timers->timers().back()->isActive());

        drainNow();
        QCOMPARE(storedLogs().size(), 2);
        QVERIFY(PendingDrinkLog::loadAll().isEmpty());
    }

    // A click on the tray while a long drain runs is handled between two drinks, even when the store
    // answers before it is asked again.
    void theEventLoopRunsBetweenTwoDrinks() {
        for (int i = 0; i < 3; ++i) {
            PendingDrinkLog drink = goodDrink(noon.addSecs(-60 * (i + 1)));
            drink.presetId = std::nullopt;
            PendingDrinkLog::park(drink);
        }
        m_logs->nextAnswers = {Answer::atOnce, Answer::atOnce, Answer::atOnce};
        int callsWhenThePostedEventRan = 0;
        bool bulkWhenThePostedEventRan = false;
        m_logs->onCall = [&] {
            if (m_logs->calls == 1)
                QMetaObject::invokeMethod(
                    this,
                    [&] {
                        callsWhenThePostedEventRan = m_logs->calls;
                        bulkWhenThePostedEventRan = m_store->isInBulkWrites();
                    },
                    Qt::QueuedConnection);
        };
        drainNow();
        QCOMPARE(m_logs->calls, 3);
        QCOMPARE(callsWhenThePostedEventRan, 1);
        // What follows today's logs (the popover, the tray) catches up at its own pace meanwhile.
        QVERIFY(bulkWhenThePostedEventRan);
        QVERIFY(!m_store->isInBulkWrites());
    }

    void withoutAProfileEveryDrinkStaysParked() {
        write([](StoreContext& context) { context.exec(QStringLiteral("DELETE FROM CDUserProfile")); });
        PendingDrinkLog::park(goodDrink(noon.addSecs(-120)));
        PendingDrinkLog::park(goodDrink(noon.addSecs(-60)));
        LogCapture log;
        drainNow();
        QCOMPARE(log.matching(QStringLiteral("Could not drain a pending widget log: ")).size(), 2);
        QVERIFY(storedLogs().isEmpty());
        QCOMPARE(PendingDrinkLog::loadAll().size(), 2);
    }

    // A drink already stored (the process died before deleting its file) is not stored again.
    void aDrinkStoredBeforeACrashIsNotStoredTwice() {
        const PendingDrinkLog drink = goodDrink(noon.addSecs(-60));
        await(m_logs->addLog(std::nullopt, LogSource::widget, drink.amountMl, drink.requestedAt, drink.id));
        PendingDrinkLog::park(drink);
        drainNow();
        QCOMPARE(storedLogs().size(), 1);
        QVERIFY(PendingDrinkLog::loadAll().isEmpty());
    }

    // Following the widget's snapshot, a stored drink's file stays until a snapshot accounts for the drink:
    // the widget adds every parked drink of its snapshot's day that the snapshot does not name. A drink the
    // store keeps in another day, or holds deleted (by an earlier run), is in no such total: its file goes.
    void aStoredDrinksFileWaitsForASnapshotThatHoldsIt_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("snapshotBefore");
        QTest::addColumn<bool>("waits");
        QTest::newRow("of the snapshot's day") << "today" << true << true;
        QTest::newRow("before any snapshot") << "today" << false << true;
        QTest::newRow("of the day before") << "yesterday" << true << false;
        QTest::newRow("stored and deleted by an earlier run") << "deleted" << true << false;
    }
    void aStoredDrinksFileWaitsForASnapshotThatHoldsIt() {
        QFETCH(QString, kind);
        QFETCH(bool, snapshotBefore);
        QFETCH(bool, waits);
        const PendingDrinkLog drink = goodDrink(kind == u"yesterday" ? noon.addDays(-1) : noon.addSecs(-60));
        if (kind == u"deleted") {
            await(m_logs->addLog(std::nullopt, LogSource::widget, drink.amountMl, drink.requestedAt, drink.id));
            await(m_logs->softDelete(drink.id));
        }
        PendingDrinkLog::park(drink);
        WidgetSnapshot snapshot = snapshotOfTheDay();
        m_drain->followSnapshots(snapshotBefore ? std::optional(snapshot) : std::nullopt);

        drainNow();
        QCOMPARE(storedLogs().size(), 1);
        QCOMPARE(PendingDrinkLog::loadAll().size(), waits ? 1 : 0);
        // Stored once however often the folder is read meanwhile.
        drainNow();
        QCOMPARE(storedLogs().size(), 1);

        snapshot.updatedAt = noon;
        m_drain->snapshotWritten(snapshot);
        QCOMPARE(PendingDrinkLog::loadAll().size(), waits ? 1 : 0);
        snapshot.storedPendingIds->append(drink.id);
        m_drain->snapshotWritten(snapshot);
        QVERIFY(PendingDrinkLog::loadAll().isEmpty());
        QCOMPARE(storedLogs().size(), 1);
    }

    // However many drinks are parked, no more than maxAwaitingSnapshot stored ones wait for a snapshot at a
    // time, for a snapshot names only so many: the drain goes on once one holds them.
    void fewStoredDrinksWaitForASnapshotAtATime() {
        const qsizetype limit = PendingLogDrainService::maxAwaitingSnapshot;
        const qsizetype parked = limit + 1;
        for (qsizetype i = 0; i < parked; ++i) {
            PendingDrinkLog drink = goodDrink(noon.addSecs(-60), 1);
            drink.presetId.reset();
            PendingDrinkLog::park(drink);
        }
        WidgetSnapshot snapshot = snapshotOfTheDay();
        m_drain->followSnapshots(snapshot);
        // Before each store, how many drinks stored earlier still have their files.
        qsizetype mostWaiting = 0;
        m_logs->onCall = [&] {
            const qsizetype removed = parked - QDir(pendingFolder()).entryList(QDir::Files).size();
            mostWaiting = std::max(mostWaiting, qsizetype(m_logs->calls - 1) - removed);
        };
        QSignalSpy idle(m_drain.get(), &PendingLogDrainService::idle);
        m_drain->scheduleDrain(0);
        QTRY_VERIFY(!idle.isEmpty() || m_logs->calls >= limit);
        // The writer's part: a snapshot naming the drinks stored so far, and then the last one.
        const auto nameStored = [&] {
            snapshot.updatedAt = snapshot.updatedAt.addSecs(1);
            snapshot.storedPendingIds = storedIds();
            m_drain->snapshotWritten(snapshot);
        };
        QTRY_COMPARE(storedIds().size(), limit);
        nameStored();
        QTRY_VERIFY(!idle.isEmpty());
        QCOMPARE(PendingDrinkLog::loadAll().size(), 1);
        nameStored();
        QVERIFY(PendingDrinkLog::loadAll().isEmpty());
        QCOMPARE(storedIds().size(), parked);
        QVERIFY2(mostWaiting < limit, qPrintable(QString::number(mostWaiting)));
    }

    void badEntriesAreNeitherStoredNorRemoved_data() { addBadEntryRows(); }
    void badEntriesAreNeitherStoredNorRemoved() {
        QFETCH(QString, kind);
        const PendingDrinkLog good = goodDrink(noon.addSecs(-60));
        PendingDrinkLog::park(good);
        const QString bad = makeBadEntry(kind, good);
        LogCapture log;
        drainNow();
        const QList<HydrationLog> logs = storedLogs();
        QCOMPARE(logs.size(), 1);
        QCOMPARE(logs[0].id, good.id);
        QVERIFY(!entryExists(pendingFolder() + QLatin1Char('/') + PendingDrinkLog::fileName(good.id)) ||
                kind == u"named after another drink");
        QVERIFY(entryExists(bad));

        // Named once, with the reason, however often the folder is read again; a write in progress is the
        // writer's business and no entry of its own.
        drainNow();
        const QString name = QFileInfo(bad).fileName();
        const QStringList reported =
            log.matching(QStringLiteral("Skipped \"%1\" in the pending-logs directory: ").arg(name));
        QCOMPARE(reported.size(), kind == u"temporary name" ? 0 : 1);
        QCOMPARE(log.matching(QStringLiteral("Skipped ")).size(), reported.size());
    }

    // Each change of the folder (a burst of quick adds, the drain's own deletions) while a drain runs asks
    // for one more; together they are one drain that reads the folder once.
    void changesDuringADrainAreOneMoreDrain() {
        for (int i = 0; i < 3; ++i)
            PendingDrinkLog::park(goodDrink(noon.addSecs(-60 * (i + 1))));
        QSignalSpy idle(m_drain.get(), &PendingLogDrainService::idle);
        StoreHold hold(*m_store);
        m_drain->scheduleDrain(0);
        for (int i = 0; i < 50; ++i)
            m_drain->scheduleDrain(PendingLogDrainService::eventDelayMs);
        PendingDrinkLog::park(goodDrink(noon.addSecs(-10)));
        hold.release();
        QTRY_VERIFY_WITH_TIMEOUT(delayTimer().isActive(), Testing::patience);
        QCOMPARE(storedLogs().size(), 3);
        m_timers->advance(std::chrono::milliseconds(PendingLogDrainService::eventDelayMs));
        QTRY_COMPARE_WITH_TIMEOUT(idle.size(), 1, Testing::patience);
        QCOMPARE(storedLogs().size(), 4);
        QCOMPARE(delayTimer().startCount(), 1);
        QVERIFY(!delayTimer().isActive());
    }

    // A drink that could not be stored comes back on its own, without any change of the folder; each pass
    // that fails again waits twice as long before the next.
    void aFailedDrinkIsRetriedOnATimer() {
        PendingDrinkLog drink = goodDrink(noon.addSecs(-60));
        drink.presetId = std::nullopt; // no preset read, so the store's next operation is the add
        PendingDrinkLog::park(drink);
        QSignalSpy idle(m_drain.get(), &PendingLogDrainService::idle);
        m_store->failOperation(0);
        drainNow();
        QVERIFY(storedLogs().isEmpty());
        FakeTimer* retry = m_timers->timers().back();
        QVERIFY(retry->isActive());
        QCOMPARE(retry->interval(), std::chrono::milliseconds(PendingLogDrainService::firstRetryDelay));

        m_store->failOperation(0);
        m_timers->advance(PendingLogDrainService::firstRetryDelay);
        QTRY_COMPARE_WITH_TIMEOUT(idle.size(), 2, Testing::patience);
        QVERIFY(storedLogs().isEmpty());
        QCOMPARE(retry->interval(), std::chrono::milliseconds(PendingLogDrainService::firstRetryDelay * 2));

        m_timers->advance(PendingLogDrainService::firstRetryDelay * 2);
        QTRY_COMPARE_WITH_TIMEOUT(idle.size(), 3, Testing::patience);
        QCOMPARE(storedLogs().size(), 1);
        QVERIFY(PendingDrinkLog::loadAll().isEmpty());
        QVERIFY(!retry->isActive());
    }

    // Passes between retries (the folder changed, the machine woke) neither put the retry off nor lengthen
    // its wait: only a retry that fails again doubles it.
    void onlyARetryThatFailsLengthensTheWait() {
        PendingDrinkLog drink = goodDrink(noon.addSecs(-60));
        drink.presetId = std::nullopt;
        PendingDrinkLog::park(drink);
        QSignalSpy idle(m_drain.get(), &PendingLogDrainService::idle);
        m_store->failOperation(0);
        drainNow();
        FakeTimer* retry = m_timers->timers().back();
        QVERIFY(retry->isActive());
        const auto due = retry->dueAt();

        m_timers->advance(std::chrono::seconds(10));
        for (int pass = 0; pass < 2; ++pass) {
            m_store->failOperation(0);
            drainNow();
        }
        QVERIFY(retry->isActive());
        QCOMPARE(retry->interval(), std::chrono::milliseconds(PendingLogDrainService::firstRetryDelay));
        QCOMPARE(retry->dueAt(), due);

        m_store->failOperation(0);
        m_timers->advance(PendingLogDrainService::firstRetryDelay - std::chrono::seconds(10));
        QTRY_COMPARE_WITH_TIMEOUT(idle.size(), 4, Testing::patience);
        QVERIFY(storedLogs().isEmpty());
        QCOMPARE(retry->interval(), std::chrono::milliseconds(PendingLogDrainService::firstRetryDelay * 2));

        m_timers->advance(PendingLogDrainService::firstRetryDelay * 2);
        QTRY_COMPARE_WITH_TIMEOUT(idle.size(), 5, Testing::patience);
        QCOMPARE(storedLogs().size(), 1);
        QVERIFY(!retry->isActive());
    }

    void aWakeDrainsOneHundredTwentyMillisecondsLater() {
        const PendingDrinkLog drink = goodDrink(noon.addSecs(-60));
        PendingDrinkLog::park(drink);
        WakeSource wake;
        m_drain->start(&wake);
        QSignalSpy idle(m_drain.get(), &PendingLogDrainService::idle);

        wake.sleepStateChanged(false);
        QVERIFY(delayTimer().isActive());
        QCOMPARE(delayTimer().interval(), std::chrono::milliseconds(120));
        m_timers->advance(std::chrono::milliseconds(119));
        QVERIFY(storedLogs().isEmpty());
        m_timers->advance(std::chrono::milliseconds(1));
        // The drain may have finished inside advance() already, when the store was quick enough.
        QTRY_COMPARE_WITH_TIMEOUT(idle.size(), 1, Testing::patience);
        QCOMPARE(storedLogs().size(), 1);

        // Removing the drained file changed the folder: one more drain follows and finds nothing new.
        QTRY_VERIFY(delayTimer().isActive());
        runQueuedDrains(idle);
        QCOMPARE(storedLogs().size(), 1);
    }

    void aParkedDrinkAfterStartIsDrained() {
        m_drain->start();
        QSignalSpy idle(m_drain.get(), &PendingLogDrainService::idle);
        PendingDrinkLog::park(goodDrink(noon.addSecs(-60)));
        QTRY_VERIFY(delayTimer().isActive());
        QCOMPARE(delayTimer().interval(), std::chrono::milliseconds(120));
        runQueuedDrains(idle);
        QCOMPARE(storedLogs().size(), 1);
        QVERIFY(PendingDrinkLog::loadAll().isEmpty());
    }

    // The folder the drain makes, or finds open to others, is the user's alone.
    void startKeepsTheFolderTheUsersAlone_data() { addPendingFolderRows(); }
    void startKeepsTheFolderTheUsersAlone() {
        QFETCH(bool, leftOpen);
        if (leftOpen)
            makeOpenPendingFolder();
        m_drain->start();
        QCOMPARE(pendingFolderMode(), std::optional<mode_t>(0700));
    }

    // Without a folder to watch the drain says so once, and only drains when asked.
    void anUnwatchableFolderIsReportedAndWakesAreNotFollowed() {
        AtomicFile::write(pendingFolder(), "in the way");
        LogCapture log;
        WakeSource wake;
        m_drain->start(&wake);
        QCOMPARE(log.matching(QStringLiteral("Could not watch the pending-logs directory")).size(), 1);
        wake.sleepStateChanged(false);
        QVERIFY(!delayTimer().isActive());
        QFile::remove(pendingFolder());
    }

    // A wake during a drain queues the next drain to start 120 ms after this one ends.
    void drainsNeverOverlap() {
        for (int i = 0; i < 3; ++i)
            PendingDrinkLog::park(goodDrink(noon.addSecs(-60 * (i + 1))));
        QSignalSpy idle(m_drain.get(), &PendingLogDrainService::idle);
        StoreHold hold(*m_store); // so the first drain is still running when the second is asked for
        m_drain->scheduleDrain(0);
        m_drain->scheduleDrain(PendingLogDrainService::eventDelayMs);
        QVERIFY(!delayTimer().isActive());
        hold.release();
        QTRY_VERIFY_WITH_TIMEOUT(delayTimer().isActive(), Testing::patience);
        QCOMPARE(storedLogs().size(), 3);
        m_timers->advance(std::chrono::milliseconds(120));
        QTRY_COMPARE_WITH_TIMEOUT(idle.size(), 1, Testing::patience);
        QCOMPARE(storedLogs().size(), 3);
    }
};

NERLO_TEST_MAIN(PendingLogDrainServiceTest)
#include "tst_pendinglogdrainservice.moc"
