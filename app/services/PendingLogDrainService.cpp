/*
 * Moves drinks that the widget parked as files in the shared container into the hydration log. A
 * watcher on the pending-logs folder and an optional wake signal each queue a drain. Queued drains
 * run one after another, each after its own delay on a single-shot timer, and idle is emitted once
 * the queue is empty. A drain loads every parked drink and stores them one at a time: each
 * continuation calls processNext with the drinks still left, so only one addLog is in flight at a
 * time.
 */
#include "PendingLogDrainService.h"

#include "app/records/DrinkPresetRepository.h"
#include "app/records/HydrationLogRepository.h"
#include "app/services/SharedContainer.h"
#include "platform/GuardedThen.h"
#include "platform/Logging.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>

namespace Nerlo {

PendingLogDrainService::PendingLogDrainService(HydrationLogRepository& hydrationLogs, DrinkPresetRepository& presets,
                                               TimerFactory& timers, const Clock& clock, QObject* parent)
    : QObject(parent), m_hydrationLogs(hydrationLogs), m_presets(presets), m_clock(clock),
      m_delay(timers.makeTimer(Timer::Mode::singleShot, Timer::Precision::coarse)) {
    // Each timeout runs one drain, and the timer is single-shot, so one scheduled delay leads to
    // one drain.
    connect(m_delay.get(), &Timer::timeout, this, &PendingLogDrainService::drain);
}

PendingLogDrainService::~PendingLogDrainService() = default;

void PendingLogDrainService::start(WakeSource* wake) {
    const auto container = sharedContainerPath();
    // Without a shared container there is nothing to watch, and no drain is ever scheduled by file
    // or wake events.
    if (!container)
        return;
    const QString folder = *container + QLatin1Char('/') + PendingDrinkLog::folderName;
    // The folder is created before it is watched, because QFileSystemWatcher::addPath fails for a
    // path that does not exist.
    QDir().mkpath(folder);
    // The folder, not the container: the snapshot written into the container must not wake the drain.
    m_watcher = std::make_unique<QFileSystemWatcher>();
    // A file in the folder's place would be watched as a file, and never report a parked drink.
    if (!QFileInfo(folder).isDir() || !m_watcher->addPath(folder)) {
        m_watcher.reset();
        qCCritical(Logger::widget, "Could not watch the pending-logs directory");
        return;
    }
    // Each directory change queues its own drain. A burst of changes queues several drains, and
    // each later one reloads whatever files are still parked.
    connect(m_watcher.get(), &QFileSystemWatcher::directoryChanged, this, [this] { scheduleDrain(eventDelayMs); });
    if (wake)
        m_wakeConnection = connect(wake, &WakeSource::didWake, this, [this] { scheduleDrain(eventDelayMs); });
}

void PendingLogDrainService::stop() {
    m_watcher.reset();
    // A drain that is already queued or running still finishes; stop only cuts off new events.
    disconnect(m_wakeConnection);
}

void PendingLogDrainService::scheduleDrain(int delayMs) {
    // Delays wait in order. While one drain runs, a new request waits in the queue instead of
    // starting a second drain beside it.
    m_queuedDelays.append(delayMs);
    if (!m_draining)
        startNextDrain();
}

void PendingLogDrainService::startNextDrain() {
    if (m_queuedDelays.isEmpty()) {
        // m_draining is cleared only when the queue is empty, so the next request starts a drain
        // at once.
        m_draining = false;
        Q_EMIT idle();
        return;
    }
    m_draining = true;
    const int delayMs = m_queuedDelays.takeFirst();
    // A positive delay waits for the timer, whose timeout calls drain. Zero or a negative delay
    // drains immediately.
    if (delayMs > 0)
        m_delay->start(std::chrono::milliseconds(delayMs));
    else
        drain();
}

void PendingLogDrainService::drain() {
    processNext(PendingDrinkLog::loadAll());
}

void PendingLogDrainService::processNext(QList<ParkedDrink> parked) {
    // Skips drinks this service has already stored, so an id is not logged twice even if its file
    // is listed again.
    while (!parked.isEmpty() && m_drained.contains(parked.first().drink.id))
        parked.removeFirst();
    if (parked.isEmpty()) {
        startNextDrain();
        return;
    }
    const ParkedDrink next = parked.takeFirst();
    if (!next.drink.presetId) {
        // A drink with no preset id is stored under a preset built from the fields it was parked
        // with.
        store(next, transientPreset(next.drink, m_clock.now()), parked);
        return;
    }
    guardedThen(m_presets.preset(*next.drink.presetId), this,
                [this, next, parked](const std::optional<DrinkPreset>& preset) {
                    // The preset as it is now, so a renamed drink is stored under its current name.
                    store(next, preset ? *preset : transientPreset(next.drink, m_clock.now()), parked);
                });
}

void PendingLogDrainService::store(const ParkedDrink& parked, const DrinkPreset& preset, QList<ParkedDrink> rest) {
    // A clock set wrong in the widget's process must not put a drink into a day that has not begun.
    const QDateTime now = m_clock.now();
    // Example: a drink parked for 10:05 when now is 10:00 is stored at 10:00. An earlier time is
    // kept as it is.
    const QDateTime time = parked.drink.requestedAt > now ? now : parked.drink.requestedAt;
    auto stored =
        guardedThen(m_hydrationLogs.addLog(preset, LogSource::widget, parked.drink.amountMl, time, parked.drink.id),
                    this, [this, parked, rest](const HydrationLog&) {
                        // The id is recorded before the file is removed, so a later drain skips
                        // the drink even if the file is still there.
                        m_drained.insert(parked.drink.id);
                        PendingDrinkLog::remove(parked);
                        qCInfo(Logger::widget, "Logged %fml handed off by the widget", parked.drink.amountMl);
                        processNext(rest);
                    });
    // A failed store is logged and the remaining drinks still go on, so one bad drink does not
    // halt the queue. Its file is not removed, so the next drain tries it again.
    auto known = guardedOnFailed(stored, this, [this, rest](const Failure& failure) {
        qCCritical(Logger::widget, "Could not drain a pending widget log: %s", qUtf8Printable(failure.text()));
        processNext(rest);
    });
    // This handler takes no failure argument and handles failures the Failure handler does not
    // take. It logs them as unknown and keeps the chain moving to processNext.
    guardedOnFailed(known, this, [this, rest] {
        qCCritical(Logger::widget, "Could not drain a pending widget log: %s", "unknown error");
        processNext(rest);
    });
}

DrinkPreset PendingLogDrainService::transientPreset(const PendingDrinkLog& drink, const QDateTime& now) {
    // A fresh UUID is used only when the drink names no preset. Caffeine falls back to 0 when the
    // widget recorded none.
    return DrinkPreset{
        .id = drink.presetId.value_or(QUuid::createUuid()),
        .name = drink.presetName,
        .volumeMl = drink.amountMl,
        .icon = drink.presetIcon,
        .drinkKind = DrinkKind::custom,
        .hydrationCoefficient = drink.hydrationCoefficient,
        .sortOrder = 0,
        .isPinnedToQuickAdd = false,
        .isDefault = false,
        .createdAt = now,
        .updatedAt = now,
        .caffeineMgPer100Ml = drink.caffeineMgPer100Ml.value_or(0),
    };
}

} // namespace Nerlo
