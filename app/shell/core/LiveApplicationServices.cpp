#include "LiveApplicationServices.h"

#include "app/records/store/GoalCalculatorService.h"
#include "app/records/store/PersistenceController.h"
#include "app/records/store/SettingsStore.h"
#include "app/services/hydration/CaffeineNoticeService.h"
#include "app/services/hydration/DayBoundaryService.h"
#include "app/services/hydration/DryingAnimator.h"
#include "app/services/hydration/HydrationViewModel.h"
#include "app/services/hydration/NotificationAuthorizationSource.h"
#include "app/services/hydration/NotificationService.h"
#include "app/services/hydration/SleepWakeMonitor.h"
#include "app/services/widgetbridge/PendingLogDrainService.h"
#include "app/services/widgetbridge/WidgetSnapshotWriter.h"
#include "kit/core/NotificationAuthorizationCenter.h"
#include "platform/core/SystemSleep.h"
#include "platform/core/WallClockDeadline.h"
#include "platform/core/WidgetTimelines.h"

namespace Nerlo {

LiveApplicationServices::LiveApplicationServices(PersistenceController& persistence, SettingsStore& settings,
                                                 const QString& runtimeFolder, const Clock& clock)
    : m_persistence(persistence), m_settings(settings), m_clock(clock), m_hydrationLogs(persistence, clock),
      m_presetRepository(persistence, clock), m_profileRepository(persistence), m_summaryRepository(persistence, clock),
      m_notificationService(std::make_unique<NotificationService>(
          m_notificationServer,
          std::make_unique<CentreAuthorizationSource<QuendrelKit::NotificationAuthorizationCenter>>(
              std::make_unique<QuendrelKit::NotificationAuthorizationCenter>()))) {
    m_hydrationLogs.followProfile(m_profileRepository);
    if (!runtimeFolder.isEmpty())
        m_notificationService->keepRecordIn(runtimeFolder + QStringLiteral("/reminders-on-screen.json"));
}

LiveApplicationServices::~LiveApplicationServices() {
    // Nerlo is ending (its Quit, or SIGTERM at logout, both end here). A reminder left on screen would keep
    // buttons that reach no one, or a later Nerlo that knows nothing of it: "Log Glass" would close it and
    // store nothing. Taken back first, one still on its way once the server has given its id, and handed to
    // the bus before the process goes. A server frozen past the limit keeps the one it has not answered.
    m_notificationService->withdrawAll(endingLimit);
    m_notificationServer.flush();
    // The widget's snapshot is left holding every drink stored up to now, those the drain stored among them:
    // the widget adds a parked drink only while no snapshot holds it.
    if (m_widgetSnapshotWriter)
        m_widgetSnapshotWriter->finish(endingLimit);

    // Reverse order of making; the repositories go after everything built over them.
    m_caffeineNotice.reset();
    m_pendingLogDrain.reset();
    m_drainWake.reset();
    m_drainSleep.reset();
    m_widgetSnapshotWriter.reset();
    m_pinnedPresets.reset();
    m_widgetTimelines.reset();
    m_dayBoundaryService.reset();
    m_reminderEngine.reset();
    m_sleepWakeMonitor.reset();
    m_dryingAnimator.reset();
    m_hydrationViewModel.reset();
    m_goalCalculator.reset();
    m_earlierGoalCalculators.clear();
    m_notificationService.reset();
}

ServiceRefs LiveApplicationServices::refs() {
    return ServiceRefs{m_hydrationLogs,     m_presetRepository, m_profileRepository,
                       m_summaryRepository, m_settings,         m_notificationService.get()};
}

QObject* LiveApplicationServices::hydrationViewModel() const {
    return m_hydrationViewModel.get();
}

QObject* LiveApplicationServices::dryingAnimator() const {
    return m_dryingAnimator.get();
}

QObject* LiveApplicationServices::reminderEngine() const {
    return m_reminderEngine.get();
}

void LiveApplicationServices::becomeNotificationCentreDelegate() {
    // The notification service answers the server's actions from the moment it exists: the desktop's
    // server has no delegate to name, and nothing was posted before this point.
}

void LiveApplicationServices::loadProfile() {
    QMetaObject::invokeMethod(
        &m_taskContext, [this] { m_profileRepository.load(); }, Qt::QueuedConnection);
}

void LiveApplicationServices::makeGoalCalculator() {
    if (m_goalCalculator)
        m_earlierGoalCalculators.push_back(std::move(m_goalCalculator));
    m_goalCalculator = std::make_unique<GoalCalculatorService>(m_profileRepository);
}

void LiveApplicationServices::makeHydrationViewModel() {
    m_hydrationViewModel =
        std::make_unique<HydrationViewModel>(m_hydrationLogs, m_profileRepository, *m_goalCalculator);
}

void LiveApplicationServices::makeDryingAnimator() {
    // Bound to the view model, its timer started and evaluated once by its constructor.
    m_dryingAnimator = std::make_unique<DryingAnimator>(*m_hydrationViewModel, m_clock);
}

void LiveApplicationServices::makeReminderEngine() {
    ReminderEngine::Live live = ReminderEngine::live(*m_notificationService, m_hydrationLogs, m_profileRepository,
                                                     m_presetRepository, m_settings);
    m_sleepWakeMonitor = std::move(live.monitor);
    m_reminderEngine = std::move(live.engine);
}

void LiveApplicationServices::startDayBoundaryService() {
    m_dayBoundaryService =
        std::make_unique<DayBoundaryService>(m_profileRepository, m_hydrationLogs, m_summaryRepository, m_settings,
                                             m_clock, std::make_unique<WallClockDeadline>());
    m_dayBoundaryService->start();
}

void LiveApplicationServices::makeWidgetSnapshotWriter() {
    m_widgetTimelines = std::make_unique<SessionBusWidgetTimelines>();
    m_pinnedPresets = m_presetRepository.presetsFeed(PresetFilter::pinned);
    m_widgetSnapshotWriter = std::make_unique<WidgetSnapshotWriter>(
        m_summaryRepository, m_profileRepository, *m_widgetTimelines, std::make_unique<WallClockDeadline>(),
        QtTimerFactory::shared(), m_clock);
    m_widgetSnapshotWriter->connectInputs(m_hydrationLogs, *m_goalCalculator, *m_pinnedPresets, m_persistence);
}

void LiveApplicationServices::startPendingLogDrain() {
    // The drain hears logind on its own subscription, so a wake reaches it whatever the reminders do.
    m_drainSleep = std::make_unique<SystemSleep>();
    m_drainWake = std::make_unique<WakeSource>();
    QObject::connect(m_drainSleep.get(), &SystemSleep::didWake, m_drainWake.get(),
                     [wake = m_drainWake.get()] { wake->sleepStateChanged(false); });
    m_drainSleep->start();
    m_pendingLogDrain = std::make_unique<PendingLogDrainService>(m_hydrationLogs, m_presetRepository);
    if (m_widgetSnapshotWriter) {
        m_pendingLogDrain->followSnapshots(m_widgetSnapshotWriter->lastWritten());
        QObject::connect(m_widgetSnapshotWriter.get(), &WidgetSnapshotWriter::written, m_pendingLogDrain.get(),
                         &PendingLogDrainService::snapshotWritten);
        QObject::connect(m_pendingLogDrain.get(), &PendingLogDrainService::awaitsSnapshot, m_widgetSnapshotWriter.get(),
                         &WidgetSnapshotWriter::keepNaming);
    }
    m_pendingLogDrain->start(m_drainWake.get());
    // Drinks parked while Nerlo was not running are stored now, not at the folder's next change.
    m_pendingLogDrain->scheduleDrain(0);
}

void LiveApplicationServices::startReminderEngine() {
    m_reminderEngine->start();
}

void LiveApplicationServices::makeCaffeineNotice() {
    m_caffeineNotice = std::make_unique<CaffeineNoticeService>(m_hydrationLogs, *m_notificationService, m_settings);
}

void LiveApplicationServices::migrateDefaultIcons() {
    QMetaObject::invokeMethod(
        &m_taskContext, [this] { m_presetRepository.migrateDefaultIcons(); }, Qt::QueuedConnection);
}

GoalCalculatorService* LiveApplicationServices::ensureGoalCalculator() {
    if (!m_goalCalculator)
        m_goalCalculator = std::make_unique<GoalCalculatorService>(m_profileRepository);
    return m_goalCalculator.get();
}

} // namespace Nerlo
