#pragma once

#include "app/records/DrinkPreset.h"
#include "app/services/PendingDrinkLog.h"
#include "platform/Clock.h"
#include "platform/Timer.h"

#include <QObject>
#include <QSet>
#include <QUuid>
#include <memory>

class QFileSystemWatcher;

namespace Nerlo {

class DrinkPresetRepository;
class HydrationLogRepository;

// Tells the drain that the machine has woken up. The system's "about to sleep" signal adapts to it
// through sleepStateChanged().
class WakeSource : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Connect a "preparing for sleep (bool)" signal here: false, the end of a sleep, is a wake.
    void sleepStateChanged(bool aboutToSleep) {
        if (!aboutToSleep)
            Q_EMIT didWake();
    }

Q_SIGNALS:
    void didWake();
};

// Turns the drinks the widget parked into stored logs and deletes their files. It drains when the
// "pending-logs" folder changes, after the machine wakes, and when asked; drains never overlap and run in
// the order they were asked for. Each drink is stored under its parked id, so a drink stored by a process
// that died before deleting the file is not stored again by the next. Main thread only.
class PendingLogDrainService : public QObject {
    Q_OBJECT

public:
    static constexpr int eventDelayMs = 120;

    PendingLogDrainService(HydrationLogRepository& hydrationLogs, DrinkPresetRepository& presets,
                           TimerFactory& timers = QtTimerFactory::shared(), const Clock& clock = SystemClock::shared(),
                           QObject* parent = nullptr);
    ~PendingLogDrainService() override;

    // Watches the folder (creating it) and follows the wake source. Without a container nothing is set up;
    // a folder that cannot be watched is reported once and then wakes are not followed either.
    void start(WakeSource* wake = nullptr);
    void stop();

    // Queues one drain after the ones already queued, started `delayMs` after the one before has finished.
    void scheduleDrain(int delayMs);

    // The preset a parked drink is stored with when its own no longer exists (or it named none).
    static DrinkPreset transientPreset(const PendingDrinkLog& drink, const QDateTime& now);

Q_SIGNALS:
    // The queue of drains ran empty.
    void idle();

private:
    void startNextDrain();
    void drain();
    void processNext(QList<ParkedDrink> parked);
    void store(const ParkedDrink& parked, const DrinkPreset& preset, QList<ParkedDrink> rest);

    HydrationLogRepository& m_hydrationLogs;
    DrinkPresetRepository& m_presets;
    const Clock& m_clock;
    std::unique_ptr<Timer> m_delay;
    std::unique_ptr<QFileSystemWatcher> m_watcher;
    QMetaObject::Connection m_wakeConnection;
    QList<int> m_queuedDelays;
    bool m_draining = false;
    QSet<QUuid> m_drained;
};

} // namespace Nerlo
