#pragma once

#include "FakeDeadline.h"
#include "FakeTime.h"
#include "FutureTesting.h"
#include "LogCapture.h"
#include "PixelTesting.h"
#include "TestClock.h"
#include "app/records/store/DailySummaryRepository.h"
#include "app/records/store/DrinkPresetRepository.h"
#include "app/records/store/HydrationLogRepository.h"
#include "app/records/store/SettingsStore.h"
#include "app/records/store/UserProfileRepository.h"
#include "app/services/hydration/DayBoundaryService.h"
#include "app/services/hydration/ReminderEngine.h"
#include "app/settings/models/LoginItemService.h"
#include "platform/core/JsonSettings.h"
#include "tests/services/hydration/ReminderFakes.h"
#include "tests/settings/models/SettingsModelTesting.h"

#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

namespace Nerlo::Testing {

// The system's store of login items: registering and removing throw `failure` while one is set.
class FakeLoginBackend final : public QuendrelKit::LaunchAtLoginBackend {
public:
    QuendrelKit::LaunchAtLoginStatus status() const override {
        return registered ? QuendrelKit::LaunchAtLoginStatus::enabled : QuendrelKit::LaunchAtLoginStatus::notRegistered;
    }
    void registerItem() override {
        if (failure)
            failure->raise();
        registered = true;
    }
    void unregisterItem() override {
        if (failure)
            failure->raise();
        registered = false;
    }
    bool registered = false;
    std::unique_ptr<Failure> failure;
};

// The services of the General and Reminders pages: the real repositories over an in-memory store with a
// stored profile, settings in a temporary file, a day-boundary service whose deadline the test reads, and
// a reminder engine on fake timers whose re-arming is counted from its log.
struct GeneralPagesFixture {
    explicit GeneralPagesFixture(UnitSystem unit = UnitSystem::ml) {
        auto deadline = std::make_unique<FakeDeadline>();
        rollover = deadline.get();
        dayBoundary =
            std::make_unique<DayBoundaryService>(profiles, logs, summaries, settings, clock, std::move(deadline));
        engine = std::make_unique<ReminderEngine>(notifications, reminderLogs, snapshots, &drinks, settings, clock,
                                                  processTimeZone(), timers);
        UserProfile profile;
        profile.id = QUuid::createUuid();
        profile.unitSystem = unit;
        profile.createdAt = clock.now();
        profile.updatedAt = clock.now();
        await(profiles.save(profile));
        settle(store);
    }

    int rearms() const { return log.matching(QStringLiteral("ReminderEngine reconfigure")).size(); }
    std::optional<UserProfile> storedProfile() { return await(UserProfileRepository(store).load()); }

    QTemporaryDir folder;
    std::unique_ptr<QSettings> defaults = JsonSettings::openFile(folder.filePath(QStringLiteral("defaults.json")));
    SettingsStore settings{*defaults};
    TestClock clock{QDateTime(QDate(2025, 3, 8), QTime(11, 0), Qt::UTC)};
    PersistenceController store{true};
    UserProfileRepository profiles{store, clock};
    DrinkPresetRepository presets{store, clock};
    HydrationLogRepository logs{store, clock};
    DailySummaryRepository summaries{store, clock};
    FakeLoginBackend loginBackend;
    LoginItemService loginItem{loginBackend, settings};
    FakeDeadline* rollover = nullptr;
    std::unique_ptr<DayBoundaryService> dayBoundary;
    FakeNotifications notifications;
    FakeLogs reminderLogs;
    FakeSnapshots snapshots;
    FakeDrinks drinks;
    FakeMonotonicClock monotonic;
    FakeTimerFactory timers{monotonic};
    std::unique_ptr<ReminderEngine> engine;
    LogCapture log;
};

// The widget with this object name under `root`; fails the test (saying what it sought) when there is none.
template <typename Widget> Widget* find(QWidget* root, const QString& name) {
    auto* found = root->findChild<Widget*>(name);
    if (!found)
        qWarning("No %s named \"%s\"", Widget::staticMetaObject.className(), qPrintable(name));
    return found;
}

} // namespace Nerlo::Testing
