#pragma once

#include "ReminderFocusHold.h"
#include "SleepWakeMonitor.h"
#include "app/records/store/ReminderContracts.h"
#include "platform/core/Clock.h"
#include "platform/core/Timer.h"

#include <QObject>
#include <QTimeZone>
#include <deque>
#include <functional>
#include <memory>

namespace Nerlo {

class DrinkPresetRepository;
class HydrationLogRepository;
class NotificationService;
class SettingsStore;
class UserProfileRepository;

// Decides every 300 s whether to remind the user to drink (behind the day's pace, the interval passed,
// and nothing holding reminders back), posts the reminder, and carries out the reminder's actions. Ticks,
// snoozes and logs from a notification run one after another through one queue, so two decisions never
// overlap and a snooze never slips in while a reminder is being posted. Main thread only.
class ReminderEngine : public QObject, public NotificationActionRouting {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds tickInterval{300};
    static constexpr double glassMl = 250;
    static constexpr int dailyCap = 8;

    // `drinks` may be null: every reminder then offers the plain glass.
    ReminderEngine(ReminderNotificationScheduling& notifications, ReminderHydrationLogging& hydrationLogs,
                   ReminderSnapshotProviding& snapshotProvider, ReminderDrinkProviding* drinks, SettingsStore& settings,
                   const Clock& clock = SystemClock::shared(), const QTimeZone& zone = processTimeZone(),
                   TimerFactory& timers = QtTimerFactory::shared(), QObject* parent = nullptr);
    ~ReminderEngine() override;

    struct Live {
        std::unique_ptr<ReminderEngine> engine;
        std::unique_ptr<SleepWakeMonitor> monitor; // started
    };
    // Builds and wires the engine as the application runs it: its snapshot provider, the sleep and wake
    // monitor (started), the focus detector and hold; the engine becomes the notification service's
    // router. The engine is not started.
    static Live live(NotificationService& notifications, HydrationLogRepository& hydrationLogs,
                     UserProfileRepository& profiles, DrinkPresetRepository& presets, SettingsStore& settings,
                     TimerFactory& timers = QtTimerFactory::shared());

    void start();
    void stop();
    void reconfigure();
    bool isArmed() const { return m_timer && m_timer->isActive(); }

    // One decision; true when it was due (also in silent mode).
    QFuture<bool> tick();
    QFuture<void> snooze(SnoozeDuration duration);
    QFuture<void> logFromNotification(std::optional<QUuid> presetId, std::optional<double> amountMl) override;
    QFuture<void> snooze30() override { return snooze(SnoozeDuration::min30); }
    QFuture<void> snooze1h() override { return snooze(SnoozeDuration::hour1); }
    QFuture<void> muteToday() override { return snooze(SnoozeDuration::today); }

    void handleSleepWake(const SleepWakeEvent& event);
    // The engine keeps the hold; null drops it.
    void setFocusHold(std::unique_ptr<ReminderFocusHold> hold);
    ReminderFocusHold* focusHold() const { return m_focusHold.get(); }
    // Keeps the sleep and wake subscription to `monitor` until stop().
    void subscribe(SleepWakeMonitor& monitor);

    bool isPaused() const { return m_isPaused; }
    const std::optional<QDateTime>& wakeGraceUntil() const { return m_wakeGraceUntil; }

    // The due decision on a snapshot; changes nothing but a stored time that lies absurdly far ahead.
    bool evaluate(const ReminderSnapshot& snapshot);

private:
    using Job = std::function<void(std::function<void()> done)>;
    void enqueue(Job job);
    void runNext();

    void armTimer();
    void resetDailyCapIfNeeded(const QString& dayKey);
    void fire(const ReminderSnapshot& snapshot, std::function<void()> done);
    QString nextMessage();
    void makeLogAction(UnitSystem unitSystem, std::function<void(ReminderLogAction)> done);
    void recordFired(const QString& dayKey);

    ReminderNotificationScheduling& m_notifications;
    ReminderHydrationLogging& m_hydrationLogs;
    ReminderSnapshotProviding& m_snapshotProvider;
    ReminderDrinkProviding* m_drinkProvider;
    SettingsStore& m_settings;
    const Clock& m_clock;
    QTimeZone m_zone;
    TimerFactory& m_timers;
    std::unique_ptr<Timer> m_timer;
    QMetaObject::Connection m_wakeSubscription;
    std::optional<QDateTime> m_wakeGraceUntil;
    bool m_isPaused = false;
    std::unique_ptr<ReminderFocusHold> m_focusHold;
    // Owned here when live() built them.
    std::vector<std::unique_ptr<QObject>> m_owned;

    std::deque<Job> m_queue;
    bool m_running = false;
};

} // namespace Nerlo
