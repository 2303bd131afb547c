/*
 * Qt Test cases for the onboarding view model. Each case builds a fresh OnboardingFixture that
 * owns the model together with a fake login item, notification probe, store, settings, profile
 * repository and timers. Cases drive the model through its steps with setDraft, setCurrentStep and
 * next, then check canAdvance, signals and what reached the store. Asynchronous calls return
 * QFuture: cases flush queued work with deliverQueued, move the fake timers, or await the future.
 * StoreHold pauses the store so that a commit can overlap a second commit or outlive its model.
 */
#include "LogCapture.h"
#include "TestMain.h"
#include "platform/core/LocalizedBundle.h"
#include "tests/onboarding/OnboardingFixture.h"

#include <QGuiApplication>
#include <QSignalSpy>

using namespace Nerlo;
using namespace std::chrono_literals;
using QuendrelKit::UNAuthorizationStatus;
using Testing::deliverQueued;

// Needed so that addColumn and QFETCH can carry UNAuthorizationStatus values in data-driven rows.
Q_DECLARE_METATYPE(QuendrelKit::UNAuthorizationStatus)

namespace {

// commitStoresEverythingBeforeHandingOver expects both timestamps of the saved profile to equal
// this instant.
const QDateTime t0(QDate(2025, 3, 8), QTime(9, 0), Qt::UTC);
using Fixture = Testing::OnboardingFixture;

} // namespace

class OnboardingViewModelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Steps 1, 2, 4 and 5 allow advancing whatever the draft holds. Step 3 allows it only when
    // weight is within 30–250 kg and age within 13–120, both bounds inclusive. A NaN weight fails
    // every comparison, so it is refused.
    void canAdvance_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<double>("weightKg");
        QTest::addColumn<int>("age");
        QTest::addColumn<bool>("expected");
        QTest::newRow("welcome") << 1 << 0.0 << 30 << true;
        QTest::newRow("preferences") << 2 << 0.0 << 30 << true;
        QTest::newRow("permission, whatever the draft") << 4 << 0.0 << 5 << true;
        QTest::newRow("reminder mode, idle") << 5 << 0.0 << 30 << true;
        QTest::newRow("weight 0") << 3 << 0.0 << 30 << false;
        QTest::newRow("weight 29.9") << 3 << 29.9 << 30 << false;
        QTest::newRow("weight 30") << 3 << 30.0 << 30 << true;
        QTest::newRow("weight 250") << 3 << 250.0 << 30 << true;
        QTest::newRow("weight 250.1") << 3 << 250.1 << 30 << false;
        QTest::newRow("weight not a number") << 3 << qQNaN() << 30 << false;
        QTest::newRow("age 12") << 3 << 70.0 << 12 << false;
        QTest::newRow("age 13") << 3 << 70.0 << 13 << true;
        QTest::newRow("age 120") << 3 << 70.0 << 120 << true;
        QTest::newRow("age 121") << 3 << 70.0 << 121 << false;
    }
    // The draft is set before the step, so canAdvance is judged on the row's values at that step.
    void canAdvance() {
        QFETCH(int, step);
        QFETCH(double, weightKg);
        QFETCH(int, age);
        QFETCH(bool, expected);
        Fixture f;
        OnboardingDraft draft;
        draft.weightKg = weightKg;
        draft.age = age;
        f.model->setDraft(draft);
        f.model->setCurrentStep(step);
        QCOMPARE(f.model->canAdvance(), expected);
    }

    // The model starts at step 1, so four of the six next() calls move it to 5. The last two
    // change nothing, which is why the spy counts 4.
    void nextWalksToTheLastStepAndStops() {
        Fixture f;
        QSignalSpy steps(f.model.get(), &OnboardingViewModel::currentStepChanged);
        for (int i = 0; i < 6; ++i)
            f.model->next();
        QCOMPARE(f.model->currentStep(), 5);
        QCOMPARE(steps.count(), 4);
        // Nothing was committed on the way: next() at 5 does nothing.
        f.settle();
        // Reaching step 5 by next() alone must not commit: no hand-over and no stored profile.
        QCOMPARE(f.finishes, 0);
        QCOMPARE(f.storedProfile(), std::nullopt);
        // Step 0 is out of range and is clamped to the first step, 1.
        f.model->setCurrentStep(0);
        QCOMPARE(f.model->currentStep(), 1);
    }

    // pending is the launch-at-login choice; registrations is the expected count of set calls on
    // the login item when leaving step 2.
    void leavingPreferencesAppliesTheLaunchChoice_data() {
        QTest::addColumn<bool>("pending");
        QTest::addColumn<bool>("registeredBefore");
        QTest::addColumn<bool>("failing");
        QTest::addColumn<int>("registrations");
        QTest::addColumn<bool>("registeredAfter");
        QTest::newRow("off leaves none") << false << false << false << 0 << false;
        QTest::newRow("off keeps an existing item") << false << true << false << 0 << true;
        QTest::newRow("on, already registered") << true << true << false << 0 << true;
        QTest::newRow("on registers") << true << false << false << 1 << true;
        QTest::newRow("on, failing") << true << false << true << 1 << false;
    }
    void leavingPreferencesAppliesTheLaunchChoice() {
        QFETCH(bool, pending);
        QFETCH(bool, registeredBefore);
        QFETCH(bool, failing);
        QFETCH(int, registrations);
        QFETCH(bool, registeredAfter);
        Fixture f;
        f.loginItem.registered = registeredBefore;
        f.loginItem.failing = failing;
        Testing::LogCapture log;
        // Step 1 to 2: the launch choice is not applied yet.
        f.model->next();
        QCOMPARE(f.loginItem.setCalls, 0); // only leaving step 2 applies it
        // The choice is set on step 2, so the next next() (2 to 3) applies it.
        f.model->setPendingLaunchAtLogin(pending);
        f.model->next();
        QCOMPARE(f.model->currentStep(), 3);
        QCOMPARE(f.loginItem.setCalls, registrations);
        QCOMPARE(f.loginItem.registered, registeredAfter);
        // A failed registration is logged once, with the reason the fake login item gives.
        QCOMPARE(log.matching(QStringLiteral("Onboarding login item registration failed: no autostart folder")).size(),
                 failing ? 1 : 0);
        // Back and forth applies it again; once registered, nothing more is asked.
        f.model->setCurrentStep(2);
        f.model->next();
        // Only a failed registration is tried again on the second pass. A successful one, or an
        // "off" choice, adds no call.
        QCOMPARE(f.loginItem.setCalls, registrations + (failing ? 1 : 0));
    }

    void allowAsksOnlyWhileUndetermined_data() {
        QTest::addColumn<UNAuthorizationStatus>("status");
        QTest::newRow("denied") << UNAuthorizationStatus::denied;
        QTest::newRow("authorized") << UNAuthorizationStatus::authorized;
    }
    // The fixture starts undetermined, but the probe now reports a settled status. The request
    // re-reads it, asks the user nothing, still counts as requested and adopts the new status.
    void allowAsksOnlyWhileUndetermined() {
        QFETCH(UNAuthorizationStatus, status);
        Fixture f(UNAuthorizationStatus::notDetermined);
        // Changed in the system since the centre last looked: the re-read finds it.
        f.probe->status = status;
        Testing::await(f.model->requestNotificationPermission());
        QVERIFY(f.probe->requests.empty());
        QVERIFY(f.model->hasRequestedNotification());
        QVERIFY(!f.model->isRequestingNotification());
        QCOMPARE(f.model->notificationStatus(), status);
    }

    void allowWhileUndeterminedAsksOnce() {
        Fixture f;
        // The second call arrives while the first is in flight, so it returns an already finished
        // future instead of asking twice.
        QFuture<void> first = f.model->requestNotificationPermission();
        QFuture<void> second = f.model->requestNotificationPermission();
        QVERIFY(second.isFinished());
        // The system request is only sent once queued work is delivered.
        deliverQueued();
        QCOMPARE(f.probe->requests.size(), size_t(1));
        QVERIFY(f.model->isRequestingNotification());
        QVERIFY(!first.isFinished());
        // Only the user's answer finishes the first future, and it turns the status to authorized.
        f.probe->answer(true);
        Testing::await(first);
        QVERIFY(!f.model->isRequestingNotification());
        QCOMPARE(f.model->notificationStatus(), UNAuthorizationStatus::authorized);
    }

    // The wait is capped at 2000 ms. At 1999 ms the request is still running; one more millisecond
    // ends it. The status stays notDetermined, yet the request counts as made.
    void anUnansweredRequestEndsAfterTwoSeconds() {
        Fixture f;
        QFuture<void> request = f.model->requestNotificationPermission();
        deliverQueued();
        QCOMPARE(f.probe->requests.size(), size_t(1));
        f.timers.advance(1999ms);
        deliverQueued();
        QVERIFY(f.model->isRequestingNotification());
        f.timers.advance(1ms);
        Testing::await(request);
        QVERIFY(!f.model->isRequestingNotification());
        QVERIFY(f.model->hasRequestedNotification());
        QCOMPARE(f.model->notificationStatus(), UNAuthorizationStatus::notDetermined);
    }

    // The window closed while the desktop or the store still works for it: the late answer finds its model
    // gone, ends what the caller waits on, and touches nothing.
    void aModelGoneWhileItWaitsIsLeftAlone() {
        {
            Fixture f;
            QFuture<void> request = f.model->requestNotificationPermission();
            deliverQueued();
            // The model is destroyed before the probe answers. The future must end cancelled
            // rather than hang.
            f.model.reset();
            f.probe->answer(true);
            Testing::await(request);
            QVERIFY(request.isCanceled());
        }
        Fixture f;
        f.model->setCurrentStep(5);
        // The commit is held in the store, so destroying the model happens mid-save. After release
        // nothing is handed over and the completed flag stays unset.
        Testing::StoreHold hold(f.store);
        QFuture<void> committed = f.model->commit();
        f.model.reset();
        hold.release();
        Testing::await(committed);
        QVERIFY(committed.isCanceled());
        QCOMPARE(f.finishes, 0);
        QVERIFY(!f.settings.hasCompletedOnboarding());
    }

    void commitStoresEverythingBeforeHandingOver() {
        Fixture f;
        OnboardingDraft draft;
        draft.weightKg = 82;
        draft.reminderMode = ReminderMode::silent;
        f.model->setDraft(draft);
        f.model->setCurrentStep(5);
        // Each write of the settings, as the store announces it: the mode first, then the completed flag.
        QStringList writes;
        // Each settings change records the stored reminder mode and the completed flag as
        // "mode/flag". The expected list below pins the order: the mode alone first, then the
        // flag.
        connect(&f.settings, &SettingsStore::changed, this, [&] {
            writes.append(f.settings.defaults().value(QStringLiteral("settings.reminderMode")).toString() + u'/' +
                          QVariant(f.settings.hasCompletedOnboarding()).toString());
        });
        Testing::await(f.model->commit());
        QCOMPARE(writes, (QStringList{QStringLiteral("silent/false"), QStringLiteral("silent/true")}));
        QCOMPARE(f.finishes, 1);
        // The fixture's snapshot taken at hand-over must already show every stored value. The
        // hand-over comes only after all writes.
        QCOMPARE(f.stateAtFinish, (QStringList{QStringLiteral("profile"), QStringLiteral("4"), QStringLiteral("silent"),
                                               QStringLiteral("true"), QStringLiteral("true")}));
        QVERIFY(!f.model->isCommitting());
        QVERIFY(!f.model->commitError());
        const std::optional<UserProfile> profile = f.storedProfile();
        QVERIFY(profile);
        QCOMPARE(profile->weightKg, 82.0);
        // dayStartHour is not in the draft; 4 comes from the model's defaults. goalSource is
        // automatic.
        QCOMPARE(profile->dayStartHour, 4);
        QCOMPARE(profile->goalSource, GoalSource::automatic);
        QCOMPARE(profile->createdAt, t0);
        QCOMPARE(profile->updatedAt, t0);
    }

    void twoQuickCommitsSaveOnce() {
        Fixture f;
        f.model->setCurrentStep(5);
        QSignalSpy saves(&f.profiles, &UserProfileRepository::profileChanged);
        // Held, the first commit is still saving when the second comes, however fast the store is.
        Testing::StoreHold hold(f.store);
        QFuture<void> first = f.model->commit();
        // canAdvance is false while a commit runs and true again once it ends.
        QVERIFY(!f.model->canAdvance());
        QFuture<void> second = f.model->commit();
        // The overlapping commit finishes at once without saving. The result is one profileChanged
        // signal, one hand-over and one profile row.
        QVERIFY(second.isFinished());
        hold.release();
        Testing::await(first);
        f.settle();
        QCOMPARE(saves.count(), 1);
        QCOMPARE(f.finishes, 1);
        QCOMPARE(f.rows(QStringLiteral("CDUserProfile")), 1);
        QVERIFY(f.model->canAdvance());
    }

    void aCommitThatCannotSaveTheProfileSaysSo() {
        Fixture f;
        OnboardingDraft draft;
        draft.weightKg = 25; // a value only a caller that skips the profile step can bring
        f.model->setDraft(draft);
        Testing::LogCapture log;
        // Committing from step 1 bypasses the weight gate, so the model itself must reject 25 kg.
        Testing::await(f.model->commit());
        QCOMPARE(f.model->commitError(), localizedString(QStringLiteral("onboarding.error.invalid_weight")));
        // The error is the translated text, not the raw key.
        QVERIFY(!f.model->commitError()->startsWith(QStringLiteral("onboarding.")));
        QCOMPARE(log.matching(QStringLiteral("Onboarding commit failed: invalidWeight")).size(), 1);
        QCOMPARE(f.finishes, 0);
        QVERIFY(!f.settings.hasCompletedOnboarding());
    }

    // Each store operation of the commit fails in turn. A failure shows its text and stores neither the
    // mode nor the completed flag; the next press runs the whole commit again and succeeds, and the text
    // stays on screen through it. The completed flag never stands without a profile.
    void eachFailingWriteLeavesOnboardingIncomplete() {
        // failOperation(n) makes the n-th store operation fail. n rises until a commit succeeds
        // with no error, which means n has passed the commit's operation count. The cap of 50
        // stops a commit that never succeeds.
        bool sawFailedSeeding = false;
        int failingOperation = 0;
        for (;; ++failingOperation) {
            QVERIFY2(failingOperation < 50, "the commit never succeeded");
            Fixture f;
            f.model->setCurrentStep(5);
            f.store.failOperation(failingOperation);
            Testing::await(f.model->commit());
            // The fault is cleared so the retry below runs against a working store.
            f.store.failOperation(-1);
            if (!f.model->commitError()) {
                QCOMPARE(f.finishes, 1);
                QVERIFY(f.settings.hasCompletedOnboarding());
                break;
            }
            const QString shown = *f.model->commitError();
            QVERIFY(!shown.isEmpty());
            QCOMPARE(f.finishes, 0);
            QVERIFY(!f.settings.hasCompletedOnboarding());
            QVERIFY(!f.settings.defaults().contains(QStringLiteral("settings.reminderMode")));
            QVERIFY(!f.model->isCommitting());
            QVERIFY(f.model->canAdvance());
            // A profile can survive when a later step failed. The retry must still end with
            // exactly one profile row.
            if (f.storedProfile())
                sawFailedSeeding = true; // saved before the seeding failed: it stays

            QFuture<void> retry = f.model->commit();
            // The earlier error text stays shown while the retry runs and after it succeeds.
            QCOMPARE(f.model->commitError(), shown);
            Testing::await(retry);
            QCOMPARE(f.model->commitError(), shown);
            QCOMPARE(f.finishes, 1);
            QVERIFY(f.settings.hasCompletedOnboarding());
            QCOMPARE(f.rows(QStringLiteral("CDUserProfile")), 1);
            // A successful commit seeds four drink presets.
            QCOMPARE(f.rows(QStringLiteral("CDDrinkPreset")), 4);
        }
        // Operation 0 must have failed at least once, and at least one failure must have come
        // after the profile was saved. Otherwise the loop would not have exercised the
        // partial-failure path.
        QVERIFY(failingOperation > 0);
        QVERIFY(sawFailedSeeding);
    }

    void statusFollowsTheNotificationService() {
        // The model starts with the status the fixture's probe reports. refresh() re-reads the
        // probe and the model follows.
        Fixture f(UNAuthorizationStatus::denied);
        QCOMPARE(f.model->notificationStatus(), UNAuthorizationStatus::denied);
        f.probe->status = UNAuthorizationStatus::authorized;
        Testing::await(f.model->notificationCentre()->refresh());
        QCOMPARE(f.model->notificationStatus(), UNAuthorizationStatus::authorized);
    }
};

// Runs the cases under a QGuiApplication.
NERLO_TEST_MAIN_WITH(QGuiApplication, OnboardingViewModelTest)
#include "tst_onboardingviewmodel.moc"
