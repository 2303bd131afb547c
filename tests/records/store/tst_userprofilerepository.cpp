/*
 * Exercises UserProfileRepository and GoalCalculatorService against a PersistenceController made
 * fresh in each test, built with true in most tests and over one shared file in a temporary folder
 * in the concurrency test. Each test saves, loads or updates through the repository and blocks on
 * the returned QFuture with Testing::await. It then checks up to three views: the profileChanged
 * emissions caught by a QSignalSpy, the repository's cached currentProfile, and the store itself
 * through a raw row count, a storeDump snapshot or a load from a second repository. Store failures
 * are injected with failOperation or failEachOperationUntilSuccess, and ordering is forced by
 * parking the store worker on a semaphore.
 */
#include "LogCapture.h"
#include "StoreTesting.h"
#include "TestClock.h"
#include "TestMain.h"
#include "app/records/store/GoalCalculatorService.h"
#include "app/records/store/UserProfileRepository.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <pthread.h>
#include <sched.h>

using namespace Nerlo;

namespace {

// One fixed instant serves as the creation and update stamp and as the TestClock start, so
// expected stamps are exact: five minutes on is t0.addSecs(300).
const QDateTime t0(QDate(2025, 3, 8), QTime(9, 0), Qt::UTC);

// 70 kg, 30 years, male, high activity: the automatic goal is 2800 ml.
UserProfile makeProfile() {
    // Each call draws a new id, so two results differ in identity even when every other field
    // matches. The 2800 ml goal traces as 70 × 33 = 2310, × 1.05 for male = 2425.5, × 1.15 for
    // high activity = 2789.325, rounded to the nearest 25 ml step.
    return UserProfile{.id = QUuid::createUuid(),
                       .weightKg = 70,
                       .age = 30,
                       .sex = Sex::male,
                       .activityLevel = ActivityLevel::high,
                       .unitSystem = UnitSystem::ml,
                       .dayStartHour = 4,
                       .goalSource = GoalSource::automatic,
                       .manualGoalMl = 0,
                       .createdAt = t0,
                       .updatedAt = t0};
}

// Counts rows with SQL on the view context, bypassing the repository, so the single-row rule is
// checked against the table itself.
int profileRows(PersistenceController& store) {
    QSqlQuery query = store.viewContext().exec(QStringLiteral("SELECT COUNT(*) FROM CDUserProfile"));
    query.next();
    return query.value(0).toInt();
}

// Returns the first argument of the index-th emission, converted back from QVariant; nullopt here
// means the repository published an empty profile.
std::optional<UserProfile> published(const QSignalSpy& spy, qsizetype index) {
    return spy.at(index).at(0).value<std::optional<UserProfile>>();
}

} // namespace

class UserProfileRepositoryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Covers the full write path: save caches the profile, emits it once, and a later load from
    // another repository reads back the same values.
    void savedProfileLoadsBackFromTheOneRow() {
        Testing::LogCapture log;
        PersistenceController store(true);
        UserProfileRepository repository(store);
        QSignalSpy changes(&repository, &UserProfileRepository::profileChanged);
        const UserProfile first = makeProfile();
        Testing::await(repository.save(first));
        QCOMPARE(repository.currentProfile(), first);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(published(changes, 0), first);

        // A second repository over the same store finds it.
        UserProfileRepository reader(store);
        // A new repository has nothing cached until a load completes; load both returns the
        // profile and caches it.
        QCOMPARE(reader.currentProfile(), std::nullopt);
        QCOMPARE(Testing::await(reader.load()), first);
        QCOMPARE(reader.currentProfile(), first);

        // A profile with another identity still overwrites the one row, identity and creation time included.
        UserProfile second = makeProfile();
        second.weightKg = 82.5;
        second.unitSystem = UnitSystem::oz;
        second.createdAt = t0.addDays(1);
        second.updatedAt = t0.addDays(2);
        // Saving an identical profile twice still emits and writes each time, which is why the
        // count below goes from 1 to 3.
        Testing::await(repository.save(second));
        Testing::await(repository.save(second));
        QCOMPARE(changes.count(), 3);
        QCOMPARE(published(changes, 2), second);
        QCOMPARE(profileRows(store), 1);
        QCOMPARE(Testing::await(reader.load()), second);
        // Only the first save inserts; both saves of the second profile update the same row even
        // though its id differs.
        QCOMPARE(log.matching(QStringLiteral("studio.quendrel.Nerlo.persistence: Inserted user profile row")).size(),
                 1);
        QCOMPARE(log.matching(QStringLiteral("studio.quendrel.Nerlo.persistence: Updated user profile row")).size(), 2);
    }

    // Checks that load publishes on every call, even when nothing changed and even when the store
    // is empty.
    void loadPublishesEveryTimeAndNoneForAnEmptyStore() {
        PersistenceController store(true);
        UserProfileRepository repository(store);
        QSignalSpy changes(&repository, &UserProfileRepository::profileChanged);
        // An empty store is not an error: load resolves to nullopt and still emits that nullopt
        // once.
        QCOMPARE(Testing::await(repository.load()), std::nullopt);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(published(changes, 0), std::nullopt);

        const UserProfile profile = makeProfile();
        Testing::await(repository.save(profile));
        Testing::await(repository.load());
        Testing::await(repository.load());
        // One empty load, one save and two loads make four emissions.
        QCOMPARE(changes.count(), 4);
        QCOMPARE(published(changes, 3), profile);
    }

    void failedLoadYieldsNoneAndKeepsTheProfile() {
        Testing::LogCapture log;
        PersistenceController store(true);
        UserProfileRepository repository(store);
        const UserProfile profile = makeProfile();
        Testing::await(repository.save(profile));
        QSignalSpy changes(&repository, &UserProfileRepository::profileChanged);
        // With the injected failure, load resolves to nullopt instead of throwing, logs the error,
        // and leaves both the cache and the signal untouched.
        store.failOperation(0);
        QCOMPARE(Testing::await(repository.load()), std::nullopt);
        QCOMPARE(repository.currentProfile(), profile);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(log.matching(QStringLiteral("UserProfileRepository error: injected store failure")).size(), 1);
    }

    // A rejected save surfaces as a UserProfileFailure thrown out of await, with the store dump,
    // the cache and the signal count all as they were.
    void invalidProfileWritesAndPublishesNothing() {
        PersistenceController store(true);
        UserProfileRepository repository(store);
        const UserProfile saved = makeProfile();
        Testing::await(repository.save(saved));
        const QStringList before = Testing::storeDump(store);
        QSignalSpy changes(&repository, &UserProfileRepository::profileChanged);

        UserProfile invalid = saved;
        // Hour 7 is refused; hours 3 to 6 are accepted elsewhere in these tests.
        invalid.dayStartHour = 7;
        try {
            Testing::await(repository.save(invalid));
            QFAIL("an hour of 7 was accepted");
        } catch (const UserProfileFailure& failure) {
            QCOMPARE(failure.code(), UserProfileError::invalidDayStartHour);
        }
        QCOMPARE(Testing::storeDump(store), before);
        QCOMPARE(repository.currentProfile(), saved);
        QCOMPARE(changes.count(), 0);
    }

    // Both paths are covered because a first save inserts and a later one updates, as the log
    // lines in the first test show.
    void failedSaveLeavesStoreAndProfileUnchanged_data() {
        QTest::addColumn<bool>("rowExists");
        QTest::newRow("first save") << false;
        QTest::newRow("update") << true;
    }

    void failedSaveLeavesStoreAndProfileUnchanged() {
        QFETCH(bool, rowExists);
        PersistenceController store(true);
        UserProfileRepository repository(store);
        if (rowExists)
            Testing::await(repository.save(makeProfile()));
        const std::optional<UserProfile> before = repository.currentProfile();
        QSignalSpy changes(&repository, &UserProfileRepository::profileChanged);

        UserProfile profile = makeProfile();
        // The manual goal makes this profile differ from makeProfile's, so only the successful try
        // can explain the final cache.
        profile.goalSource = GoalSource::manual;
        profile.manualGoalMl = 3100;
        int publishedEarly = 0;
        // The lambda runs once per try. Before the last try every earlier one failed, so any
        // change in the cache or signal at that point counts as an early publication.
        const int failures = Testing::failEachOperationUntilSuccess<QFuture<void>>(store, [&] {
            // Every try before this one failed: nothing may have been published.
            if (repository.currentProfile() != before || !changes.isEmpty())
                ++publishedEarly;
            return repository.save(profile);
        });
        // At least one failure proves the failing path ran; one row afterwards shows no failed try
        // left a partial or duplicate row in either case.
        QVERIFY(failures >= 1);
        QCOMPARE(publishedEarly, 0);
        // Exactly one emission, from the successful try.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(repository.currentProfile(), profile);
        QCOMPARE(profileRows(store), 1);
    }

    // Each store gets its own controller (its own worker connection), so the two writes really do race
    // for the file; both must succeed and leave a single profile.
    void fieldUpdatesQueuedBehindTheWorkerAreAllStored() {
        PersistenceController store(true);
        Testing::TestClock clock(t0);
        UserProfileRepository repository(store, clock);
        const UserProfile original = makeProfile();
        Testing::await(repository.save(original));
        QSignalSpy changes(&repository, &UserProfileRepository::profileChanged);

        // Hold the worker so all three updates wait behind one another, as quick edits on two pages do.
        QSemaphore gate;
        // Occupies the store worker until the gate is released, so the three updates below queue
        // behind it in call order.
        auto held = store.performBackground([&gate](StoreContext&) {
            gate.acquire();
            return 0;
        });
        // Advanced before the updates, so each one stamps updatedAt as t0 + 300 s.
        clock.advanceMinutes(5);
        // Each lambda must be applied to the profile as stored when its turn comes, not to the one
        // cached at call time; otherwise the last write would drop the weight and unit changes and
        // the final comparison would fail.
        auto weight = repository.update([](UserProfile& p) { p.weightKg = 81.5; });
        auto unit = repository.update([](UserProfile& p) { p.unitSystem = UnitSystem::oz; });
        auto dayStart = repository.update([](UserProfile& p) { p.dayStartHour = 6; });
        gate.release();
        // The held body is awaited first so the released worker runs through before the results
        // are read.
        Testing::await(held);
        Testing::await(weight);
        Testing::await(unit);
        const std::optional<UserProfile> last = Testing::await(dayStart);

        UserProfile expected = original;
        expected.weightKg = 81.5;
        expected.unitSystem = UnitSystem::oz;
        expected.dayStartHour = 6;
        expected.updatedAt = t0.addSecs(300);
        QCOMPARE(last, expected);
        // A separate repository's load confirms the row itself, not just this repository's cache.
        QCOMPARE(Testing::await(UserProfileRepository(store).load()), expected);
        // Published in the order asked, each the whole stored profile at that point.
        QCOMPARE(changes.count(), 3);
        // The first emission already carries the new weight but still the old unit; the second
        // carries the new unit but the old day start.
        QCOMPARE(published(changes, 0)->weightKg, 81.5);
        QCOMPARE(published(changes, 0)->unitSystem, UnitSystem::ml);
        QCOMPARE(published(changes, 1)->unitSystem, UnitSystem::oz);
        QCOMPARE(published(changes, 1)->dayStartHour, 4);
        QCOMPARE(published(changes, 2), expected);
        QCOMPARE(profileRows(store), 1);
    }

    void anUpdateAnsweredAtOnceIsNotTakenBackByAnEarlierOne() {
        // A continuation attached to a future that has already finished runs at once, ahead of an earlier
        // one still queued. Here the later update finishes before it is continued: the repository lives on
        // a thread of its own, on the store worker's core and at idle priority, so each body it hands the
        // worker takes the core from it and is done when it goes on. The earlier update's answer meanwhile
        // waits in the queue behind a held worker.
        QList<std::optional<UserProfile>> publications;
        // Written only on the editor thread and read here after wait() returns, so no locking is
        // needed.
        std::optional<UserProfile> current;
        std::optional<UserProfile> stored;
        std::unique_ptr<QThread> editor(QThread::create([&] {
            // Pins this thread to the core it is on. The pin happens before the store is
            // constructed because on Linux a new thread inherits its creator's affinity mask.
            cpu_set_t core;
            CPU_ZERO(&core);
            CPU_SET(sched_getcpu(), &core);
            pthread_setaffinity_np(pthread_self(), sizeof core, &core);
            PersistenceController store(true); // its worker shares the core
            Testing::TestClock clock(t0);
            UserProfileRepository repository(store, clock);
            Testing::await(repository.save(makeProfile()));
            QObject::connect(&repository, &UserProfileRepository::profileChanged,
                             [&](const std::optional<UserProfile>& profile) { publications.append(profile); });
            // Idle priority is set only after setup, so the first save and the connect run
            // normally. From here on, a runnable worker on this core takes the CPU away from this
            // thread.
            const sched_param idle{};
            pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle);

            QSemaphore gate;
            auto held = store.performBackground([&gate](StoreContext&) {
                gate.acquire();
                return 0;
            });
            auto weight = repository.update([](UserProfile& p) { p.weightKg = 81.5; });
            gate.release();
            // This body queues behind weight's body, so once it finishes the weight write has run
            // on the worker. The loop busy-waits instead of running an event loop, so weight's
            // answer stays unhandled.
            auto passed = store.performBackground([](StoreContext&) { return 0; });
            while (!passed.isFinished())
                QThread::yieldCurrentThread();
            // Issued with the worker idle: its body runs at once and its answer is ready before
            // weight's is processed.
            auto unit = repository.update([](UserProfile& p) { p.unitSystem = UnitSystem::oz; });
            // Awaiting weight now handles its older answer; the checks below require that it does
            // not replace the cache with a profile lacking the oz unit.
            Testing::await(weight);
            Testing::await(unit);
            current = repository.currentProfile();
            stored = Testing::await(UserProfileRepository(store).load());
        }));
        editor->start();
        QVERIFY(editor->wait());

        QVERIFY(stored);
        QCOMPARE(stored->weightKg, 81.5);
        QCOMPARE(stored->unitSystem, UnitSystem::oz);
        QCOMPARE(current, stored);
        QVERIFY(!publications.isEmpty());
        QCOMPARE(publications.last(), stored);
    }

    void fieldUpdateThatChangesNothingWritesNothing() {
        Testing::LogCapture log;
        PersistenceController store(true);
        Testing::TestClock clock(t0);
        UserProfileRepository repository(store, clock);

        // No stored profile: nothing to change, nothing published.
        QSignalSpy changes(&repository, &UserProfileRepository::profileChanged);
        // With no stored profile, update resolves to nullopt, emits nothing and creates no row.
        QCOMPARE(Testing::await(repository.update([](UserProfile& p) { p.age = 40; })), std::nullopt);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(profileRows(store), 0);

        const UserProfile original = makeProfile();
        Testing::await(repository.save(original));
        const QStringList before = Testing::storeDump(store);
        // The clock moves an hour, so a no-op update that still wrote would change updatedAt and
        // the dump; instead the result keeps updatedAt at t0.
        clock.advanceHours(1);
        QCOMPARE(Testing::await(repository.update([](UserProfile& p) { p.age = 30; })), original);
        QCOMPARE(Testing::storeDump(store), before);
    }

    // The error is stored as int because the column is plain int; field indexes changes_ in the
    // test body.
    void invalidFieldUpdateWritesAndPublishesNothing_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("error");
        QTest::newRow("weight 20 kg") << 0 << int(UserProfileError::invalidWeight);
        QTest::newRow("age 12") << 1 << int(UserProfileError::invalidAge);
        QTest::newRow("day start 7") << 2 << int(UserProfileError::invalidDayStartHour);
        // The NaN goal is refused even though makeProfile's goal source is automatic, so the
        // manual goal is checked whatever the source.
        QTest::newRow("manual goal NaN") << 3 << int(UserProfileError::invalidManualGoal);
    }
    void invalidFieldUpdateWritesAndPublishesNothing() {
        QFETCH(int, field);
        QFETCH(int, error);
        Testing::LogCapture log;
        PersistenceController store(true);
        UserProfileRepository repository(store);
        Testing::await(repository.save(makeProfile()));
        const QStringList before = Testing::storeDump(store);
        QSignalSpy changes(&repository, &UserProfileRepository::profileChanged);
        // Order must match the data rows: 0 weight, 1 age, 2 day start, 3 manual goal.
        const UserProfileRepository::FieldChange changes_[] = {
            [](UserProfile& p) { p.weightKg = 20; },
            [](UserProfile& p) { p.age = 12; },
            [](UserProfile& p) { p.dayStartHour = 7; },
            [](UserProfile& p) { p.manualGoalMl = std::nan(""); },
        };
        try {
            Testing::await(repository.update(changes_[field]));
            QFAIL("the update was accepted");
        } catch (const UserProfileFailure& failure) {
            QCOMPARE(int(failure.code()), error);
        }
        QCOMPARE(changes.count(), 0);
        QCOMPARE(Testing::storeDump(store), before);
    }

    // A 20 kg weight stored by an older build, which checked no weight: every other field can still be
    // changed, and the weight itself only to a weight its rule accepts.
    void aStoredValueOutsideTheRulesLocksOnlyItself_data() {
        // The field column indexes fieldChanges, and accepted says whether that change must
        // succeed.
        QTest::addColumn<int>("field");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("age") << 0 << true;
        QTest::newRow("units") << 1 << true;
        QTest::newRow("goal source") << 2 << true;
        QTest::newRow("day start") << 3 << true;
        // 25 kg is still below the weight rule, while 70 kg passes it.
        QTest::newRow("weight still too low") << 4 << false;
        QTest::newRow("weight in range") << 5 << true;
    }
    void aStoredValueOutsideTheRulesLocksOnlyItself() {
        QFETCH(int, field);
        QFETCH(bool, accepted);
        Testing::LogCapture log;
        PersistenceController store(true);
        UserProfileRepository repository(store);
        UserProfile old = makeProfile();
        old.weightKg = 20;
        // The profile is written through the static upsert on the worker, not through save or
        // update, so the 20 kg weight that update refuses lands in the row.
        Testing::await(
            store.performBackground([old](StoreContext& context) { UserProfileRepository::upsert(old, context); }));
        const UserProfileRepository::FieldChange fieldChanges[] = {
            [](UserProfile& p) { p.age = 40; },
            [](UserProfile& p) { p.unitSystem = UnitSystem::oz; },
            [](UserProfile& p) { p.goalSource = GoalSource::manual; },
            [](UserProfile& p) { p.dayStartHour = 5; },
            [](UserProfile& p) { p.weightKg = 25; },
            [](UserProfile& p) { p.weightKg = 70; },
        };
        // The expected result is the same change applied to the stored profile, showing every
        // other field is carried through unchanged.
        UserProfile expected = old;
        fieldChanges[field](expected);
        try {
            const std::optional<UserProfile> stored = Testing::await(repository.update(fieldChanges[field]));
            QVERIFY(accepted);
            QVERIFY(stored);
            // This repository has no TestClock, so the new stamp cannot be predicted and is copied
            // from the result.
            expected.updatedAt = stored->updatedAt;
            QCOMPARE(*stored, expected);
            QCOMPARE(Testing::await(repository.load()), expected);
        } catch (const UserProfileFailure& failure) {
            // If a row meant to pass throws, the failure text is shown.
            QVERIFY2(!accepted, qPrintable(failure.text()));
            QCOMPARE(failure.code(), UserProfileError::invalidWeight);
            // The refused change leaves the row exactly as written, 20 kg included.
            QCOMPARE(Testing::await(repository.load()), old);
        }
    }

    void failedFieldUpdateLeavesTheStore_data() {
        QTest::addColumn<int>("field");
        // One row per entry in fieldChanges below.
        for (int field = 0; field < 7; ++field)
            QTest::newRow(QByteArray::number(field)) << field;
    }
    void failedFieldUpdateLeavesTheStore() {
        QFETCH(int, field);
        Testing::LogCapture log;
        PersistenceController store(true);
        UserProfileRepository repository(store);
        const UserProfile original = makeProfile();
        Testing::await(repository.save(original));
        // Every value differs from makeProfile's (70→64 kg, 30→61, male→female, high→low, ml→oz,
        // automatic→manual, hour 4→3), so each change really writes and publishes.
        const UserProfileRepository::FieldChange fieldChanges[] = {
            [](UserProfile& p) { p.weightKg = 64; },
            [](UserProfile& p) { p.age = 61; },
            [](UserProfile& p) { p.sex = Sex::female; },
            [](UserProfile& p) { p.activityLevel = ActivityLevel::low; },
            [](UserProfile& p) { p.unitSystem = UnitSystem::oz; },
            [](UserProfile& p) { p.goalSource = GoalSource::manual; },
            [](UserProfile& p) { p.dayStartHour = 3; },
        };
        QSignalSpy changes(&repository, &UserProfileRepository::profileChanged);
        int publishedEarly = 0;
        const int failures = Testing::failEachOperationUntilSuccess<QFuture<std::optional<UserProfile>>>(store, [&] {
            // Sums the emissions seen before each try; a successful end with a nonzero total means
            // a failed try had published.
            publishedEarly += int(changes.count());
            return repository.update(fieldChanges[field]);
        });
        QVERIFY(failures >= 1);
        QCOMPARE(publishedEarly, 0);
        QCOMPARE(changes.count(), 1);
        // The only emission is the changed profile, not a repeat of the original.
        QVERIFY(published(changes, 0) != original);
    }

    void concurrentSavesLeaveOneRow() {
        // Ten rounds give the two saves several chances to interleave differently.
        for (int round = 0; round < 10; ++round) {
            QTemporaryDir folder;
            const QString path = folder.filePath(QStringLiteral("Nerlo.sqlite"));
            // Two controllers on one file path, so the writes go through separate connections.
            PersistenceController first(path);
            PersistenceController second(path);
            UserProfileRepository one(first);
            UserProfileRepository other(second);
            UserProfile a = makeProfile();
            UserProfile b = makeProfile();
            b.weightKg = 60;
            QFuture<void> savingA = one.save(a);
            QFuture<void> savingB = other.save(b);
            Testing::await(savingA);
            Testing::await(savingB);
            QCOMPARE(profileRows(first), 1);
            const std::optional<UserProfile> stored = Testing::await(one.load());
            // Whichever save lands last wins; either is acceptable, as long as only one row
            // remains.
            QVERIFY(stored == a || stored == b);
        }
    }

    void goalFollowsTheProfileAndAnnouncesOnlyChanges() {
        PersistenceController store(true);
        UserProfileRepository repository(store);
        GoalCalculatorService calculator(repository);
        QSignalSpy goals(&calculator, &GoalCalculatorService::goalChanged);
        // With no profile loaded, the goal starts at 0.
        QCOMPARE(calculator.goal(), 0.0);

        // Loading an empty store publishes nullopt, but the goal stays 0, so goalChanged is not
        // emitted.
        Testing::await(repository.load());
        QCOMPARE(goals.count(), 0);

        UserProfile profile = makeProfile();
        Testing::await(repository.save(profile));
        QCOMPARE(calculator.goal(), 2800.0);
        QCOMPARE(goals.count(), 1);
        QCOMPARE(goals.at(0).at(0).toDouble(), 2800.0);

        // The same profile again, a reload, and a change that leaves the goal where it was: nothing new.
        Testing::await(repository.save(profile));
        Testing::await(repository.load());
        profile.unitSystem = UnitSystem::oz;
        profile.updatedAt = t0.addSecs(60);
        Testing::await(repository.save(profile));
        QCOMPARE(goals.count(), 1);

        // A manual goal of 1234 replaces the computed one unrounded and is announced as the second
        // change.
        profile.goalSource = GoalSource::manual;
        profile.manualGoalMl = 1234;
        Testing::await(repository.save(profile));
        QCOMPARE(goals.count(), 2);
        QCOMPARE(goals.at(1).at(0).toDouble(), 1234.0);

        // A calculator made after the first load starts from the current profile's goal.
        GoalCalculatorService later(repository);
        // A calculator built now reads the repository's cached profile at once, without waiting
        // for a new emission.
        QCOMPARE(later.goal(), 1234.0);
    }

    // The rows fit 33 ml per kg, scaled by 1.05 under 18 or for male, by 0.95 over 55 or for low
    // activity, and by 1.15 for high activity. The effective goal then rounds to the nearest 25
    // ml: 60 × 33 = 1980, which is nearer to 1975 than to 2000.
    void goalOfAProfile_data() {
        QTest::addColumn<double>("weight");
        QTest::addColumn<int>("age");
        QTest::addColumn<Sex>("sex");
        QTest::addColumn<ActivityLevel>("activity");
        QTest::addColumn<double>("manualGoal"); // 0: automatic
        QTest::addColumn<double>("recommended");
        QTest::addColumn<double>("effective");

        const Sex female = Sex::female;
        const ActivityLevel moderate = ActivityLevel::moderate;
        // Ages 18 and 55 are unscaled; 17 gives 1980 × 1.05 = 2079 → 2075, and 56 gives 1980 ×
        // 0.95 = 1881 → 1875.
        QTest::newRow("age 17") << 60.0 << 17 << female << moderate << 0.0 << 2079.0 << 2075.0;
        QTest::newRow("age 18") << 60.0 << 18 << female << moderate << 0.0 << 1980.0 << 1975.0;
        QTest::newRow("age 55") << 60.0 << 55 << female << moderate << 0.0 << 1980.0 << 1975.0;
        QTest::newRow("age 56") << 60.0 << 56 << female << moderate << 0.0 << 1881.0 << 1875.0;
        QTest::newRow("male") << 60.0 << 30 << Sex::male << moderate << 0.0 << 2079.0 << 2075.0;
        QTest::newRow("low activity") << 60.0 << 30 << female << ActivityLevel::low << 0.0 << 1881.0 << 1875.0;
        QTest::newRow("high activity") << 60.0 << 30 << female << ActivityLevel::high << 0.0 << 2277.0 << 2275.0;
        // 62.5 × 33 = 2062.5 is exactly halfway between 2050 and 2075, and it rounds up.
        QTest::newRow("12.5 ml above a step rounds up") << 62.5 << 30 << female << moderate << 0.0 << 2062.5 << 2075.0;
        QTest::newRow("70 kg, 30, male, high")
            << 70.0 << 30 << Sex::male << ActivityLevel::high << 0.0 << 2789.325 << 2800.0;
        // The recommendation is still computed (70 × 33 = 2310), but the effective goal is the
        // manual 1234, unrounded.
        QTest::newRow("manual goal is not rounded") << 70.0 << 30 << female << moderate << 1234.0 << 2310.0 << 1234.0;
    }

    void goalOfAProfile() {
        QFETCH(double, weight);
        QFETCH(int, age);
        QFETCH(Sex, sex);
        QFETCH(ActivityLevel, activity);
        QFETCH(double, manualGoal);
        QFETCH(double, recommended);
        QFETCH(double, effective);
        UserProfile profile = makeProfile();
        profile.weightKg = weight;
        profile.age = age;
        profile.sex = sex;
        profile.activityLevel = activity;
        // The goal source is derived from the manual column, so 0 selects the automatic goal.
        profile.goalSource = manualGoal > 0 ? GoalSource::manual : GoalSource::automatic;
        profile.manualGoalMl = manualGoal;
        QCOMPARE(GoalCalculatorService::recommendedGoal(profile), recommended);
        // Exact: the rounding, not a tolerance, decides.
        QVERIFY2(GoalCalculatorService::effectiveGoal(profile) == effective,
                 qPrintable(QString::number(GoalCalculatorService::effectiveGoal(profile))));
        // Without a profile the effective goal is 0, matching the calculator's starting value.
        QCOMPARE(GoalCalculatorService::effectiveGoal(std::nullopt), 0.0);
    }
};

NERLO_TEST_MAIN(UserProfileRepositoryTest)
#include "tst_userprofilerepository.moc"
