#pragma once

#include "ApplicationServices.h"
#include "app/records/store/DailySummaryRepository.h"
#include "app/records/store/DrinkPresetRepository.h"
#include "app/records/store/HydrationLogRepository.h"
#include "app/records/store/UserProfileRepository.h"
#include "app/services/hydration/ReminderEngine.h"
#include "platform/core/Clock.h"
#include "platform/core/DesktopNotifications.h"

#include <QObject>
#include <chrono>
#include <memory>
#include <vector>

namespace Nerlo {

class CaffeineNoticeService;
class DryingAnimator;
class HydrationViewModel;
class NotificationService;
class PendingLogDrainService;
class PersistenceController;
class SettingsStore;
class SystemSleep;
class WakeSource;
class WidgetSnapshotWriter;
class WidgetTimelines;

// The running application's services over the real store, the desktop's notification server, logind and
// the session bus. Building it makes the repositories and the notification service; each step makes or
// starts one more service. They go in the reverse order of making.
class LiveApplicationServices final : public ApplicationServices {
public:
    // How long the ending waits for the notification server to answer a reminder just sent, and then for the
    // store to answer the reads of the widget's last snapshot.
    static constexpr std::chrono::seconds endingLimit{1};

    // `runtimeFolder`, Nerlo's private folder in the runtime folder, keeps the record of the reminders on
    // screen; without one nothing is recorded.
    LiveApplicationServices(PersistenceController& persistence, SettingsStore& settings,
                            const QString& runtimeFolder = {}, const Clock& clock = SystemClock::shared());
    ~LiveApplicationServices() override;

    ServiceRefs refs() override;

    void becomeNotificationCentreDelegate() override;
    void loadProfile() override;
    void makeGoalCalculator() override;
    void makeHydrationViewModel() override;
    void makeDryingAnimator() override;
    void makeReminderEngine() override;
    void startDayBoundaryService() override;
    void makeWidgetSnapshotWriter() override;
    void startPendingLogDrain() override;
    void startReminderEngine() override;
    void makeCaffeineNotice() override;
    void migrateDefaultIcons() override;

    GoalCalculatorService* ensureGoalCalculator() override;

    GoalCalculatorService* goalCalculator() const override { return m_goalCalculator.get(); }
    QObject* hydrationViewModel() const override;
    QObject* dryingAnimator() const override;
    QObject* reminderEngine() const override;
    DayBoundaryService* dayBoundaryService() const override { return m_dayBoundaryService.get(); }

private:
    PersistenceController& m_persistence;
    SettingsStore& m_settings;
    const Clock& m_clock;
    // Receives the tasks that run once the installation has returned to the event loop.
    QObject m_taskContext;
    HydrationLogRepository m_hydrationLogs;
    DrinkPresetRepository m_presetRepository;
    UserProfileRepository m_profileRepository;
    DailySummaryRepository m_summaryRepository;
    DesktopNotifications m_notificationServer;
    std::unique_ptr<NotificationService> m_notificationService;
    // A settings window built before the installation keeps the calculator it was given.
    std::vector<std::unique_ptr<GoalCalculatorService>> m_earlierGoalCalculators;
    std::unique_ptr<GoalCalculatorService> m_goalCalculator;
    std::unique_ptr<HydrationViewModel> m_hydrationViewModel;
    std::unique_ptr<DryingAnimator> m_dryingAnimator;
    std::unique_ptr<SleepWakeMonitor> m_sleepWakeMonitor;
    std::unique_ptr<ReminderEngine> m_reminderEngine;
    std::unique_ptr<DayBoundaryService> m_dayBoundaryService;
    std::unique_ptr<WidgetTimelines> m_widgetTimelines;
    std::unique_ptr<PresetFeed> m_pinnedPresets;
    std::unique_ptr<WidgetSnapshotWriter> m_widgetSnapshotWriter;
    std::unique_ptr<SystemSleep> m_drainSleep;
    std::unique_ptr<WakeSource> m_drainWake;
    std::unique_ptr<PendingLogDrainService> m_pendingLogDrain;
    std::unique_ptr<CaffeineNoticeService> m_caffeineNotice;
};

} // namespace Nerlo
