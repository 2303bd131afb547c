/*
 * Implements the application services over the real store. Its four repositories are members built
 * in the constructor, and the goal calculator and the day-boundary service are made only by their
 * steps. Several steps are empty here, and the matching accessors return null. loadProfile and
 * migrateDefaultIcons queue their work on m_taskContext, so it runs only once control returns to
 * the event loop.
 */
#include "LiveApplicationServices.h"

#include "app/records/DayBoundaryService.h"
#include "app/records/GoalCalculatorService.h"
#include "app/records/PersistenceController.h"
#include "app/records/SettingsStore.h"
#include "platform/WallClockDeadline.h"

namespace Nerlo {

LiveApplicationServices::LiveApplicationServices(PersistenceController& persistence, SettingsStore& settings,
                                                 const Clock& clock)
    : m_settings(settings), m_clock(clock), m_hydrationLogs(persistence, clock), m_presetRepository(persistence, clock),
      m_profileRepository(persistence), m_summaryRepository(persistence, clock) {}

LiveApplicationServices::~LiveApplicationServices() {
    // Reverse order of making; the repositories go after everything built over them.
    m_dayBoundaryService.reset();
    m_goalCalculator.reset();
    m_earlierGoalCalculators.clear();
}

ServiceRefs LiveApplicationServices::refs() {
    return ServiceRefs{m_hydrationLogs,     m_presetRepository, m_profileRepository,
                       m_summaryRepository, m_settings,         nullptr};
}

void LiveApplicationServices::becomeNotificationCentreDelegate() {}

void LiveApplicationServices::loadProfile() {
    // The queued call runs on m_taskContext, a member. A call still pending when this object is
    // destroyed is dropped along with that context.
    QMetaObject::invokeMethod(
        &m_taskContext, [this] { m_profileRepository.load(); }, Qt::QueuedConnection);
}

void LiveApplicationServices::makeGoalCalculator() {
    // The previous calculator is kept alive rather than destroyed, so a pointer already handed out
    // stays valid.
    if (m_goalCalculator)
        m_earlierGoalCalculators.push_back(std::move(m_goalCalculator));
    m_goalCalculator = std::make_unique<GoalCalculatorService>(m_profileRepository);
}

void LiveApplicationServices::makeHydrationViewModel() {}

void LiveApplicationServices::makeDryingAnimator() {}

void LiveApplicationServices::makeReminderEngine() {}

void LiveApplicationServices::startDayBoundaryService() {
    // A second call builds a new service, and the assignment then destroys the old one.
    m_dayBoundaryService =
        std::make_unique<DayBoundaryService>(m_profileRepository, m_hydrationLogs, m_summaryRepository, m_settings,
                                             m_clock, std::make_unique<WallClockDeadline>());
    m_dayBoundaryService->start();
}

void LiveApplicationServices::makeWidgetSnapshotWriter() {}

void LiveApplicationServices::startPendingLogDrain() {}

void LiveApplicationServices::startReminderEngine() {}

void LiveApplicationServices::makeCaffeineNotice() {}

void LiveApplicationServices::migrateDefaultIcons() {
    QMetaObject::invokeMethod(
        &m_taskContext, [this] { m_presetRepository.migrateDefaultIcons(); }, Qt::QueuedConnection);
}

GoalCalculatorService* LiveApplicationServices::ensureGoalCalculator() {
    // Unlike makeGoalCalculator, this makes a calculator only when none exists, and otherwise
    // returns the current one.
    if (!m_goalCalculator)
        m_goalCalculator = std::make_unique<GoalCalculatorService>(m_profileRepository);
    return m_goalCalculator.get();
}

} // namespace Nerlo
