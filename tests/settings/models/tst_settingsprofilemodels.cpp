/*
 * Tests how the two settings view models edit one stored user profile through the real repository
 * and goal calculator over an in-memory store. Fixture saves a profile and builds both models over
 * the same repository. Each test drives setters, then lets the store run its queued work with
 * Testing::settle. It then compares each model's profile, goal previews and save outcome with what
 * the store holds. Failure paths hold the store or make it fail a chosen operation, and capture
 * the log to see the refusal.
 */
#include "LogCapture.h"
#include "SettingsModelTesting.h"
#include "StoreTesting.h"
#include "TestClock.h"
#include "TestMain.h"
#include "app/records/store/GoalCalculatorService.h"
#include "app/settings/models/SettingsGoalUnitsViewModel.h"
#include "app/settings/models/SettingsProfileViewModel.h"
#include "platform/core/LocalizedBundle.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <cmath>
#include <limits>

using namespace Nerlo;

namespace {

// Shared by makeProfile and the test clock, so an updatedAt still equal to t0 shows that no write
// happened.
const QDateTime t0(QDate(2025, 3, 8), QTime(9, 0), Qt::UTC);

// 70 kg, 30 years, female, moderate: the automatic goal is 2310 ml, shown as 2300.
UserProfile makeProfile() {
    // manualGoalMl of 0 is what manualSourceStartsFromADefaultGoal relies on to see 2000 filled in
    // when the source turns manual.
    return UserProfile{.id = QUuid::createUuid(),
                       .weightKg = 70,
                       .age = 30,
                       .sex = Sex::female,
                       .activityLevel = ActivityLevel::moderate,
                       .unitSystem = UnitSystem::ml,
                       .dayStartHour = 4,
                       .goalSource = GoalSource::automatic,
                       .manualGoalMl = 0,
                       .createdAt = t0,
                       .updatedAt = t0};
}

// The expected validation text, looked up with the same localizedString call the tests compare the
// model against.
QString rangeWarning() {
    return localizedString(QStringLiteral("settings.goal.manual_range_warning"));
}

// The real repositories over an in-memory store, a stored profile, and both models filled from it.
struct Fixture {
    // Passing std::nullopt skips the save, so both models start with no profile.
    explicit Fixture(std::optional<UserProfile> stored = makeProfile()) {
        if (stored)
            Testing::await(repository.save(*stored));
        // The models are built only after the save, and settle runs the store's pending work so
        // each holds the profile before the test starts.
        profileModel = std::make_unique<SettingsProfileViewModel>(repository, goals);
        goalModel = std::make_unique<SettingsGoalUnitsViewModel>(repository, goals);
        Testing::settle(store);
    }

    // Reads back through a separate repository without the clock, so the result comes from the
    // store rather than from either model's copy.
    std::optional<UserProfile> stored() { return Testing::await(UserProfileRepository(store).load()); }

    // Members are constructed in declaration order, so the store and clock exist before the
    // repository that takes them, and the repository exists before the calculator.
    PersistenceController store{true};
    Testing::TestClock clock{t0};
    UserProfileRepository repository{store, clock};
    GoalCalculatorService goals{repository};
    // Held by pointer so the constructor can create the models after the stored profile is saved.
    std::unique_ptr<SettingsProfileViewModel> profileModel;
    std::unique_ptr<SettingsGoalUnitsViewModel> goalModel;
};

} // namespace

class SettingsProfileModelsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void modelsFollowTheStoredProfile() {
        Fixture f;
        QCOMPARE(f.profileModel->profile(), f.stored());
        QCOMPARE(f.profileModel->previewGoalMl(), 2300.0);
        QCOMPARE(f.goalModel->autoGoalPreviewMl(), 2300.0);

        // A load that republishes the same profile announces nothing.
        QSignalSpy shown(f.profileModel.get(), &ProfileEditingModel::profileChanged);
        // Loading the unchanged profile again must not emit profileChanged.
        Testing::await(f.repository.load());
        QCOMPARE(shown.count(), 0);
    }

    // With no stored profile, setters write nothing, but manual goal validation still runs: 450
    // warns and 2500 clears the warning.
    void withoutAProfileSettersChangeNothing() {
        Fixture f(std::nullopt);
        QCOMPARE(f.profileModel->profile(), std::nullopt);
        QCOMPARE(f.profileModel->previewGoalMl(), 0.0);
        f.profileModel->setWeight(80);
        f.goalModel->setUnitSystem(UnitSystem::oz);
        f.goalModel->setManualGoal(450);
        QCOMPARE(f.goalModel->validationMessage(), rangeWarning());
        f.goalModel->setManualGoal(2500);
        QCOMPARE(f.goalModel->validationMessage(), QString());
        Testing::settle(f.store);
        QCOMPARE(f.stored(), std::nullopt);
        QCOMPARE(f.profileModel->profile(), std::nullopt);
        QCOMPARE(f.profileModel->saveOutcome(), std::nullopt);
    }

    void anEqualValueWritesNothing() {
        Fixture f;
        const QStringList before = Testing::storeDump(f.store);
        // Advancing the clock means any write would carry a new updatedAt, so an unchanged dump
        // and an updatedAt of t0 prove that no write was made.
        f.clock.advanceHours(1);
        f.profileModel->setWeight(70);
        f.profileModel->setSex(Sex::female);
        f.goalModel->setGoalSource(GoalSource::automatic);
        Testing::settle(f.store);
        QCOMPARE(Testing::storeDump(f.store), before);
        QCOMPARE(f.profileModel->profile()->updatedAt, t0);
        QCOMPARE(f.profileModel->saveOutcome(), std::nullopt);
    }

    void eachSetterStoresItsFieldAndReportsTheGoal() {
        Fixture f;
        QSignalSpy outcomes(f.profileModel.get(), &SettingsProfileViewModel::saveOutcomeChanged);
        f.clock.advanceMinutes(1);
        // 80 kg × 33 = 2640 ml, and 2640 / 25 = 105.6 rounds to 106, giving a preview of 2650.
        f.profileModel->setWeight(80);
        // Shown at once, before the store has it.
        QCOMPARE(f.profileModel->profile()->weightKg, 80.0);
        QCOMPARE(f.profileModel->profile()->updatedAt, t0.addSecs(60));
        QCOMPARE(f.profileModel->previewGoalMl(), 2650.0); // 2640 ml
        Testing::settle(f.store);
        // The outcome arrives only after the store has run the save.
        QCOMPARE(f.profileModel->saveOutcome(), (ProfileSaveOutcome{2650, UnitSystem::ml}));

        // Several edits queue before one settle, and all of them land. updatedAt stays t0 plus 60
        // seconds because the clock did not move.
        f.profileModel->setAge(60);
        f.profileModel->setSex(Sex::male);
        f.profileModel->setActivityLevel(ActivityLevel::high);
        f.goalModel->setUnitSystem(UnitSystem::oz);
        Testing::settle(f.store);
        const UserProfile stored = *f.stored();
        QCOMPARE(stored.weightKg, 80.0);
        QCOMPARE(stored.age, 60);
        QCOMPARE(stored.sex, Sex::male);
        QCOMPARE(stored.activityLevel, ActivityLevel::high);
        QCOMPARE(stored.unitSystem, UnitSystem::oz);
        QCOMPARE(stored.updatedAt, t0.addSecs(60));
        QCOMPARE(f.profileModel->profile(), stored);
        QCOMPARE(f.goalModel->profile(), stored);
        // 80 × 33 × 0.95 × 1.05 × 1.15 = 3027.4 ml, shown as 3025; the unit change made no outcome.
        QCOMPARE(f.profileModel->saveOutcome(), (ProfileSaveOutcome{3025, UnitSystem::ml}));

        f.profileModel->clearSaveOutcome();
        QCOMPARE(f.profileModel->saveOutcome(), std::nullopt);
        // At least three saveOutcomeChanged emissions: the first outcome, the later outcome and
        // the clear.
        QVERIFY(outcomes.count() >= 3);
    }

    // Previews round to steps of 25 ml. For example, 70 × 33 = 2310, and 2310 / 25 = 92.4 rounds
    // to 92, giving 2300. Likewise 62.5 × 33 = 2062.5 gives 82.5 steps, and a half step rounds up
    // to 83, giving 2075.
    void previewRoundsToSteps_data() {
        QTest::addColumn<double>("weightKg");
        QTest::addColumn<double>("preview");
        QTest::newRow("2310 ml") << 70.0 << 2300.0;
        QTest::newRow("2062.5 ml, a half step up") << 62.5 << 2075.0;
        QTest::newRow("2329.8 ml") << 70.6 << 2325.0;
    }
    void previewRoundsToSteps() {
        QFETCH(double, weightKg);
        QFETCH(double, preview);
        UserProfile profile = makeProfile();
        profile.weightKg = weightKg;
        Fixture f(profile);
        QCOMPARE(f.profileModel->previewGoalMl(), preview);
        QCOMPARE(f.goalModel->autoGoalPreviewMl(), preview);
    }

    // Manual goals are clamped to the range 500 to 6000 ml. Infinities clamp to the nearer bound
    // and warn. NaN warns but leaves the stored 3000 alone.
    void manualGoalIsClamped_data() {
        QTest::addColumn<double>("entered");
        QTest::addColumn<double>("stored");
        QTest::addColumn<bool>("warning");
        QTest::newRow("450") << 450.0 << 500.0 << true;
        QTest::newRow("6500") << 6500.0 << 6000.0 << true;
        QTest::newRow("2500") << 2500.0 << 2500.0 << false;
        QTest::newRow("500") << 500.0 << 500.0 << false;
        QTest::newRow("6000") << 6000.0 << 6000.0 << false;
        QTest::newRow("+inf") << std::numeric_limits<double>::infinity() << 6000.0 << true;
        QTest::newRow("-inf") << -std::numeric_limits<double>::infinity() << 500.0 << true;
        QTest::newRow("NaN stores nothing") << std::nan("") << 3000.0 << true;
    }
    void manualGoalIsClamped() {
        QFETCH(double, entered);
        QFETCH(double, stored);
        QFETCH(bool, warning);
        UserProfile profile = makeProfile();
        profile.goalSource = GoalSource::manual;
        profile.manualGoalMl = 3000;
        Fixture f(profile);
        f.goalModel->setManualGoal(450); // a warning that the next entry sets again or clears
        Testing::settle(f.store);
        // This moves the stored goal back from the clamped 500 to 3000 and clears the warning, so
        // each row's entry starts from the profile's own 3000.
        f.goalModel->setManualGoal(3000);
        Testing::settle(f.store);
        f.goalModel->setManualGoal(entered);
        QCOMPARE(f.goalModel->validationMessage(), warning ? rangeWarning() : QString());
        // While the source is manual, this preview shows the manual goal.
        QCOMPARE(f.goalModel->autoGoalPreviewMl(), stored);
        Testing::settle(f.store);
        QCOMPARE(f.stored()->manualGoalMl, stored);
        QCOMPARE(f.goalModel->profile()->manualGoalMl, stored);
    }

    void manualSourceStartsFromADefaultGoal() {
        Fixture f; // a stored manual goal of 0
        f.goalModel->setGoalSource(GoalSource::manual);
        // A stored manual goal of 0 is replaced with 2000 when the source turns manual, and the
        // profile model's preview follows it.
        QCOMPARE(f.goalModel->autoGoalPreviewMl(), 2000.0);
        Testing::settle(f.store);
        QCOMPARE(f.stored()->manualGoalMl, 2000.0);
        QCOMPARE(f.profileModel->previewGoalMl(), 2000.0);

        // A manual goal entered while automatic is kept, and previewed only once manual.
        f.goalModel->setGoalSource(GoalSource::automatic);
        f.goalModel->setManualGoal(3500);
        Testing::settle(f.store);
        QCOMPARE(f.goalModel->autoGoalPreviewMl(), 2300.0);
        QCOMPARE(f.stored()->manualGoalMl, 3500.0);
        f.goalModel->setGoalSource(GoalSource::manual);
        Testing::settle(f.store);
        QCOMPARE(f.stored()->manualGoalMl, 3500.0);
        QCOMPARE(f.goalModel->autoGoalPreviewMl(), 3500.0);
    }

    // Shown at once, then taken back with the reason once the store refuses it; the next stored edit
    // clears the reason.
    void refusedWeightIsTakenBackWithTheReason() {
        // LogCapture is created before the fixture so it records the refusal logged by the save.
        Testing::LogCapture log;
        Fixture f;
        const QStringList before = Testing::storeDump(f.store);
        QSignalSpy errors(f.profileModel.get(), &ProfileEditingModel::saveErrorChanged);
        {
            // While the hold lasts, the store runs nothing, so the optimistic 20 kg is visible.
            // When the hold ends, the store refuses the save and the model reverts.
            Testing::StoreHold hold(f.store);
            f.profileModel->setWeight(20);
            QCOMPARE(f.profileModel->profile()->weightKg, 20.0);
        }
        Testing::settle(f.store);
        QCOMPARE(log.matching(QStringLiteral("persistence: ProfileSection save failed: ")).size(), 1);
        QCOMPARE(f.profileModel->saveOutcome(), std::nullopt);
        QCOMPARE(Testing::storeDump(f.store), before);
        QCOMPARE(f.profileModel->profile(), f.stored());
        QCOMPARE(f.profileModel->previewGoalMl(), 2300.0);
        // The reason names the refused field. errors shows that saveErrorChanged fired once, for
        // the refusal.
        QCOMPARE(f.profileModel->saveError(), localizedString(QStringLiteral("settings.profile.error.weight")));
        QCOMPARE(errors.count(), 1);

        // The next edit that the store accepts clears the reason.
        f.profileModel->setAge(31);
        Testing::settle(f.store);
        QCOMPARE(f.profileModel->saveError(), QString());
        QCOMPARE(f.stored()->age, 31);
    }

    void editsQueuedBehindTheStoreAreAllKept() {
        Fixture f;
        QSemaphore gate;
        // This background job blocks on the semaphore, so every later edit and update queues
        // behind it until gate.release().
        auto held = f.store.performBackground([&gate](StoreContext&) {
            gate.acquire();
            return 0;
        });
        f.profileModel->setWeight(75);
        f.goalModel->setUnitSystem(UnitSystem::oz);
        // The General page's day start goes through the same field update.
        auto dayStart = f.repository.update([](UserProfile& profile) { profile.dayStartHour = 6; });
        f.profileModel->setWeight(76.5);
        gate.release();
        Testing::await(held);
        Testing::await(dayStart);
        Testing::settle(f.store);

        const UserProfile stored = *f.stored();
        QCOMPARE(stored.weightKg, 76.5);
        QCOMPARE(stored.unitSystem, UnitSystem::oz);
        QCOMPARE(stored.dayStartHour, 6);
        QCOMPARE(f.profileModel->profile(), stored);
        QCOMPARE(f.goalModel->profile(), stored);
        // Only the later weight edit reports: 76.5 × 33 = 2524.5 ml, shown as 2525.
        QCOMPARE(f.profileModel->saveOutcome(), (ProfileSaveOutcome{2525, UnitSystem::oz}));
    }

    void failedSaveIsLoggedAndLeavesTheStore_data() {
        QTest::addColumn<int>("setter");
        QTest::addColumn<QString>("section");
        // Setters 0 to 3 are on the profile model and log as ProfileSection; setters 4 to 6 are on
        // the goal model and log as GoalUnitsSection.
        const char* names[] = {"weight", "age", "sex", "activity", "unit", "goal source", "manual goal"};
        for (int setter = 0; setter < 7; ++setter)
            QTest::newRow(names[setter]) << setter
                                         << QString::fromLatin1(setter < 4 ? "ProfileSection" : "GoalUnitsSection");
    }
    void failedSaveIsLoggedAndLeavesTheStore() {
        QFETCH(int, setter);
        QFETCH(QString, section);
        Testing::LogCapture log;
        Fixture f;
        const QString line = QStringLiteral("persistence: %1 save failed: ").arg(section);
        // Each edit sets a value not stored yet, so every try writes; the store fails its i-th operation.
        int failures = 0;
        // The loop makes the store fail its 0th, 1st, 2nd and later operations in turn. It stops
        // at the first try that logs no failure, meaning the edit needed fewer operations than the
        // index.
        for (int i = 0; i < 50; ++i) {
            const QStringList before = Testing::storeDump(f.store);
            log.clear();
            f.store.failOperation(i);
            switch (setter) {
            case 0:
                // Weight, age and manual goal grow with i. The fixed values for sex, activity,
                // unit and source still count as changes because each refused edit is reverted.
                f.profileModel->setWeight(71 + i);
                break;
            case 1:
                f.profileModel->setAge(31 + i);
                break;
            case 2:
                f.profileModel->setSex(Sex::male);
                break;
            case 3:
                f.profileModel->setActivityLevel(ActivityLevel::high);
                break;
            case 4:
                f.goalModel->setUnitSystem(UnitSystem::oz);
                break;
            case 5:
                f.goalModel->setGoalSource(GoalSource::manual);
                break;
            case 6:
                f.goalModel->setManualGoal(1000 + i);
                break;
            }
            Testing::settle(f.store);
            // The failure is disarmed before the checks below read the store, so only the edit's
            // own operations can fail.
            f.store.failOperation(-1);
            if (log.matching(line).isEmpty())
                break;
            ++failures;
            QCOMPARE(Testing::storeDump(f.store), before);
            if (setter < 4)
                QCOMPARE(f.profileModel->saveOutcome(), std::nullopt);
            // The refused edit is taken back, with the reason, so the next try is a real change again.
            ProfileEditingModel& editing = setter < 4 ? static_cast<ProfileEditingModel&>(*f.profileModel)
                                                      : static_cast<ProfileEditingModel&>(*f.goalModel);
            QCOMPARE(editing.profile(), f.stored());
            QCOMPARE(editing.saveError(), localizedString(QStringLiteral("settings.profile.error.not_saved")));
        }
        // Every save takes at least two operations that can fail, so at least two tries must have
        // been refused.
        QVERIFY(failures >= 2);
        QVERIFY(f.stored() != makeProfile());
    }
};

NERLO_TEST_MAIN(SettingsProfileModelsTest)
#include "tst_settingsprofilemodels.moc"
