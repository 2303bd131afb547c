#pragma once

#include "app/records/store/DrinkPreset.h"
#include "app/records/store/HydrationLog.h"
#include "app/records/store/PersistenceController.h"
#include "app/services/shared/PendingDrinkLog.h"
#include "app/services/shared/WidgetSnapshot.h"
#include "platform/core/Clock.h"
#include "platform/core/Timer.h"

#include <QObject>
#include <QSet>
#include <QUuid>
#include <chrono>
#include <memory>
#include <optional>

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
// "pending-logs" folder changes, after the machine wakes, and when asked; drains never overlap. Each drink
// is stored under its parked id, so a drink stored by a process that died before deleting the file is not
// stored again by the next. A drink that could not be stored is tried again on a timer, waiting twice as
// long after each retry that fails again. Each drink is stored on a turn of the event loop of its own, so a
// long drain never keeps the interface waiting. Main thread only.
//
// Following the widget's snapshot, a stored drink's file stays until a written snapshot accounts for the
// drink: names it, or is of another day than the drink's log (or the log is deleted). The widget adds every
// parked drink of its snapshot's day that the snapshot does not name, so Nerlo ending at any point of a
// drain leaves each drink counted once: in the snapshot's total, or by its file. A snapshot names a bounded
// number of drinks, the ones seen stored last, so the drain stores no further drink while
// maxAwaitingSnapshot files wait; however many are parked, each waiting drink is then among those named. It
// goes on at the next snapshot written, and needs no timer of its own: the writer tries a refused write again.
class PendingLogDrainService : public QObject {
    Q_OBJECT

public:
    static constexpr int eventDelayMs = 120;
    static constexpr std::chrono::seconds firstRetryDelay{30};
    static constexpr std::chrono::seconds longestRetryDelay{30 * 60};
    // A hundredth of the snapshot's bound: a drink leaves the names only once nearly ten thousand more were
    // stored after its file went, far more than Nerlo stores while the widget reads the folder and then the
    // snapshot. A drain of more drinks waits for the snapshot once every so many, a fraction of a second.
    static constexpr qsizetype maxAwaitingSnapshot = WidgetSnapshot::maxStoredPendingIds / 100;

    PendingLogDrainService(HydrationLogRepository& hydrationLogs, DrinkPresetRepository& presets,
                           TimerFactory& timers = QtTimerFactory::shared(), const Clock& clock = SystemClock::shared(),
                           QObject* parent = nullptr);
    ~PendingLogDrainService() override;

    // Watches the folder (creating it) and follows the wake source. Without a container nothing is set up;
    // a folder that cannot be watched is reported once and then wakes are not followed either.
    void start(WakeSource* wake = nullptr);
    void stop();

    // From now on a stored drink's file waits for a written snapshot that accounts for it (see above),
    // `lastWritten` being the latest so far; snapshotWritten() tells each one after. Without this a file goes
    // as soon as its drink is stored.
    void followSnapshots(const std::optional<WidgetSnapshot>& lastWritten);
    void snapshotWritten(const WidgetSnapshot& snapshot);

    // Asks for a drain `delayMs` from now, or that long after the running one finishes. Requests made
    // before a drain begins are one drain: it reads the folder as it is then, so a burst of changes (the
    // drain's own deletions among them) costs one more look at the folder, not one per change.
    void scheduleDrain(int delayMs);

    // The preset a parked drink is stored with when its own no longer exists (or it named none).
    static DrinkPreset transientPreset(const PendingDrinkLog& drink, const QDateTime& now);

Q_SIGNALS:
    // The last drain asked for has finished.
    void idle();
    // A drink is stored (again, when an earlier Nerlo stored it before it ended) and its file waits for a
    // snapshot that accounts for it.
    void awaitsSnapshot(const Nerlo::HydrationLog& log);

private:
    void startDrain(int delayMs);
    void drain();
    void reportSkipped(const QList<SkippedEntry>& skipped);
    void processNext();
    void store(const ParkedDrink& parked, const DrinkPreset& preset);
    void stored(const ParkedDrink& parked, const HydrationLog& log);
    void takeSnapshot(const WidgetSnapshot& snapshot);
    bool accountedFor(const HydrationLog& log) const;
    void failed(const QString& reason);
    void drainFinished();

    HydrationLogRepository& m_hydrationLogs;
    DrinkPresetRepository& m_presets;
    const Clock& m_clock;
    std::unique_ptr<Timer> m_delay;
    std::unique_ptr<Timer> m_retry;
    std::unique_ptr<QFileSystemWatcher> m_watcher;
    QMetaObject::Connection m_wakeConnection;
    // A drain waiting for its delay or running.
    bool m_draining = false;
    // The delay of the drain asked for while one runs.
    std::optional<int> m_nextDelayMs;
    // The running drain's drinks, and the next one to store.
    QList<ParkedDrink> m_parked;
    qsizetype m_nextParked = 0;
    // Held while a pass stores more than one drink.
    std::optional<PersistenceController::BulkWrites> m_bulk;
    bool m_passFailed = false;
    // The retry timer asked for a pass, and the running pass is that one.
    bool m_retryDue = false;
    bool m_passIsRetry = false;
    // The wait before the next retry.
    std::chrono::seconds m_retryDelay = firstRetryDelay;
    QSet<QUuid> m_drained;
    bool m_followsSnapshots = false;
    // The day of the last snapshot written (none yet) and the drinks it names; the drinks stored whose files
    // wait for a snapshot that accounts for them.
    std::optional<QString> m_snapshotDay;
    QSet<QUuid> m_snapshotNames;
    QList<std::pair<ParkedDrink, HydrationLog>> m_awaitingSnapshot;
    // The running drain stopped at maxAwaitingSnapshot and goes on at the next snapshot written.
    bool m_heldForSnapshot = false;
    // Entries already reported as not drinks; each is named once while it stays.
    QSet<QString> m_reportedSkips;
};

} // namespace Nerlo
