/*
 * Wires the first-run view model to the store and settings it writes, and to a notification
 * service, with fakes for the probe, the timers and the login item. The constructor first gives
 * the probe its status. It then builds the notification centre, moves it into the service and
 * delivers queued events, and only then creates the model. The model's finish callback counts each
 * finish and records what the store, the settings and the model show at that moment. Tests call
 * settle to wait for the store's queued work, and the destructor calls it as well.
 */
#pragma once

#include "FakeTime.h"
#include "StoreTesting.h"
#include "TestClock.h"
#include "app/onboarding/models/OnboardingViewModel.h"
#include "app/records/store/DrinkPresetRepository.h"
#include "app/records/store/SettingsStore.h"
#include "app/records/store/UserProfileRepository.h"
#include "app/services/hydration/NotificationAuthorizationSource.h"
#include "app/services/hydration/NotificationService.h"
#include "app/settings/models/LoginItemService.h"
#include "kit/core/NotificationAuthorizationCenter.h"
#include "platform/core/JsonSettings.h"
#include "tests/kit/core/FakeNotificationProbe.h"

#include <QTemporaryDir>

namespace Nerlo::Testing {

// Registration here is only a flag. setEnabled counts every call, failing ones included, and when
// failing is set it throws before the flag changes, so registered keeps its old value.
class FirstRunLoginItem final : public LoginItemControlling {
public:
    bool registered = false;
    bool failing = false;
    int setCalls = 0;

    bool syncStatus() override { return registered; }
    void setEnabled(bool desired) override {
        ++setCalls;
        if (failing)
            throw LoginItemError(LoginItemError::Case::registrationFailed, QStringLiteral("no autostart folder"));
        registered = desired;
    }
};

// The first-run model over the real repositories of an in-memory store, a settings file, the kit's
// notification centre over a fake probe on fake time, and a fake login item.
struct OnboardingFixture {
    // The probe's status is set before the centre exists, so the centre's first read sees the
    // permission the test asked for. The fake timer factory is passed in, so any timed work of the
    // centre waits for timers.advance.
    explicit OnboardingFixture(
        QuendrelKit::UNAuthorizationStatus permission = QuendrelKit::UNAuthorizationStatus::notDetermined) {
        probe->status = permission;
        auto centre = std::make_unique<QuendrelKit::NotificationAuthorizationCenter>(
            std::make_unique<FakeNotificationProbe>(probe),
            QuendrelKit::NotificationAuthorizationCenter::Options{.followActivation = false}, nullptr, timers);
        notifications = std::make_unique<NotificationService>(
            desktop,
            std::make_unique<CentreAuthorizationSource<QuendrelKit::NotificationAuthorizationCenter>>(
                std::move(centre)),
            timers);
        // Runs what building the centre and service posted to the main thread, before the model is
        // created over the service.
        deliverQueued();
        // The model starts from an empty draft and calls finished() when its flow completes.
        model = std::make_unique<OnboardingViewModel>(
            OnboardingViewModel::Services{profiles, presets, settings, *notifications, loginItem, clock},
            OnboardingDraft{}, [this] { finished(); });
    }

    // Nothing of the store's work outlives the repositories it reports to.
    ~OnboardingFixture() { settle(); }

    // A fresh repository over the same store does the load, and the call blocks until it resolves;
    // nullopt means nothing is stored.
    std::optional<UserProfile> storedProfile() { return await(UserProfileRepository(store).load()); }
    // Appending the bar makes the match exact: "CDDrinkPreset|…" counts, but a row of a longer
    // table name such as "CDDrinkPresetX|…" does not.
    int rows(const QString& table) {
        const QStringList dump = storeDump(store);
        return int(
            std::count_if(dump.begin(), dump.end(), [&](const QString& row) { return row.startsWith(table + u'|'); }));
    }
    QuendrelKit::NotificationAuthorizationCenter& centre() { return *model->notificationCentre(); }
    // Lets the store finish what it was handed and the main thread run what that posted.
    void settle() {
        // A no-op job queued behind whatever the store already holds; once it resolves, the
        // earlier work has run.
        await(store.performBackground([](StoreContext&) { return 0; }));
        deliverQueued();
    }

    // The model calls this when it finishes; the count lets a test see that no finish happened, or
    // that a retry finished once.
    void finished() {
        ++finishes;
        // What the hand-over finds: everything stored, the finish button still held.
        stateAtFinish = QStringList{storedProfile() ? QStringLiteral("profile") : QStringLiteral("no profile"),
                                    QString::number(rows(QStringLiteral("CDDrinkPreset"))),
                                    settings.defaults().value(QStringLiteral("settings.reminderMode")).toString(),
                                    QVariant(settings.hasCompletedOnboarding()).toString(),
                                    QVariant(model->isCommitting()).toString()};
    }

    // A fixed clock, so the timestamps the repositories write do not depend on when the test runs.
    TestClock clock{QDateTime(QDate(2025, 3, 8), QTime(9, 0), Qt::UTC)};
    FakeMonotonicClock monotonic;
    FakeTimerFactory timers{monotonic};
    PersistenceController store{true};
    // Members are built in declaration order, so the temporary folder exists before the defaults
    // file in it is opened and before SettingsStore wraps it.
    QTemporaryDir folder;
    std::unique_ptr<QSettings> defaults = JsonSettings::openFile(folder.filePath(QStringLiteral("defaults.json")));
    SettingsStore settings{*defaults};
    UserProfileRepository profiles{store, clock};
    DrinkPresetRepository presets{store, clock};
    // Shared with the probe the centre owns, so a test can still change the status or answer
    // requests after construction.
    std::shared_ptr<FakeNotificationProbe::State> probe = std::make_shared<FakeNotificationProbe::State>();
    DesktopNotifications desktop;
    std::unique_ptr<NotificationService> notifications;
    FirstRunLoginItem loginItem;
    int finishes = 0;
    QStringList stateAtFinish;
    // Declared last so it is destroyed first, before the service, login item and repositories
    // whose references it holds.
    std::unique_ptr<OnboardingViewModel> model;
};

} // namespace Nerlo::Testing
