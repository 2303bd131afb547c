/*
 * Exercises HydrationLogRepository against a real store with a test clock fixed at noon. The clock
 * decides the day key of each add and the age an undo is judged by. Helpers write rows straight
 * through a background context and then process events, so feeds have seen the did-save
 * notification before anything is checked. The tests cover add, update, soft delete and undo,
 * along with their refusals and error logs. They also check the resealing of summaries for days
 * already over, the today feed and its change signal, day-start handling through a followed
 * profile, all-or-nothing writes under injected failures, and idempotent adds by id.
 */
#include "LogCapture.h"
#include "StoreTesting.h"
#include "TestClock.h"
#include "TestMain.h"
#include "app/records/store/HydrationLogRepository.h"
#include "app/records/store/StoreRows.h"
#include "app/records/store/UserProfileRepository.h"
#include "platform/core/GuardedThen.h"
#include "platform/core/JsonFields.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <cmath>
#include <limits>

using namespace Nerlo;

namespace {

// 13:00 in Berlin on 8 March 2025; with the day starting at 04:00 today is "2025-03-08".
const QDateTime noon(QDate(2025, 3, 8), QTime(12, 0), Qt::UTC);
// 02:00 in Berlin on 8 March: still the logical day of 7 March.
const QDateTime earlyMorning(QDate(2025, 3, 8), QTime(1, 0), Qt::UTC);
// Day keys are the ISO dates of the logical day; these are what assignedDayKey and summary lookups
// are compared against.
const QString today = QStringLiteral("2025-03-08");
const QString yesterday = QStringLiteral("2025-03-07");

// 70 kg, 30 years, female, moderate: 2310 ml recommended, 2300 ml in force.
constexpr double automaticGoal = 2300;

// The profile's goal source is automatic and its manual goal is 0, so the goal in force comes from
// the body values. The day start hour is the only thing tests vary.
UserProfile makeProfile(int dayStartHour = 4) {
    return UserProfile{.id = QUuid::createUuid(),
                       .weightKg = 70,
                       .age = 30,
                       .sex = Sex::female,
                       .activityLevel = ActivityLevel::moderate,
                       .unitSystem = UnitSystem::ml,
                       .dayStartHour = dayStartHour,
                       .goalSource = GoalSource::automatic,
                       .manualGoalMl = 0,
                       .createdAt = noon,
                       .updatedAt = noon};
}

// Every preset is 250 ml with the name's first letter as its icon, which is why tallies expect
// "G", "M", "B". A caffeine of nullopt leaves the drink kind's own caffeine to apply: tea gives 47
// mg for 250 ml in the data rows below.
DrinkPreset makePreset(const QString& name, DrinkKind kind, double coefficient, std::optional<double> caffeine) {
    return DrinkPreset{.id = QUuid::createUuid(),
                       .name = name,
                       .volumeMl = 250,
                       .icon = name.left(1),
                       .drinkKind = kind,
                       .hydrationCoefficient = coefficient,
                       .sortOrder = 0,
                       .isPinnedToQuickAdd = false,
                       .isDefault = false,
                       .createdAt = noon,
                       .updatedAt = noon,
                       .caffeineMgPer100Ml = caffeine};
}

// Awaits the future and reports only a HydrationLogFailure's code; success gives nullopt, and any
// other exception escapes to fail the test.
template <typename T> std::optional<HydrationLogError> errorOf(QFuture<T> future) {
    try {
        Testing::await(future);
    } catch (const HydrationLogFailure& failure) {
        return failure.code();
    }
    return std::nullopt;
}

// Delivers the did-save notifications already posted, so the feeds have refetched.
void settle() {
    // Only events already posted are delivered, so this must run after the awaited write has
    // finished.
    QCoreApplication::processEvents();
}

} // namespace

// init builds a new store, clock and repository before each test, so no rows or feed state carry
// over.
class HydrationLogRepositoryTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PersistenceController> m_store;
    // Held separately so tests can move "now" with setNow or advanceMinutes after the repository
    // was built.
    std::unique_ptr<Testing::TestClock> m_clock;
    // Built from references to the store and the clock, so both must outlive it.
    std::unique_ptr<HydrationLogRepository> m_repository;

    PersistenceController& store() { return *m_store; }
    HydrationLogRepository& repository() { return *m_repository; }

    // Bypasses the repository, so nothing here reseals summaries or logs anything. The settle call
    // afterwards lets feeds refetch before the caller checks them.
    template <typename Body> void write(Body body) {
        Testing::await(store().performBackground("Test", [body](StoreContext& context) {
            body(context);
            context.save();
        }));
        settle();
    }
    void saveProfile(const UserProfile& profile) {
        write([profile](StoreContext& context) { CDUserProfile::apply(context, profile); });
    }
    void savePreset(const DrinkPreset& preset) {
        write([preset](StoreContext& context) { CDDrinkPreset::apply(context, preset); });
    }
    void saveSummary(const DailySummary& summary) {
        write([summary](StoreContext& context) { CDDailySummary::apply(context, summary); });
    }
    // Adds a manualEntry log at an explicit time; settle afterwards lets the today feed take the
    // change.
    HydrationLog add(double amountMl, const QDateTime& at, const std::optional<DrinkPreset>& preset = std::nullopt) {
        HydrationLog log = Testing::await(repository().addLog(preset, LogSource::manualEntry, amountMl, at));
        settle();
        return log;
    }
    // Reads through the view context, not the repository, so it shows what is actually stored,
    // deleted rows included.
    std::optional<HydrationLog> stored(const QUuid& id) { return CDHydrationLog::fetch(store().viewContext(), id); }
    std::optional<DailySummary> summary(const QString& key) {
        return CDDailySummary::fetch(store().viewContext(), key);
    }
    // Reads the raw preset column, which is not part of HydrationLog. It gives a null QVariant
    // both when the link is empty and when no row has that id.
    QVariant presetLink(const QUuid& logId) {
        QSqlQuery query = store().viewContext().exec(QStringLiteral("SELECT preset FROM CDHydrationLog WHERE id = ?"),
                                                     {StoreValues::fromUuid(logId)});
        return query.next() ? query.value(0) : QVariant();
    }

private Q_SLOTS:
    void init() {
        // The order matters: the repository takes the store and clock, so both are made first.
        m_store = std::make_unique<PersistenceController>(true);
        m_clock = std::make_unique<Testing::TestClock>(noon);
        m_repository = std::make_unique<HydrationLogRepository>(*m_store, *m_clock);
    }

    void cleanup() {
        // The repository goes before the store it refers to.
        m_repository.reset();
        m_store.reset();
    }

    void addStoresTheDrinksAmountsAndSnapshot_data() {
        QTest::addColumn<std::optional<DrinkPreset>>("preset");
        QTest::addColumn<bool>("presetStored");
        QTest::addColumn<double>("amountMl");
        QTest::addColumn<double>("adjustedMl");
        QTest::addColumn<double>("caffeineMg");

        // Without a preset the coefficient is 1 and there is no caffeine, so 300 ml counts as 300.
        QTest::newRow("plain water") << std::optional<DrinkPreset>() << false << 300.0 << 300.0 << 0.0;
        // The data passes no caffeine for this tea, yet 47 mg is expected, so the tea kind's own
        // caffeine applies.
        QTest::newRow("tea takes its kind's caffeine")
            << std::optional(makePreset(QStringLiteral("Tea"), DrinkKind::tea, 1.0, std::nullopt)) << true << 250.0
            << 250.0 << 47.0;
        // A caffeine of 0 is an explicit value and is not replaced by coffee's own caffeine.
        QTest::newRow("coffee without caffeine stays without")
            << std::optional(makePreset(QStringLiteral("Decaf"), DrinkKind::coffee, 1.0, 0.0)) << true << 250.0 << 250.0
            << 0.0;
        // Milk's coefficient of 1.2 makes 300 ml count as 360.
        QTest::newRow("milk counts more")
            << std::optional(makePreset(QStringLiteral("Milk"), DrinkKind::milk, 1.2, std::nullopt)) << true << 300.0
            << 360.0 << 0.0;
        // The preset was never saved, so the link stays empty, but the snapshot and caffeine still
        // come from the preset passed in: 200 ml at 40 mg per 100 ml is 80 mg.
        QTest::newRow("preset deleted meanwhile")
            << std::optional(makePreset(QStringLiteral("Gone"), DrinkKind::coffee, 1.0, 40.0)) << false << 200.0
            << 200.0 << 80.0;
    }
    void addStoresTheDrinksAmountsAndSnapshot() {
        QFETCH(std::optional<DrinkPreset>, preset);
        QFETCH(bool, presetStored);
        QFETCH(double, amountMl);
        QFETCH(double, adjustedMl);
        QFETCH(double, caffeineMg);
        saveProfile(makeProfile());
        if (presetStored)
            savePreset(*preset);
        // Only log lines from here on are captured, so the setup writes above are not matched.
        Testing::LogCapture log;

        // No timestamp is given, so the log takes the clock's now, which is noon, checked below.
        const HydrationLog added =
            Testing::await(m_repository->addLog(preset, LogSource::notificationAction, amountMl));

        QCOMPARE(stored(added.id), added);
        QCOMPARE(added.timestamp, noon);
        QCOMPARE(added.createdAt, noon);
        QCOMPARE(added.assignedDayKey, today);
        QCOMPARE(added.source, LogSource::notificationAction);
        QCOMPARE(added.amountMl, amountMl);
        QCOMPARE(added.adjustedMl, adjustedMl);
        QCOMPARE(added.caffeineMg, caffeineMg);
        QCOMPARE(added.presetSnapshotName, preset ? preset->name : QString());
        QCOMPARE(added.presetSnapshotIcon, preset ? preset->icon : QString());
        QCOMPARE(added.deletedAt, std::nullopt);
        if (presetStored)
            QCOMPARE(presetLink(added.id), StoreValues::fromUuid(preset->id));
        else
            QVERIFY(presetLink(added.id).isNull());
        // The amount is formatted with %f, so 300 appears as "300.000000".
        QCOMPARE(
            log.matching(
                   QStringLiteral("Added hydration log: %1ml in 2025-03-08").arg(QString::asprintf("%f", amountMl)))
                .size(),
            1);
        // Today is never resealed by a write.
        QVERIFY(log.matching(QStringLiteral("Resealed")).isEmpty());
        // Adding to the current day creates no summary for it.
        QCOMPARE(summary(today), std::nullopt);
    }

    void refusedWritesChangeNothing_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("withProfile");
        QTest::addColumn<double>("amountMl");
        QTest::addColumn<HydrationLogError>("error");

        // NaN and infinities are refused just like negatives; only finite amounts of 0 or more
        // pass.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double infinity = std::numeric_limits<double>::infinity();
        QTest::newRow("add without profile") << "add" << false << 250.0 << HydrationLogError::profileMissing;
        QTest::newRow("add at without profile") << "addAt" << false << 250.0 << HydrationLogError::profileMissing;
        QTest::newRow("update without profile") << "update" << false << 250.0 << HydrationLogError::profileMissing;
        QTest::newRow("add NaN") << "add" << true << nan << HydrationLogError::invalidAmount;
        QTest::newRow("add infinity") << "add" << true << infinity << HydrationLogError::invalidAmount;
        QTest::newRow("add at minus infinity") << "addAt" << true << -infinity << HydrationLogError::invalidAmount;
        QTest::newRow("add negative") << "add" << true << -0.5 << HydrationLogError::invalidAmount;
        QTest::newRow("update NaN") << "update" << true << nan << HydrationLogError::invalidAmount;
        QTest::newRow("update negative") << "update" << true << -250.0 << HydrationLogError::invalidAmount;
        QTest::newRow("update unknown id") << "updateUnknown" << true << 250.0 << HydrationLogError::notFound;
        QTest::newRow("add at an invalid time")
            << "addAtInvalid" << true << 250.0 << HydrationLogError::invalidTimestamp;
        QTest::newRow("update to an invalid time")
            << "updateInvalid" << true << 250.0 << HydrationLogError::invalidTimestamp;
        // The amount is unused by softDelete; the unknown id alone causes notFound.
        QTest::newRow("soft delete unknown id") << "softDeleteUnknown" << true << 0.0 << HydrationLogError::notFound;
    }
    void refusedWritesChangeNothing() {
        QFETCH(QString, operation);
        QFETCH(bool, withProfile);
        QFETCH(double, amountMl);
        QFETCH(HydrationLogError, error);
        saveProfile(makeProfile());
        // The existing log gives the update rows a real target. Added at earlyMorning, it falls on
        // yesterday and leaves a summary row that the dump must also find unchanged.
        const HydrationLog existing = add(200, earlyMorning);
        // The profile is removed with raw SQL after the existing log was added, so only the
        // refused write itself meets the missing profile.
        if (!withProfile)
            write([](StoreContext& context) { context.exec(QStringLiteral("DELETE FROM CDUserProfile")); });
        // The dump of every row is taken after all setup writes, so any change made by the refused
        // call shows up as a difference.
        const QStringList before = Testing::storeDump(store());
        Testing::LogCapture log;

        std::optional<HydrationLogError> got;
        if (operation == QLatin1String("add"))
            got = errorOf(repository().addLog(std::nullopt, LogSource::quickAdd, amountMl));
        else if (operation == QLatin1String("addAt"))
            got = errorOf(repository().addLog(std::nullopt, LogSource::widget, amountMl, earlyMorning));
        else if (operation == QLatin1String("update"))
            got = errorOf(repository().updateLog(existing.id, amountMl, LogDrinkEdit::unchanged(), noon));
        else if (operation == QLatin1String("addAtInvalid"))
            got = errorOf(repository().addLog(std::nullopt, LogSource::widget, amountMl, QDateTime()));
        else if (operation == QLatin1String("updateInvalid"))
            got = errorOf(repository().updateLog(existing.id, amountMl, LogDrinkEdit::unchanged(), QDateTime()));
        else if (operation == QLatin1String("updateUnknown"))
            got = errorOf(repository().updateLog(QUuid::createUuid(), amountMl, LogDrinkEdit::unchanged(), noon));
        else
            got = errorOf(repository().softDelete(QUuid::createUuid()));

        QCOMPARE(got, error);
        QCOMPARE(Testing::storeDump(store()), before);
        // A refusal is logged exactly once, with no second line from a nested failure.
        QCOMPARE(log.matching(QStringLiteral("HydrationLogRepository error: ")).size(), 1);
    }

    void undoWorksWithinThirtySecondsOfCreation_data() {
        QTest::addColumn<qint64>("ageMs");
        QTest::addColumn<bool>("softDeletedFirst");
        QTest::addColumn<bool>("removed");

        QTest::newRow("at once") << qint64(0) << false << true;
        QTest::newRow("exactly 30 s") << qint64(30'000) << false << true;
        QTest::newRow("a moment after 30 s") << qint64(30'001) << false << false;
        QTest::newRow("31 s") << qint64(31'000) << false << false;
        // A createdAt an hour after the clock gives a negative age, which still counts as inside
        // the window.
        QTest::newRow("created in the future") << qint64(-3'600'000) << false << true;
        // A log that was already soft-deleted can still be undone within the window.
        QTest::newRow("soft-deleted within the window") << qint64(10'000) << true << true;
    }
    void undoWorksWithinThirtySecondsOfCreation() {
        QFETCH(qint64, ageMs);
        QFETCH(bool, softDeletedFirst);
        QFETCH(bool, removed);
        saveProfile(makeProfile());
        HydrationLog log = Testing::await(repository().addLog(std::nullopt, LogSource::quickAdd, 250));
        if (softDeletedFirst) {
            Testing::await(repository().softDelete(log.id));
            // Reloads the row so the expected log carries the deletedAt that undo will return.
            log = *stored(log.id);
        }
        // Moves the clock to ageMs after the noon creation. Thirty seconds exactly still allows
        // undo, and 30,001 ms does not.
        m_clock->setNow(noon.addMSecs(ageMs));
        const QStringList before = Testing::storeDump(store());
        Testing::LogCapture capture;

        // Undo gives back the log it removed, or nullopt when it refuses; a refusal throws
        // nothing.
        const std::optional<HydrationLog> undone = Testing::await(repository().undo(log.id));

        if (removed) {
            QCOMPARE(undone, log);
            // Undo removes the row entirely rather than soft-deleting it.
            QCOMPARE(stored(log.id), std::nullopt);
            QCOMPARE(capture.matching(QStringLiteral("Undid hydration log: ") + JsonFields::uuidText(log.id)).size(),
                     1);
        } else {
            QCOMPARE(undone, std::nullopt);
            // A refused undo leaves every row as it was.
            QCOMPARE(Testing::storeDump(store()), before);
        }
    }

    void undoOfAnUnknownLogReturnsNothing() {
        saveProfile(makeProfile());
        add(250, noon);
        const QStringList before = Testing::storeDump(store());
        // An unknown id also gives nullopt, not a notFound failure, and leaves the store alone.
        QCOMPARE(Testing::await(repository().undo(QUuid::createUuid())), std::nullopt);
        QCOMPARE(Testing::storeDump(store()), before);
    }

    void writesToAnEarlierDayResealItsSummary_data() {
        QTest::addColumn<std::optional<DailySummary>>("existing");
        QTest::addColumn<double>("amountMl");
        QTest::addColumn<double>("goalMl");
        QTest::addColumn<bool>("goalHit");

        // With no summary, the goal in force of 2300 applies; 1800 + 400 = 2200 falls short, so
        // the goal is not hit.
        QTest::newRow("no summary yet: the goal in force")
            << std::optional<DailySummary>() << 400.0 << automaticGoal << false;
        // The existing summary keeps its own goal of 2000; 1800 + 200 = 2000 reaches it, so
        // equality counts as hit.
        QTest::newRow("summary raised to its own goal")
            << std::optional(DailySummary{QUuid::createUuid(), yesterday, 1800, 2000, false, noon.addDays(-1)}) << 200.0
            << 2000.0 << true;
    }
    void writesToAnEarlierDayResealItsSummary() {
        QFETCH(std::optional<DailySummary>, existing);
        QFETCH(double, amountMl);
        QFETCH(double, goalMl);
        QFETCH(bool, goalHit);
        saveProfile(makeProfile());
        // The earlier day's existing log is in every summary's total once resealed.
        write([](StoreContext& context) {
            // The log is written directly, so no summary exists until the add below reseals
            // yesterday. At 00:00 UTC, which is 01:00 in Berlin, it falls on yesterday.
            CDHydrationLog::apply(context, HydrationLog{.id = QUuid::createUuid(),
                                                        .timestamp = earlyMorning.addSecs(-3600),
                                                        .amountMl = 1800,
                                                        .adjustedMl = 1800,
                                                        .presetSnapshotIcon = {},
                                                        .presetSnapshotName = {},
                                                        .source = LogSource::quickAdd,
                                                        .assignedDayKey = yesterday,
                                                        .createdAt = earlyMorning.addSecs(-3600),
                                                        .deletedAt = std::nullopt,
                                                        .caffeineMg = 0});
        });
        if (existing)
            saveSummary(*existing);
        Testing::LogCapture log;

        // earlyMorning falls on yesterday, a day already over, so the add reseals that day's
        // summary from all its logs.
        const HydrationLog added = add(amountMl, earlyMorning);

        QCOMPARE(added.assignedDayKey, yesterday);
        const auto resealed = summary(yesterday);
        QVERIFY(resealed);
        QCOMPARE(resealed->totalMl, 1800 + amountMl);
        QCOMPARE(resealed->goalMl, goalMl);
        QCOMPARE(resealed->goalHit, goalHit);
        // An existing summary keeps its id and createdAt; a new one takes the clock's noon as
        // createdAt.
        QCOMPARE(resealed->id, existing ? existing->id : resealed->id);
        QCOMPARE(resealed->createdAt, existing ? existing->createdAt : noon);
        QCOMPARE(log.matching(QStringLiteral("Resealed 1 earlier day(s) after an edit")).size(), 1);
        QCOMPARE(summary(today), std::nullopt);
    }

    // 2500 ml reaches the goal of 2300, so yesterday is hit after the add. A soft delete then
    // brings the total to 0 and clears goalHit, but the summary stays.
    void deletingAnEarlierDaysLastLogLeavesAnEmptySummary() {
        saveProfile(makeProfile());
        const HydrationLog log = add(2500, earlyMorning);
        QVERIFY(summary(yesterday)->goalHit);

        Testing::await(repository().softDelete(log.id));
        QCOMPARE(summary(yesterday)->totalMl, 0.0);
        QVERIFY(!summary(yesterday)->goalHit);
        const QDateTime firstDeletion = *stored(log.id)->deletedAt;
        // deletedAt comes from the clock, not from the log's timestamp.
        QCOMPARE(firstDeletion, noon);

        // Deleting again is accepted and moves the deletion time.
        m_clock->advanceMinutes(5);
        Testing::await(repository().softDelete(log.id));
        QCOMPARE(stored(log.id)->deletedAt, noon.addSecs(300));
    }

    // Soft delete and undo succeed without a profile, whereas add and update are refused. Both
    // change rows here, but no summary is resealed.
    void withoutProfileDeletesLeaveSummariesAlone() {
        saveProfile(makeProfile());
        const HydrationLog first = add(300, earlyMorning);
        const HydrationLog second = add(400, earlyMorning);
        const auto before = summary(yesterday);
        write([](StoreContext& context) { context.exec(QStringLiteral("DELETE FROM CDUserProfile")); });
        Testing::LogCapture log;

        Testing::await(repository().softDelete(first.id));
        // With the clock 10 s past the logs' time, this undo falls inside its window.
        m_clock->setNow(earlyMorning.addSecs(10));
        QCOMPARE(Testing::await(repository().undo(second.id))->id, second.id);

        QVERIFY(stored(first.id)->deletedAt);
        QCOMPARE(stored(second.id), std::nullopt);
        QCOMPARE(summary(yesterday), before);
        QVERIFY(log.matching(QStringLiteral("Resealed")).isEmpty());
    }

    // Moving a log from yesterday to today reseals yesterday down to 0 and creates no summary for
    // today.
    void updateMovingALogIntoTodayResealsTheDayItLeft() {
        saveProfile(makeProfile());
        const HydrationLog log = add(500, earlyMorning);
        QCOMPARE(summary(yesterday)->totalMl, 500.0);
        Testing::LogCapture capture;

        const HydrationLog updated =
            Testing::await(repository().updateLog(log.id, 600, LogDrinkEdit::unchanged(), noon));

        QCOMPARE(updated.assignedDayKey, today);
        QCOMPARE(updated.timestamp, noon);
        // An update keeps createdAt, while the timestamp and day key follow the new time.
        QCOMPARE(updated.createdAt, log.createdAt);
        QCOMPARE(stored(log.id), updated);
        QCOMPARE(summary(yesterday)->totalMl, 0.0);
        QCOMPARE(summary(today), std::nullopt);
        QCOMPARE(capture.matching(QStringLiteral("Resealed 1 earlier day(s) after an edit")).size(), 1);
        QCOMPARE(capture.matching(QStringLiteral("Updated hydration log: ") + JsonFields::uuidText(log.id)).size(), 1);
    }

    void updateRecomputesTheDrink() {
        saveProfile(makeProfile());
        // 200 ml at coefficient 1.2 and 10 mg per 100 ml: 240 ml counted, 20 mg of caffeine.
        const DrinkPreset latte = makePreset(QStringLiteral("Latte"), DrinkKind::milk, 1.2, 10.0);
        const DrinkPreset tea = makePreset(QStringLiteral("Tea"), DrinkKind::tea, 1.0, std::nullopt);
        savePreset(latte);
        savePreset(tea);
        // The latte preset comes from the list below, so with 200 ml at 1.2 and 10 mg per 100 ml
        // the log counts 240 ml and 20 mg.
        const HydrationLog log = add(200, noon, latte);
        QCOMPARE(log.adjustedMl, 240.0);
        QCOMPARE(log.caffeineMg, 20.0);

        // With the drink unchanged, the stored preset's coefficient and caffeine are applied to
        // the new amount: 300 × 1.2 = 360 and 300 × 10 / 100 = 30.
        HydrationLog updated = Testing::await(repository().updateLog(log.id, 300, LogDrinkEdit::unchanged(), noon));
        QCOMPARE(updated.adjustedMl, 360.0);
        QCOMPARE(updated.caffeineMg, 30.0);
        QCOMPARE(updated.presetSnapshotName, QStringLiteral("Latte"));
        QCOMPARE(presetLink(log.id), StoreValues::fromUuid(latte.id));

        // Switching to tea replaces the link and both snapshots; 250 ml of tea gives 250 ml and
        // the tea kind's 47 mg.
        updated = Testing::await(repository().updateLog(log.id, 250, LogDrinkEdit::drink(tea), noon));
        QCOMPARE(updated.adjustedMl, 250.0);
        QCOMPARE(updated.caffeineMg, 47.0);
        QCOMPARE(updated.presetSnapshotName, QStringLiteral("Tea"));
        QCOMPARE(updated.presetSnapshotIcon, QStringLiteral("T"));
        QCOMPARE(presetLink(log.id), StoreValues::fromUuid(tea.id));

        // drink(nullopt) clears the link and the snapshots, unlike unchanged, which keeps them.
        updated = Testing::await(repository().updateLog(log.id, 0, LogDrinkEdit::drink(std::nullopt), noon));
        QCOMPARE(updated.presetSnapshotName, QString());
        QCOMPARE(updated.presetSnapshotIcon, QString());
        QVERIFY(presetLink(log.id).isNull());

        // From 0 ml nothing is known about the drink any more: coefficient 1, no caffeine.
        updated = Testing::await(repository().updateLog(log.id, 100, LogDrinkEdit::unchanged(), noon));
        QCOMPARE(updated.adjustedMl, 100.0);
        QCOMPARE(updated.caffeineMg, 0.0);
    }

    // The stored day key is kept when the timestamp is unchanged, even though the profile's day
    // start moved from 4 to 3. A different time, even 60 s later, is placed again with day start 3
    // and lands on today.
    void updateAtTheSameTimeKeepsTheStoredDay() {
        saveProfile(makeProfile(4));
        // 03:30 in Berlin: the day before at day start 4, the same day at day start 3.
        const QDateTime at(QDate(2025, 3, 8), QTime(2, 30), Qt::UTC);
        const HydrationLog log = add(250, at);
        QCOMPARE(log.assignedDayKey, yesterday);
        saveProfile(makeProfile(3));

        QCOMPARE(Testing::await(repository().updateLog(log.id, 300, LogDrinkEdit::unchanged(), at)).assignedDayKey,
                 yesterday);
        QCOMPARE(Testing::await(repository().updateLog(log.id, 300, LogDrinkEdit::unchanged(), at.addSecs(60)))
                     .assignedDayKey,
                 today);
    }

    void softDeletedLogsCountNowhere() {
        saveProfile(makeProfile());
        const DrinkPreset glass = makePreset(QStringLiteral("Glass"), DrinkKind::water, 1.0, std::nullopt);
        // The Glass preset is never saved, so these logs carry only its snapshot, which is still
        // enough for topDrinks to group them.
        const HydrationLog liveToday = add(250, noon, glass);
        const HydrationLog deletedToday = add(500, noon.addSecs(60), glass);
        const HydrationLog liveYesterday = add(300, earlyMorning, glass);
        const HydrationLog deletedYesterday = add(700, earlyMorning.addSecs(60), glass);
        // 01:00 in Berlin on 7 March falls on 6 March, a third day whose only log is deleted
        // below.
        const HydrationLog onlyDeleted = add(100, earlyMorning.addDays(-1));
        for (const HydrationLog& log : {deletedToday, deletedYesterday, onlyDeleted})
            Testing::await(repository().softDelete(log.id));
        settle();

        // The feed is read at once with value(), without awaiting, after settle let it refetch.
        QCOMPARE(repository().todayLogs().value(), QList<HydrationLog>{*stored(liveToday.id)});
        QCOMPARE(Testing::await(repository().logs(yesterday)), QList<HydrationLog>{*stored(liveYesterday.id)});
        // 6 March has only a deleted log, so it is not listed as an earlier day.
        QCOMPARE(Testing::await(repository().earlierDayKeys(today)), QStringList{yesterday});
        // Only the two live Glass logs count: 250 + 300 = 550 over 2 drinks.
        QCOMPARE(Testing::await(repository().topDrinks(QStringLiteral("2025-03-01"), today)),
                 QList<DrinkTally>{(DrinkTally{QStringLiteral("Glass"), QStringLiteral("G"), 2, 550})});
        QCOMPARE(summary(yesterday)->totalMl, 300.0);
        // Deleting the day's only log leaves its summary at 0 rather than removing it.
        QCOMPARE(summary(QStringLiteral("2025-03-06"))->totalMl, 0.0);
    }

    void earlierDayKeysAreDistinctAndInDateOrder() {
        saveProfile(makeProfile());
        // In March 2024 Berlin is one hour ahead of UTC, so hours 8, 12 and 18 UTC all lie after
        // the 04:00 day start. The three logs of each date therefore share one key.
        const auto at = [](int day, int hour) { return QDateTime(QDate(2024, 3, day), QTime(hour, 0), Qt::UTC); };
        for (int hour : {8, 12, 18}) {
            add(100, at(9, hour));
            add(100, at(1, hour));
            add(100, at(10, hour)); // the given day itself is not earlier
        }
        const HydrationLog deleted = add(100, at(5, 12));
        Testing::await(repository().softDelete(deleted.id));

        // Three logs per day give one key each, in date order; the 10th is excluded as the given
        // day, and the 5th because its only log is deleted.
        QCOMPARE(Testing::await(repository().earlierDayKeys(QStringLiteral("2024-03-10"))),
                 (QStringList{QStringLiteral("2024-03-01"), QStringLiteral("2024-03-09")}));
        // Nothing lies before 1 March, so the list is empty rather than a failure.
        QCOMPARE(Testing::await(repository().earlierDayKeys(QStringLiteral("2024-03-01"))), QStringList());
    }

    void topDrinksRankByCountThenTotal() {
        saveProfile(makeProfile());
        const DrinkPreset glass = makePreset(QStringLiteral("Glass"), DrinkKind::water, 1.0, std::nullopt);
        const DrinkPreset mug = makePreset(QStringLiteral("Mug"), DrinkKind::tea, 1.0, std::nullopt);
        const DrinkPreset bottle = makePreset(QStringLiteral("Bottle"), DrinkKind::water, 1.0, std::nullopt);
        add(250, noon, glass);
        add(250, noon, glass);
        add(400, noon, mug);
        add(300, earlyMorning, bottle);
        add(100, earlyMorning);
        // Outside the range.
        add(900, noon.addDays(-7), bottle);
        add(900, noon.addDays(-7), bottle);

        // The range includes both ends. Glass leads with 2 drinks; Mug and Bottle tie at 1, so the
        // larger total of 400 ranks above 300. The log without a preset is tallied under an empty
        // name and icon, and ranks last at 100.
        QCOMPARE(Testing::await(repository().topDrinks(yesterday, today)),
                 (QList<DrinkTally>{{QStringLiteral("Glass"), QStringLiteral("G"), 2, 500},
                                    {QStringLiteral("Mug"), QStringLiteral("M"), 1, 400},
                                    {QStringLiteral("Bottle"), QStringLiteral("B"), 1, 300},
                                    {QString(), QString(), 1, 100}}));
        // A range with no logs gives an empty list.
        QCOMPARE(Testing::await(repository().topDrinks(QStringLiteral("2025-01-01"), QStringLiteral("2025-01-31"))),
                 QList<DrinkTally>());
    }

    void todaysFeedAnnouncesEachRealChangeOnce() {
        saveProfile(makeProfile());
        const HydrationLog morning = add(200, noon.addSecs(-3600));
        // Rebuilding the repository makes the feed start from a store that already holds the
        // morning log.
        m_repository = std::make_unique<HydrationLogRepository>(store(), *m_clock);
        StoreFeed<QList<HydrationLog>>& feed = repository().todayLogs();
        QCOMPARE(feed.value(), QList<HydrationLog>{morning});
        // The spy connects only now, so the feed's first load is not counted.
        QSignalSpy changes(&feed, &StoreFeedSignals::changed);

        const HydrationLog lunch = add(300, noon);
        QCOMPARE(changes.count(), 1);
        // The feed lists the newest first, so lunch comes before the morning log.
        QCOMPARE(feed.value(), (QList<HydrationLog>{lunch, morning}));

        // Saves that leave today's logs as they are: a preset, a log of an earlier day.
        savePreset(makePreset(QStringLiteral("Glass"), DrinkKind::water, 1.0, std::nullopt));
        add(100, earlyMorning);
        // The preset save and the earlier day's add each save, but neither changes today's list,
        // so no signal is sent.
        QCOMPARE(changes.count(), 1);

        Testing::await(repository().softDelete(morning.id));
        settle();
        QCOMPARE(changes.count(), 2);
        QCOMPARE(feed.value(), QList<HydrationLog>{lunch});
        QCOMPARE(repository().todayKey(), today);

        // Past the next day start, today moves with the next save, whatever it saved.
        m_clock->setNow(QDateTime(QDate(2025, 3, 9), QTime(3, 30), Qt::UTC));
        QCOMPARE(repository().todayKey(), QStringLiteral("2025-03-09"));
        // Moving the clock changes todayKey at once but sends nothing by itself; only the next
        // save refetches the feed.
        QCOMPARE(changes.count(), 2);
        savePreset(makePreset(QStringLiteral("Mug"), DrinkKind::tea, 1.0, std::nullopt));
        QCOMPARE(changes.count(), 3);
        QCOMPARE(feed.value(), QList<HydrationLog>());
    }

    // Today's list takes a drink added today without reading the day again; whatever the mix of adds, it is
    // what a read of the store gives: the same order (newest first, the later add first among equal times)
    // and the same fields, down to the time's spec and a zero's sign.
    void todaysFeedIsWhatAReadOfTheStoreGives() {
        saveProfile(makeProfile());
        const DrinkPreset milk = makePreset(QStringLiteral("Milk"), DrinkKind::milk, 1.2, std::nullopt);
        savePreset(milk);
        struct Add {
            double amountMl;
            QDateTime at;
            std::optional<DrinkPreset> preset;
        };
        // Of these eight adds, only the 500 ml at earlyMorning falls on yesterday, which is why
        // seven end up in the feed. The rows also mix equal times, an offset-based time and a
        // negative zero.
        const QList<Add> adds{
            {250, noon, std::nullopt},
            {300, noon, milk},
            {200, noon.addSecs(-3600), std::nullopt},
            {400, noon.addSecs(3600).toOffsetFromUtc(3600), milk},
            {150, noon, std::nullopt},
            {500, earlyMorning, milk},
            {-0.0, noon.addSecs(-1800), milk},
            {100, noon.addSecs(-3600), std::nullopt},
        };
        const StoreFeed<QList<HydrationLog>>& feed = repository().todayLogs();
        for (const Add& drink : adds) {
            add(drink.amountMl, drink.at, drink.preset);
            // After each add, the feed must equal a fresh read of today's logs from the view
            // context.
            const QList<HydrationLog> read = CDHydrationLog::fetch(store().viewContext(), today, false);
            QCOMPARE(feed.value(), read);
            for (qsizetype i = 0; i < read.size(); ++i) {
                const HydrationLog& held = feed.value()[i];
                QCOMPARE(held.timestamp.timeSpec(), read[i].timestamp.timeSpec());
                QCOMPARE(held.createdAt.timeSpec(), read[i].createdAt.timeSpec());
                // QCOMPARE treats -0.0 and 0.0 as equal, so the sign is compared separately.
                for (auto field : {&HydrationLog::amountMl, &HydrationLog::adjustedMl, &HydrationLog::caffeineMg})
                    QCOMPARE(std::signbit(held.*field), std::signbit(read[i].*field));
            }
        }
        QCOMPARE(feed.value().size(), 7);
    }

    // Only what the add wrote goes in: a row another program slipped into the file unannounced shows once a
    // save the list cannot place by itself (here a delete) has it read the day again.
    void aDrinkAddedTodayGoesInWithoutAReadOfTheDay() {
        saveProfile(makeProfile());
        const HydrationLog first = add(250, noon);
        {
            // This second connection writes to the same file outside the controller, so no
            // did-save notification announces the row.
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(store().storePath());
            QVERIFY(other.open());
            QSqlQuery insert(other);
            // The timestamp is stored in milliseconds since the epoch, and the id as uuidText,
            // matching what the store reads back.
            QVERIFY(insert.exec(
                QStringLiteral(
                    "INSERT INTO CDHydrationLog (id, timestamp, amountMl, adjustedMl, caffeineMg, presetSnapshotIcon, "
                    "presetSnapshotName, source, assignedDayKey, createdAt) VALUES ('%1', %2, 100, 100, 0, '', '', "
                    "'manualEntry', '%3', %2)")
                    .arg(JsonFields::uuidText(QUuid::createUuid()))
                    .arg(noon.addSecs(-60).toMSecsSinceEpoch())
                    .arg(today)));
            // The query is finished and the connection closed inside the block, so no handle is
            // left in use when the connection is removed below.
            insert.finish();
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));

        const HydrationLog second = add(300, noon.addSecs(60));
        // The add puts only its own log into the list, so the slipped-in row is still absent.
        QCOMPARE(repository().todayLogs().value(), (QList<HydrationLog>{second, first}));
        Testing::await(repository().softDelete(first.id));
        settle();
        // The delete makes the feed read the day again: first is gone and the slipped-in row
        // appears, leaving 2.
        QCOMPARE(repository().todayLogs().value().size(), 2);
        QCOMPARE(repository().todayLogs().value(), CDHydrationLog::fetch(store().viewContext(), today, false));
    }

    void todaysFeedFollowsTheProfilesDayStart() {
        // 04:30 in Berlin: already today with no profile (day start 4), still yesterday at day start 5.
        m_clock->setNow(QDateTime(QDate(2025, 3, 8), QTime(3, 30), Qt::UTC));
        // The repository is rebuilt after moving the clock, and with no profile stored it uses day
        // start 4.
        m_repository = std::make_unique<HydrationLogRepository>(store(), *m_clock);
        QCOMPARE(repository().todayKey(), today);
        saveProfile(makeProfile(5));
        // Saving a profile with day start 5 moves todayKey back at once.
        QCOMPARE(repository().todayKey(), yesterday);
        const HydrationLog log = add(250, m_clock->now());
        QCOMPARE(log.assignedDayKey, yesterday);
        // The feed now holds yesterday's log, since that is the current logical day.
        QCOMPARE(repository().todayLogs().value(), QList<HydrationLog>{log});
    }

    // As the application has it, following the profile the profile repository publishes: adds and today's list
    // take its day-start hour, a new hour moves today's list at once, a drink on a day already over still
    // reseals it, and with no profile stored an add is still refused.
    void followsThePublishedProfile() {
        // 04:30 in Berlin: today at day start 4, still yesterday at day start 5.
        m_clock->setNow(QDateTime(QDate(2025, 3, 8), QTime(3, 30), Qt::UTC));
        // The profile repository is given the same store and clock, and the log repository takes
        // its day start from the profile it publishes.
        UserProfileRepository profiles(store(), *m_clock);
        repository().followProfile(profiles);
        Testing::await(profiles.load());
        // load finds no profile, so the add is refused even with followProfile set up.
        QCOMPARE(errorOf(repository().addLog(std::nullopt, LogSource::quickAdd, 250)),
                 std::optional(HydrationLogError::profileMissing));

        Testing::await(profiles.save(makeProfile(4)));
        const HydrationLog first = Testing::await(repository().addLog(std::nullopt, LogSource::quickAdd, 250));
        settle();
        QCOMPARE(first.assignedDayKey, today);
        QCOMPARE(repository().todayLogs().value(), QList<HydrationLog>{first});

        // Raising the day start to 5 makes 04:30 in Berlin belong to 7 March. The list now shows
        // that day, which does not yet have the first log.
        Testing::await(profiles.update([](UserProfile& profile) { profile.dayStartHour = 5; }));
        settle();
        QCOMPARE(repository().todayKey(), yesterday);
        QCOMPARE(repository().todayLogs().value(), QList<HydrationLog>());
        const HydrationLog second = Testing::await(repository().addLog(std::nullopt, LogSource::quickAdd, 300));
        settle();
        QCOMPARE(second.assignedDayKey, yesterday);
        QCOMPARE(repository().todayLogs().value(), QList<HydrationLog>{second});

        Testing::LogCapture log;
        // 02:00 in Berlin on 7 March lies before the day start of 5, so the log falls on 6 March,
        // a day already over.
        const HydrationLog earlier = add(400, earlyMorning.addDays(-1));
        QCOMPARE(earlier.assignedDayKey, QStringLiteral("2025-03-06"));
        const auto sealed = summary(QStringLiteral("2025-03-06"));
        QVERIFY(sealed);
        QCOMPARE(sealed->totalMl, 400.0);
        QCOMPARE(sealed->goalMl, automaticGoal);
        QCOMPARE(log.matching(QStringLiteral("Resealed 1 earlier day(s) after an edit")).size(), 1);
        // 7 March is the current day under day start 5, so it has no summary.
        QCOMPARE(summary(yesterday), std::nullopt);
    }

    // Each write, with each of its store operations failing in turn, leaves the store exactly as it was.
    void everyWriteIsAllOrNothing_data() {
        QTest::addColumn<QString>("operation");
        QTest::newRow("add") << "add";
        QTest::newRow("add at an earlier time") << "addEarlier";
        QTest::newRow("update moving days") << "update";
        QTest::newRow("soft delete") << "softDelete";
        QTest::newRow("undo") << "undo";
    }
    void everyWriteIsAllOrNothing() {
        QFETCH(QString, operation);
        saveProfile(makeProfile());
        const DrinkPreset tea = makePreset(QStringLiteral("Tea"), DrinkKind::tea, 1.0, std::nullopt);
        savePreset(tea);
        const HydrationLog earlier = add(500, earlyMorning, tea);
        const HydrationLog recent = add(300, noon, tea);
        // This 6 March summary has no logs behind it, so an add or update there reseals its total
        // from logs alone: 2400 becomes 250.
        saveSummary(DailySummary{QUuid::createUuid(), QStringLiteral("2025-03-06"), 2400, 2000, true, noon});

        std::function<QFuture<void>()> attempt;
        if (operation == QLatin1String("add"))
            attempt = [&] {
                // guardedThen drops the typed result so that every operation fits the
                // QFuture<void> the failure loop expects.
                return guardedThen(repository().addLog(tea, LogSource::quickAdd, 250), [](HydrationLog) {});
            };
        else if (operation == QLatin1String("addEarlier"))
            attempt = [&] {
                return guardedThen(repository().addLog(tea, LogSource::widget, 250, earlyMorning.addDays(-1)),
                                   [](HydrationLog) {});
            };
        else if (operation == QLatin1String("update"))
            attempt = [&] {
                return guardedThen(repository().updateLog(earlier.id, 250, LogDrinkEdit::drink(std::nullopt),
                                                          earlyMorning.addDays(-1)),
                                   [](HydrationLog) {});
            };
        else if (operation == QLatin1String("softDelete"))
            attempt = [&] { return repository().softDelete(earlier.id); };
        else
            attempt = [&] { return guardedThen(repository().undo(recent.id), [](std::optional<HydrationLog>) {}); };

        const QStringList before = Testing::storeDump(store());
        // Each store operation of the write fails in turn until the write succeeds, and the result
        // is the number of failed attempts.
        const int failures = Testing::failEachOperationUntilSuccess(store(), attempt);
        QVERIFY(failures > 0);
        // The final successful attempt must change something, or the failures above would prove
        // nothing.
        QVERIFY(Testing::storeDump(store()) != before);

        if (operation == QLatin1String("addEarlier")) {
            QCOMPARE(summary(QStringLiteral("2025-03-06"))->totalMl, 250.0);
        } else if (operation == QLatin1String("update")) {
            // The update moves earlier's 500 ml from yesterday to 6 March with no drink, so
            // yesterday drops to 0 and 6 March holds only 250.
            QCOMPARE(summary(yesterday)->totalMl, 0.0);
            QCOMPARE(summary(QStringLiteral("2025-03-06"))->totalMl, 250.0);
        } else if (operation == QLatin1String("softDelete")) {
            QCOMPARE(summary(yesterday)->totalMl, 0.0);
        } else if (operation == QLatin1String("undo")) {
            // recent was added at the clock's noon, so undo is within its window and removes the
            // row.
            QCOMPARE(stored(recent.id), std::nullopt);
        }
    }

    // A drink handed over twice (the first process died before it could say it was done) is stored once,
    // also when the stored log was deleted since.
    void addWithAGivenIdStoresItOnce_data() {
        QTest::addColumn<bool>("deletedBetween");
        QTest::newRow("live") << false;
        QTest::newRow("deleted since") << true;
    }
    void addWithAGivenIdStoresItOnce() {
        QFETCH(bool, deletedBetween);
        saveProfile(makeProfile());
        const QUuid id = QUuid::createUuid();
        const HydrationLog first =
            Testing::await(repository().addLog(std::nullopt, LogSource::widget, 250, earlyMorning, id));
        QCOMPARE(first.id, id);
        QCOMPARE(stored(id), first);
        if (deletedBetween)
            Testing::await(repository().softDelete(id));
        const QStringList before = Testing::storeDump(store());

        // The same id with a different amount and time returns the stored log untouched; for a
        // deleted log that includes its deletedAt.
        const HydrationLog again = Testing::await(repository().addLog(std::nullopt, LogSource::widget, 400, noon, id));
        QCOMPARE(again, *stored(id));
        // The dump must be identical, so the repeated add writes nothing, not even a reseal.
        QCOMPARE(Testing::storeDump(store()), before);
    }
};

// NERLO_TEST_MAIN is the test entry point for this class, and the moc include below supplies the
// Qt meta-object code for the Q_OBJECT class.
NERLO_TEST_MAIN(HydrationLogRepositoryTest)
#include "tst_hydrationlogrepository.moc"
