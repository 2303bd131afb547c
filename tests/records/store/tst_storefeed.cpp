#include "FakeTime.h"
#include "StoreTesting.h"
#include "TestMain.h"
#include "app/records/store/StoreFeed.h"

#include <QSignalSpy>

using namespace Nerlo;
using namespace Nerlo::Testing;

class StoreFeedTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PersistenceController> m_store;
    std::unique_ptr<FakeMonotonicClock> m_clock;
    std::unique_ptr<FakeTimerFactory> m_timers;
    std::unique_ptr<StoreFeed<int>> m_feed;
    int m_fetches = 0;
    // What one fetch costs the main thread.
    std::chrono::milliseconds m_fetchCost{0};

    // One save of the store, as every write ends, announced.
    void save() {
        await(m_store->performBackground("Test", [](StoreContext& context) {
            context.exec(QStringLiteral("INSERT INTO CDDailySummary (id, dayKey, totalMl, goalMl, goalHit, createdAt) "
                                        "VALUES (?, ?, 0, 0, 0, '2025-03-08T12:00:00Z')"),
                         {QUuid::createUuid().toString(QUuid::WithoutBraces),
                          QUuid::createUuid().toString(QUuid::WithoutBraces)});
            context.save();
        }));
        // The future may have finished before the announcement was delivered.
        QCoreApplication::sendPostedEvents();
    }
    // The same, the save describing what it wrote: `added` summaries.
    void saveDescribed(int added) {
        await(m_store->performBackground("Test", [added](StoreContext& context) {
            for (int i = 0; i < added; ++i) {
                context.exec(
                    QStringLiteral("INSERT INTO CDDailySummary (id, dayKey, totalMl, goalMl, goalHit, createdAt) "
                                   "VALUES (?, ?, 0, 0, 0, '2025-03-08T12:00:00Z')"),
                    {QUuid::createUuid().toString(QUuid::WithoutBraces),
                     QUuid::createUuid().toString(QUuid::WithoutBraces)});
            }
            context.save(added);
        }));
        QCoreApplication::sendPostedEvents();
    }
    FakeTimer& nextFetch() { return *m_timers->timers().front(); }

private Q_SLOTS:
    void init() {
        m_store = std::make_unique<PersistenceController>(true);
        m_clock = std::make_unique<FakeMonotonicClock>();
        m_timers = std::make_unique<FakeTimerFactory>(*m_clock);
        m_fetches = 0;
        m_fetchCost = std::chrono::milliseconds(0);
        m_feed = std::make_unique<StoreFeed<int>>(
            *m_store,
            [this](StoreConnection& connection) {
                ++m_fetches;
                m_clock->advance(m_fetchCost);
                QSqlQuery query = connection.exec(QStringLiteral("SELECT COUNT(*) FROM CDDailySummary"));
                query.next();
                const int count = query.value(0).toInt();
                query.finish();
                return count;
            },
            *m_clock, *m_timers);
        m_fetches = 0;
    }
    void cleanup() {
        m_feed.reset();
        m_store.reset();
    }

    // A save whose change the feed can apply costs no fetch, as long as the feed is sure its value shows
    // every commit before that save: not after a fetch that a commit overlapped, nor after a save it
    // fetched for, a save the apply step refused or one in bulk writes.
    void aDescribedSaveIsAppliedOnlyWhereTheFeedIsSure() {
        bool refuse = false;
        m_feed->applySavesWith([&refuse](int& value, const std::any& change) {
            const int* added = std::any_cast<int>(&change);
            if (!added || refuse)
                return false;
            value += *added;
            return true;
        });
        QSignalSpy changes(m_feed.get(), &StoreFeedSignals::changed);

        saveDescribed(2);
        QCOMPARE(m_fetches, 0);
        QCOMPARE(m_feed->value(), 2);
        QCOMPARE(changes.size(), 1);
        saveDescribed(1);
        QCOMPARE(m_fetches, 0);
        QCOMPARE(m_feed->value(), 3);

        save();
        QCOMPARE(m_fetches, 1);
        saveDescribed(1);
        QCOMPARE(m_fetches, 1);
        QCOMPARE(m_feed->value(), 5);

        refuse = true;
        saveDescribed(1);
        QCOMPARE(m_fetches, 2);
        refuse = false;
        saveDescribed(1);
        QCOMPARE(m_fetches, 2);
        QCOMPARE(m_feed->value(), 7);

        // A fetch while a commit is under way may or may not show it: the saves after it are fetched until
        // a fetch no commit overlapped.
        const quint64 underWay = m_store->commitStarting();
        m_feed->refresh();
        QCOMPARE(m_fetches, 3);
        m_store->commitEnded(underWay, false, {});
        saveDescribed(1);
        QCOMPARE(m_fetches, 4);
        saveDescribed(1);
        QCOMPARE(m_fetches, 4);
        QCOMPARE(m_feed->value(), 9);

        // In bulk writes the saves are fetched, paced; so is the first save after them.
        {
            PersistenceController::BulkWrites bulk(*m_store);
            saveDescribed(1);
            QCOMPARE(m_fetches, 4);
        }
        saveDescribed(1);
        QCOMPARE(m_fetches, 5);
        QCOMPARE(m_feed->value(), 11);
        QCOMPARE(changes.size(), 9);
    }

    // While the store is in bulk writes (a drain of many parked drinks), saves that come in a burst, before
    // the feed has had a turn, are one fetch and one announcement.
    void aBurstOfSavesInBulkWritesIsOneFetch() {
        PersistenceController::BulkWrites bulk(*m_store);
        QSignalSpy changes(m_feed.get(), &StoreFeedSignals::changed);
        for (int i = 0; i < 5; ++i)
            save();
        QCOMPARE(m_fetches, 0);
        QVERIFY(nextFetch().isActive());
        QCOMPARE(nextFetch().interval(), std::chrono::milliseconds(0));
        m_timers->advance(std::chrono::milliseconds(0));
        QCOMPARE(m_fetches, 1);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(m_feed->value(), 5);
    }

    // Saves that keep coming in bulk writes are read a quarter of a second apart; the first is read on the
    // next turn, and every save is read as it is announced once the bulk writes are over.
    void bulkWritesAreReadAQuarterOfASecondApart() {
        std::optional<PersistenceController::BulkWrites> bulk(std::in_place, *m_store);
        save();
        QCOMPARE(nextFetch().interval(), std::chrono::milliseconds(0));
        m_timers->advance(std::chrono::milliseconds(0));
        m_timers->advance(std::chrono::milliseconds(30));
        save();
        save();
        QCOMPARE(nextFetch().interval(), PersistenceController::bulkFeedInterval - std::chrono::milliseconds(30));
        m_timers->advance(PersistenceController::bulkFeedInterval - std::chrono::milliseconds(31));
        QCOMPARE(m_fetches, 1);
        m_timers->advance(std::chrono::milliseconds(1));
        QCOMPARE(m_fetches, 2);
        QCOMPARE(m_feed->value(), 3);

        bulk.reset();
        save();
        QCOMPARE(m_fetches, 3);
        QCOMPARE(m_feed->value(), 4);
        QVERIFY(!nextFetch().isActive());
    }

    // A fetch that costs more than a quarter of the bulk interval with its subscribers (a long list in an
    // open popover) is followed by the next no sooner than four times what it took.
    void inBulkWritesACostlyFetchPacesTheNext() {
        PersistenceController::BulkWrites bulk(*m_store);
        m_fetchCost = std::chrono::milliseconds(100);
        save();
        m_timers->advance(std::chrono::milliseconds(0));
        save();
        QCOMPARE(nextFetch().interval(), std::chrono::milliseconds(400));
        m_timers->advance(std::chrono::milliseconds(399));
        QCOMPARE(m_fetches, 1);
        m_timers->advance(std::chrono::milliseconds(1));
        QCOMPARE(m_fetches, 2);
    }
};

NERLO_TEST_MAIN(StoreFeedTest)
#include "tst_storefeed.moc"
