#pragma once

#include "FutureTesting.h"
#include "TestClock.h"
#include "app/records/store/DailySummaryRepository.h"
#include "app/records/store/DrinkPresetRepository.h"
#include "app/records/store/GoalCalculatorService.h"
#include "app/records/store/HydrationLogRepository.h"
#include "app/records/store/PersistenceController.h"
#include "app/records/store/SettingsStore.h"
#include "app/records/store/UserProfileRepository.h"
#include "app/today/model/PopoverViewModel.h"
#include "platform/core/JsonSettings.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

namespace Nerlo::Testing {

class FakeNotificationStatus final : public NotificationStatusSource {
public:
    NotificationAuthorizationStatus authorizationStatus() const override { return m_status; }
    void setStatus(NotificationAuthorizationStatus status) {
        m_status = status;
        Q_EMIT authorizationStatusChanged(status);
    }

private:
    NotificationAuthorizationStatus m_status = NotificationAuthorizationStatus::authorized;
};

// 13:00 in Berlin on 8 March 2025: today's key is "2025-03-08".
inline const QDateTime fixtureNoon(QDate(2025, 3, 8), QTime(12, 0), Qt::UTC);

// The real repositories over an in-memory store with a stored profile (70 kg: a 2300 ml goal), settings
// in a temporary file, a notification status the test sets, and the popover model over all of them.
class PopoverFixture {
public:
    explicit PopoverFixture(const QDateTime& now = fixtureNoon, int dayStartHour = 4)
        : clock(now), store(true), hydrationLogs(store, clock), drinkPresets(store, clock),
          dailySummaries(store, clock), profiles(store), goal(profiles),
          defaults(JsonSettings::openFile(folder.filePath(QStringLiteral("defaults.json")))), settings(*defaults) {
        UserProfile profile{.id = QUuid::createUuid(),
                            .weightKg = 70,
                            .age = 30,
                            .sex = Sex::female,
                            .activityLevel = ActivityLevel::moderate,
                            .unitSystem = UnitSystem::ml,
                            .dayStartHour = dayStartHour,
                            .goalSource = GoalSource::automatic,
                            .manualGoalMl = 0,
                            .createdAt = now,
                            .updatedAt = now};
        await(profiles.save(profile));
        settle();
    }

    PopoverViewModel& makeModel() {
        model = std::make_unique<PopoverViewModel>(PopoverViewModel::Dependencies{hydrationLogs, drinkPresets,
                                                                                  dailySummaries, profiles, goal,
                                                                                  settings, notifications, clock},
                                                   [this] { ++settingsOpened; });
        return *model;
    }

    // Delivers the did-save notifications already posted, so the feeds have refetched.
    static void settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // Lets the work started so far run to its end: each round waits until the store's worker has run what
    // was queued before it, then delivers to the main thread what that work posted, which may queue more.
    // A chain of work the popover starts ends within a few rounds.
    void drain() {
        for (int round = 0; round < 4; ++round) {
            await(store.performBackground([](StoreContext&) { return true; }));
            settle();
        }
    }

    DrinkPreset addPreset(const QString& name, double volumeMl, bool pinned, double coefficient = 1.0,
                          DrinkKind kind = DrinkKind::water, const QString& icon = QStringLiteral("drop")) {
        DrinkPreset preset = await(drinkPresets.create(name, volumeMl, icon, kind, coefficient, std::nullopt));
        if (pinned) {
            await(drinkPresets.setPinned(preset.id, true));
            preset.isPinnedToQuickAdd = true;
        }
        settle();
        return preset;
    }

    QList<HydrationLog> storedLogs() { return await(hydrationLogs.logs(hydrationLogs.todayKey())); }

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
    FakeNotificationStatus notifications;
    std::unique_ptr<PopoverViewModel> model;
    int settingsOpened = 0;
};

} // namespace Nerlo::Testing
