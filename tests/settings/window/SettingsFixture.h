/*
 * Builds the full set of services a settings window test needs and keeps them alive together for
 * the length of the test. Members are built in declaration order, so each member's dependencies
 * are declared above it. They are destroyed in reverse, so the notification service, which holds
 * the permission centre, goes before the workspace, timers and probe state that the centre refers
 * to. The constructor stores one default profile and waits for the save, and dependencies() hands
 * out references into the fixture, which must therefore outlive anything built from them.
 */
#pragma once

#include "FakeTime.h"
#include "FutureTesting.h"
#include "RecordingWorkspace.h"
#include "TestClock.h"
#include "app/records/store/DailySummaryRepository.h"
#include "app/records/store/DrinkPresetRepository.h"
#include "app/records/store/GoalCalculatorService.h"
#include "app/records/store/HydrationLogRepository.h"
#include "app/records/store/PersistenceController.h"
#include "app/records/store/SettingsStore.h"
#include "app/records/store/UserProfileRepository.h"
#include "app/services/hydration/NotificationAuthorizationSource.h"
#include "app/services/hydration/NotificationService.h"
#include "app/settings/models/LoginItemService.h"
#include "app/settings/models/SettingsWindowControlling.h"
#include "kit/core/NotificationAuthorizationCenter.h"
#include "platform/core/DesktopNotifications.h"
#include "platform/core/JsonSettings.h"
#include "tests/kit/core/FakeNotificationProbe.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

namespace Nerlo::Testing {

// A login item that only remembers what it was told.
class FakeLoginItem final : public LoginItemControlling {
public:
    // The reported status is just the last value set, and false until setEnabled is called.
    bool syncStatus() override { return enabled; }
    void setEnabled(bool desired) override { enabled = desired; }
    bool enabled = false;
};

// The settings window's services: the real repositories over an in-memory store with a stored profile,
// settings in a temporary file, and a notification service whose permission centre asks a fake probe
// (its state in `probe`) on fake timers and opens settings panes in `workspace`. No reminder engine, no day boundary.
class SettingsFixture {
public:
    // The clock starts at a fixed UTC time, so the repositories and the profile timestamps all see
    // one constant time. defaults opens a file inside folder, which works only because folder is
    // declared, and so built, before defaults.
    SettingsFixture()
        : clock(QDateTime(QDate(2025, 3, 8), QTime(12, 0), Qt::UTC)), store(true), hydrationLogs(store, clock),
          drinkPresets(store, clock), dailySummaries(store, clock), profiles(store), goal(profiles),
          defaults(JsonSettings::openFile(folder.filePath(QStringLiteral("defaults.json")))), settings(*defaults),
          server(QDBusConnection(QStringLiteral("nerlo-no-bus"))) {
        // Members with default initializers (probe, workspace, timers) are already built when the
        // body runs. The centre asks a fake probe that shares probe's state.
        auto centre = std::make_unique<QuendrelKit::NotificationAuthorizationCenter>(
            std::make_unique<FakeNotificationProbe>(probe), QuendrelKit::NotificationAuthorizationCenter::Options(),
            &workspace, timers);
        // The raw pointer is taken before the centre is moved into the service. It stays valid
        // only while notifications keeps the centre.
        authorization = centre.get();
        notifications = std::make_unique<NotificationService>(
            server, std::make_unique<CentreAuthorizationSource<QuendrelKit::NotificationAuthorizationCenter>>(
                        std::move(centre)));
        const QDateTime now = clock.now();
        UserProfile profile{.id = QUuid::createUuid(),
                            .weightKg = 70,
                            .age = 30,
                            .sex = Sex::female,
                            .activityLevel = ActivityLevel::moderate,
                            .unitSystem = UnitSystem::ml,
                            .dayStartHour = 4,
                            .goalSource = GoalSource::automatic,
                            .manualGoalMl = 0,
                            .createdAt = now,
                            .updatedAt = now};
        // await blocks on the save's future and deliverQueued then runs what the save queued, so
        // each test starts from a stored profile.
        await(profiles.save(profile));
        deliverQueued();
    }

    SettingsDependencies dependencies() {
        // The two null slots stay empty. goal and the login item go out by address and the
        // notification service as a raw pointer, and all of them are still owned by the fixture.
        return SettingsDependencies{
            ServiceRefs{hydrationLogs, drinkPresets, profiles, dailySummaries, settings, notifications.get()}, &goal,
            nullptr, &loginItem, nullptr};
    }

    QTemporaryDir folder;
    TestClock clock;
    PersistenceController store;
    HydrationLogRepository hydrationLogs;
    DrinkPresetRepository drinkPresets;
    DailySummaryRepository dailySummaries;
    UserProfileRepository profiles;
    GoalCalculatorService goal;
    std::unique_ptr<QSettings> defaults;
    SettingsStore settings;
    DesktopNotifications server;
    // Shared with the fake probe, so a test changes the permission the centre sees by writing to
    // this state.
    std::shared_ptr<FakeNotificationProbe::State> probe = std::make_shared<FakeNotificationProbe::State>();
    RecordingWorkspace workspace{true};
    FakeMonotonicClock monotonic;
    FakeTimerFactory timers{monotonic};
    QuendrelKit::NotificationAuthorizationCenter* authorization = nullptr;
    std::unique_ptr<NotificationService> notifications;
    FakeLoginItem loginItem;
};

} // namespace Nerlo::Testing
