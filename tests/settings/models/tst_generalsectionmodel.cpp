/*
 * Tests GeneralSectionViewModel against a real PersistenceController and repositories, a
 * JSON-backed SettingsStore in a temporary folder, a fake login-item service and a FakeDeadline.
 * Fixture builds all of these in member order, stores a profile, settles, and then creates the
 * DayBoundaryService and the model. Writes and their announcements finish asynchronously, so each
 * test calls settle() before reading back the store or counting spies. The cases cover theme and
 * language writes, login-item error wording, bootstrap, and committing a new day-start hour under
 * repeated picks, concurrent profile writes, a held store and a failing store.
 */
#include "FakeDeadline.h"
#include "LogCapture.h"
#include "SettingsModelTesting.h"
#include "StoreTesting.h"
#include "TestClock.h"
#include "TestMain.h"
#include "app/records/store/DailySummaryRepository.h"
#include "app/records/store/HydrationLogRepository.h"
#include "app/records/store/SettingsStore.h"
#include "app/services/hydration/DayBoundaryService.h"
#include "app/settings/models/GeneralSectionViewModel.h"
#include "app/settings/models/LoginItemService.h"
#include "platform/core/JsonSettings.h"
#include "platform/core/LocalizedBundle.h"

#include <QSignalSpy>
#include <QTemporaryDir>

using namespace Nerlo;

namespace {

// Fixed zone and creation instant, so at() values and profile timestamps are the same on every
// run.
const QTimeZone berlin("Europe/Berlin");
const QDateTime t0(QDate(2025, 3, 8), QTime(9, 0), Qt::UTC);

// The default hour of 4 is why many tests expect at(4, 0) when no other hour has been stored.
UserProfile makeProfile(int dayStartHour = 4, UnitSystem unit = UnitSystem::ml) {
    UserProfile profile;
    profile.id = QUuid::createUuid();
    profile.unitSystem = unit;
    profile.dayStartHour = dayStartHour;
    profile.createdAt = t0;
    profile.updatedAt = t0;
    return profile;
}

// Wall-clock time on the fixture's day in that zone; the model's dayStartDate is compared against
// these values.
QDateTime at(int hour, int minute) {
    return QDateTime(QDate(2025, 3, 8), QTime(hour, minute), berlin);
}

// Answers the login-item calls as told: the next setEnabled throws `failure` when one is set.
class FakeLoginItems final : public LoginItemControlling {
public:
    // Counts calls so the tests can check that bootstrap syncs once, and not at all when
    // cancelled.
    bool syncStatus() override {
        ++syncs;
        return enabled;
    }
    // Throws before assigning, so a failed call leaves enabled unchanged.
    void setEnabled(bool desired) override {
        if (failure)
            failure->raise();
        enabled = desired;
    }

    bool enabled = false;
    int syncs = 0;
    // Stays set after throwing, so every later setEnabled fails until a test resets it.
    std::unique_ptr<Failure> failure;
};

struct Fixture {
    // Passing nullopt leaves the store without a profile; passing false for withDayBoundary gives
    // the model a null service.
    explicit Fixture(std::optional<UserProfile> stored = makeProfile(), bool withDayBoundary = true) {
        if (stored)
            Testing::await(profiles.save(*stored));
        // The save's announcement reaches the main thread later; a test's spies must not count it.
        Testing::settle(store);
        // The service takes ownership of the fake; the raw pointer is kept to read setCount.
        auto fake = std::make_unique<Testing::FakeDeadline>();
        deadline = fake.get();
        if (withDayBoundary)
            dayBoundary = std::make_unique<DayBoundaryService>(profiles, logs, summaries, settings, clock,
                                                               std::move(fake), berlin);
        // The effects record each applied theme preference and language code.
        LookEffects effects{[this](const QString& preference) { appearances << preference; },
                            [this](const QString& code) { languages << code; }};
        model = std::make_unique<GeneralSectionViewModel>(settings, profiles, loginItems, dayBoundary.get(),
                                                          std::move(effects));
    }

    // Reads through a new repository on the same store, so it reports the stored profile.
    std::optional<UserProfile> stored() { return Testing::await(UserProfileRepository(store).load()); }
    void settle() { Testing::settle(store); }

    // Order matters: the clock and store precede the repositories that take them, the folder
    // precedes the file opened in it, and model comes last so it is destroyed before everything it
    // refers to.
    Testing::TestClock clock{t0};
    PersistenceController store{true};
    QTemporaryDir folder;
    std::unique_ptr<QSettings> defaults = JsonSettings::openFile(folder.filePath(QStringLiteral("defaults.json")));
    SettingsStore settings{*defaults};
    UserProfileRepository profiles{store, clock};
    HydrationLogRepository logs{store, clock};
    DailySummaryRepository summaries{store, clock};
    FakeLoginItems loginItems;
    Testing::FakeDeadline* deadline = nullptr;
    std::unique_ptr<DayBoundaryService> dayBoundary;
    QStringList appearances;
    QStringList languages;
    std::unique_ptr<GeneralSectionViewModel> model;
};

} // namespace

class GeneralSectionModelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // "system" for the language is stored as no value at all; an unknown theme is kept as given.
    void themeAndLanguageAreStoredThenApplied_data() {
        QTest::addColumn<bool>("isTheme");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("dark") << true << "dark" << QVariant(QStringLiteral("dark"));
        // Kept as given; the theme itself reads it as following the system.
        QTest::newRow("unknown theme") << true << "sepia" << QVariant(QStringLiteral("sepia"));
        QTest::newRow("german") << false << "de" << QVariant(QStringLiteral("de"));
        QTest::newRow("system removes the key") << false << "system" << QVariant();
    }
    void themeAndLanguageAreStoredThenApplied() {
        QFETCH(bool, isTheme);
        QFETCH(QString, value);
        QFETCH(QVariant, stored);
        Fixture f;
        // Seeded before the spy exists, so this write is not counted.
        f.settings.setAppLanguage(QStringLiteral("fr"));
        // The effect runs after the write, so whatever it triggers reads the new value.
        QString storedWhenApplied;
        auto read = [&] { return isTheme ? f.settings.themePreference() : f.settings.appLanguage(); };
        // Rebuilt with effects that read the setting at the moment they run, which proves the
        // write happens before the effect.
        f.model =
            std::make_unique<GeneralSectionViewModel>(f.settings, f.profiles, f.loginItems, f.dayBoundary.get(),
                                                      LookEffects{[&](const QString&) { storedWhenApplied = read(); },
                                                                  [&](const QString&) { storedWhenApplied = read(); }});
        QSignalSpy willChange(&f.settings, &SettingsStore::objectWillChange);

        isTheme ? f.model->applyTheme(value) : f.model->setLanguage(value);

        const QString key =
            isTheme ? QStringLiteral("settings.themePreference") : QStringLiteral("settings.appLanguage");
        QCOMPARE(f.defaults->value(key), stored);
        QCOMPARE(storedWhenApplied, read());
        // Exactly one objectWillChange for one apply.
        QCOMPARE(willChange.count(), 1);
    }

    // Known cases map to localized strings, registrationFailed shows the system's message, and any
    // other Failure shows its own text.
    void loginItemFailuresAreWordedUntilASuccess_data() {
        QTest::addColumn<std::shared_ptr<Failure>>("failure");
        QTest::addColumn<QString>("shown");
        QTest::newRow("needs approval")
            << std::shared_ptr<Failure>(new LoginItemError(LoginItemError::Case::requiresUserApproval))
            << localizedString(QStringLiteral("settings.general.login_item_error_approval"));
        QTest::newRow("not found") << std::shared_ptr<Failure>(new LoginItemError(LoginItemError::Case::notFound))
                                   << localizedString(QStringLiteral("settings.general.login_item_error_not_found"));
        QTest::newRow("system's own words")
            << std::shared_ptr<Failure>(
                   new LoginItemError(LoginItemError::Case::registrationFailed, QStringLiteral("disk is read-only")))
            << QStringLiteral("disk is read-only");
        QTest::newRow("other failure") << std::make_shared<Failure>(QStringLiteral("no autostart folder"))
                                       << QStringLiteral("no autostart folder");
    }
    void loginItemFailuresAreWordedUntilASuccess() {
        QFETCH(std::shared_ptr<Failure>, failure);
        QFETCH(QString, shown);
        Fixture f;
        // Cloned so the shared data-row object is never thrown or changed; the fake owns the copy.
        f.loginItems.failure.reset(failure->clone());

        f.model->setLaunchAtLogin(true);
        QCOMPARE(f.model->loginItemError(), std::optional<QString>(shown));
        // Guards against the lookup returning the raw key instead of the localized text.
        QVERIFY(!shown.startsWith(QLatin1String("settings.")));
        f.model->setLaunchAtLogin(false); // fails again: still shown
        QCOMPARE(f.model->loginItemError(), std::optional<QString>(shown));

        // Once the failure is cleared, the next success removes the error and enables the item.
        f.loginItems.failure.reset();
        f.model->setLaunchAtLogin(true);
        QCOMPARE(f.model->loginItemError(), std::nullopt);
        QVERIFY(f.loginItems.enabled);
    }

    // The second bootstrap returns an already finished future, and profileChanged fires once.
    // Stored hour 5 shows as at(5, 0); nothing is written to the store or settings, and no
    // deadline is set.
    void bootstrapReadsTheProfileOnceAndStoresNothing() {
        Fixture f(makeProfile(5, UnitSystem::oz));
        QSignalSpy loads(&f.profiles, &UserProfileRepository::profileChanged);
        QSignalSpy writes(&f.store, &PersistenceController::didSave);
        QSignalSpy settingsWrites(&f.settings, &SettingsStore::changed);

        auto first = f.model->bootstrap();
        auto second = f.model->bootstrap();
        QVERIFY(second.isFinished());
        Testing::await(first);
        f.settle();

        QCOMPARE(loads.count(), 1);
        QCOMPARE(f.model->unitSystem(), UnitSystem::oz);
        QCOMPARE(f.model->dayStartDate(), at(5, 0));
        QCOMPARE(f.loginItems.syncs, 1);
        QCOMPARE(writes.count(), 0);
        QCOMPARE(settingsWrites.count(), 0);
        QCOMPARE(f.deadline->setCount(), 0);
    }

    // At exit the repository may go before the model's read of the profile has come back. The read then ends
    // cancelled on the store's worker, and the bootstrap with it, seeding nothing.
    void bootstrapEndsCancelledWhenTheRepositoryGoesFirst() {
        Fixture f;
        // Created separately from the fixture's repository so it can be destroyed while the
        // bootstrap's read is pending.
        auto profiles = std::make_unique<UserProfileRepository>(f.store, f.clock);
        GeneralSectionViewModel model(f.settings, *profiles, f.loginItems, nullptr, {});
        QFuture<void> bootstrapped;
        {
            Testing::StoreHold hold(f.store);
            bootstrapped = model.bootstrap();
            // Destroyed inside the hold's scope, before the held store comes back with the read.
            profiles.reset();
        }
        Testing::await(bootstrapped);
        f.settle();

        QVERIFY(bootstrapped.isCanceled());
        // A cancelled bootstrap never reaches the login-item sync.
        QCOMPARE(f.loginItems.syncs, 0);
    }

    // "minutes only" matches the stored hour 4, so there is no write and no reschedule. The
    // out-of-range rows keep 4 stored, but the picker shows the picked hour on the hour.
    void aNewHourIsStoredOnceAndReschedulesOnce_data() {
        QTest::addColumn<QDateTime>("picked");
        QTest::addColumn<int>("storedHour");
        QTest::addColumn<int>("reschedules");
        QTest::addColumn<QDateTime>("shown");
        QTest::newRow("05:40 stores 5") << at(5, 40) << 5 << 1 << at(5, 0);
        QTest::newRow("minutes only") << at(4, 45) << 4 << 0 << at(4, 0);
        // The picker clamps to 3…6; a date set past it is ignored.
        QTest::newRow("02:30 outside") << at(2, 30) << 4 << 0 << at(2, 0);
        QTest::newRow("07:15 outside") << at(7, 15) << 4 << 0 << at(7, 0);
    }
    void aNewHourIsStoredOnceAndReschedulesOnce() {
        QFETCH(QDateTime, picked);
        QFETCH(int, storedHour);
        QFETCH(int, reschedules);
        QFETCH(QDateTime, shown);
        Fixture f;
        Testing::await(f.model->bootstrap());
        QSignalSpy writes(&f.store, &PersistenceController::didSave);

        f.model->setDayStartDate(picked);
        // One minute later falls in the same hour, so it must add no write and no reschedule.
        f.model->setDayStartDate(picked.addSecs(60)); // same hour again: nothing more
        f.settle();

        QCOMPARE(f.stored()->dayStartHour, storedHour);
        // Each changed hour causes exactly one save, so the write count equals the reschedules.
        QCOMPARE(writes.count(), reschedules);
        // A reschedule seals ended days before it sets the deadline: a few store reads after the save.
        QTRY_COMPARE(f.deadline->setCount(), reschedules);
        // Only the hour is kept, so the picker shows the hour picked, on the hour.
        QCOMPARE(f.model->dayStartDate(), shown);
    }

    // An edit before bootstrap is dropped, and bootstrap then shows the stored 4. Without a stored
    // profile, bootstrap shows 4, an edit stores nothing, and no deadline is set.
    void editsBeforeBootstrapAndWithoutAProfileStoreNothing() {
        Fixture early;
        early.model->setDayStartDate(at(6, 0));
        Testing::await(early.model->bootstrap());
        early.settle();
        QCOMPARE(early.stored()->dayStartHour, 4);
        QCOMPARE(early.model->dayStartDate(), at(4, 0));

        Fixture none(std::nullopt);
        Testing::await(none.model->bootstrap());
        QCOMPARE(none.model->dayStartDate(), at(4, 0));
        none.model->setDayStartDate(at(5, 0));
        none.settle();
        QCOMPARE(none.stored(), std::nullopt);
        QCOMPARE(none.deadline->setCount(), 0);
    }

    // With a null service the model still commits the hour; only the rescheduling is skipped.
    void withoutADayBoundaryServiceTheHourIsStillStored() {
        Fixture f(makeProfile(), false);
        Testing::await(f.model->bootstrap());
        f.model->setDayStartDate(at(3, 0));
        f.settle();
        QCOMPARE(f.stored()->dayStartHour, 3);
    }

    // The second commit keeps weightKg 82, written by another writer in between, so a commit
    // changes the stored profile's hour rather than writing back an older copy.
    void aWeightSavedBetweenTwoCommitsSurvives() {
        Fixture f;
        Testing::await(f.model->bootstrap());
        f.model->setDayStartDate(at(5, 0));
        f.settle();
        // The profile page saves its own field meanwhile.
        Testing::await(f.profiles.update([](UserProfile& profile) { profile.weightKg = 82; }));
        f.model->setDayStartDate(at(6, 0));
        f.settle();

        QCOMPARE(f.stored()->weightKg, 82.0);
        QCOMPARE(f.stored()->dayStartHour, 6);
    }

    void quickChangesOnASlowStoreLeaveTheLaterOne_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::newRow("onwards") << 5 << 6;
        // Back to the hour still stored while the first commit waits.
        QTest::newRow("there and back") << 5 << 4;
    }
    // Both edits are made while the store is held, so the first commit is still waiting when the
    // second is made. In "there and back", the second pick equals the still-stored 4.
    void quickChangesOnASlowStoreLeaveTheLaterOne() {
        QFETCH(int, first);
        QFETCH(int, second);
        Fixture f;
        Testing::await(f.model->bootstrap());
        {
            Testing::StoreHold hold(f.store);
            f.model->setDayStartDate(at(first, 0));
            f.model->setDayStartDate(at(second, 0));
        }
        f.settle();
        QCOMPARE(f.stored()->dayStartHour, second);

        // What the model takes as stored matches the store: the first hour is a change again.
        QSignalSpy writes(&f.store, &PersistenceController::didSave);
        // Minute 30 of the first hour now differs from the stored second hour, so it is a change
        // and causes exactly one write.
        f.model->setDayStartDate(at(first, 30));
        f.settle();
        QCOMPARE(f.stored()->dayStartHour, first);
        QCOMPARE(writes.count(), 1);
    }

    // The picker goes back to the stored hour and says why; picking the hour again retries.
    void aFailedCommitIsLoggedAndRetriedOnTheSameHour() {
        Fixture f;
        Testing::await(f.model->bootstrap());
        Testing::LogCapture log;
        // failOperation(0) before the edit and failOperation(-1) after it bracket the commit that
        // fails.
        f.store.failOperation(0);
        f.model->setDayStartDate(at(6, 0));
        f.settle();
        f.store.failOperation(-1);
        QCOMPARE(f.stored()->dayStartHour, 4);
        QCOMPARE(log.matching(QStringLiteral("Failed to persist day start change: ")).size(), 1);
        QCOMPARE(f.deadline->setCount(), 0);
        QCOMPARE(f.model->dayStartDate(), at(4, 0));
        QCOMPARE(f.model->dayStartError(), localizedString(QStringLiteral("settings.profile.error.not_saved")));

        // The same hour as the failed pick, 6, is committed again because the model still takes 4
        // as stored.
        f.model->setDayStartDate(at(6, 10));
        f.settle();
        QCOMPARE(f.stored()->dayStartHour, 6);
        // QTRY because the reschedule sets the deadline only after some store reads that follow
        // the save.
        QTRY_COMPARE(f.deadline->setCount(), 1);
        QCOMPARE(f.model->dayStartError(), std::nullopt);
    }
};

NERLO_TEST_MAIN(GeneralSectionModelTest)
#include "tst_generalsectionmodel.moc"
