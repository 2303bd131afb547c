#pragma once

#include "app/records/DailySummaryRepository.h"
#include "app/records/DrinkPresetRepository.h"
#include "app/records/HydrationLogRepository.h"
#include "app/records/UserProfileRepository.h"
#include "app/shell/ApplicationServices.h"
#include "platform/Clock.h"

#include <QObject>
#include <memory>
#include <vector>

namespace Nerlo {

class PersistenceController;
class SettingsStore;

// The running application's services over the real store. Building it opens nothing beyond the
// repositories over the store it is given; each step makes or starts one service.
class LiveApplicationServices final : public ApplicationServices {
public:
    LiveApplicationServices(PersistenceController& persistence, SettingsStore& settings,
                            const Clock& clock = SystemClock::shared());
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
    QObject* hydrationViewModel() const override { return nullptr; }
    QObject* dryingAnimator() const override { return nullptr; }
    QObject* reminderEngine() const override { return nullptr; }
    DayBoundaryService* dayBoundaryService() const override { return m_dayBoundaryService.get(); }

private:
    SettingsStore& m_settings;
    const Clock& m_clock;
    // Receives the tasks that run once the installation has returned to the event loop.
    QObject m_taskContext;
    HydrationLogRepository m_hydrationLogs;
    DrinkPresetRepository m_presetRepository;
    UserProfileRepository m_profileRepository;
    DailySummaryRepository m_summaryRepository;
    // A settings window built before the installation keeps the calculator it was given.
    std::vector<std::unique_ptr<GoalCalculatorService>> m_earlierGoalCalculators;
    std::unique_ptr<GoalCalculatorService> m_goalCalculator;
    std::unique_ptr<DayBoundaryService> m_dayBoundaryService;
};

} // namespace Nerlo
