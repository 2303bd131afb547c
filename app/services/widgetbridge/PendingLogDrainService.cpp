#include "PendingLogDrainService.h"

#include "app/records/core/DayKey.h"
#include "app/records/store/DrinkPresetRepository.h"
#include "app/records/store/HydrationLogRepository.h"
#include "app/services/shared/SharedContainer.h"
#include "platform/core/Logging.h"
#include "platform/core/OwnerOnly.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFutureWatcher>
#include <algorithm>
#include <exception>

namespace Nerlo {

namespace {

// A file name is anyone's text: a control character in it could forge lines of the log.
QString printable(QString text) {
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control)
            c = u'?';
    }
    return text;
}

// Calls `done` on the drain's thread once `future` has finished, with whatever it ended in: a result, a
// failure of any type, or a cancellation (the store gone, a continuation dropped). guardedThen passes a
// cancellation by, and a drain waiting for a drink that never answers would never drain again. The watcher
// reports through the event loop, so every drink also lets what waits there (a click on the tray) run
// before the next one; it goes with the drain, so nothing arrives after.
template <typename T, typename Done> void whenFinished(QFuture<T> future, QObject* receiver, Done done) {
    auto* watcher = new QFutureWatcher<T>(receiver);
    QObject::connect(watcher, &QFutureWatcherBase::finished, receiver, [watcher, done = std::move(done)]() mutable {
        watcher->deleteLater();
        done(watcher->future());
    });
    watcher->setFuture(std::move(future));
}

// What a finished future ended in other than a result, for the log; nothing when it holds one.
template <typename T> std::optional<QString> whyNoResult(QFuture<T> future) {
    try {
        future.waitForFinished(); // finished already: this only rethrows its failure
    } catch (const Failure& failure) {
        return failure.text();
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
    if (future.isCanceled() || future.resultCount() == 0)
        return QStringLiteral("the store gave no answer");
    return std::nullopt;
}

} // namespace

PendingLogDrainService::PendingLogDrainService(HydrationLogRepository& hydrationLogs, DrinkPresetRepository& presets,
                                               TimerFactory& timers, const Clock& clock, QObject* parent)
    : QObject(parent), m_hydrationLogs(hydrationLogs), m_presets(presets), m_clock(clock),
      m_delay(timers.makeTimer(Timer::Mode::singleShot, Timer::Precision::coarse)),
      m_retry(timers.makeTimer(Timer::Mode::singleShot, Timer::Precision::coarse)) {
    connect(m_delay.get(), &Timer::timeout, this, &PendingLogDrainService::drain);
    connect(m_retry.get(), &Timer::timeout, this, [this] {
        m_retryDue = true;
        scheduleDrain(0);
    });
}

PendingLogDrainService::~PendingLogDrainService() = default;

void PendingLogDrainService::start(WakeSource* wake) {
    const auto container = sharedContainerPath();
    if (!container)
        return;
    const QString folder = *container + QLatin1Char('/') + PendingDrinkLog::folderName;
    OwnerOnly::makeFolder(folder, Logger::widget());
    // The folder, not the container: the snapshot written into the container must not wake the drain.
    m_watcher = std::make_unique<QFileSystemWatcher>();
    // A file in the folder's place would be watched as a file, and never report a parked drink.
    if (!QFileInfo(folder).isDir() || !m_watcher->addPath(folder)) {
        m_watcher.reset();
        qCCritical(Logger::widget, "Could not watch the pending-logs directory");
        return;
    }
    connect(m_watcher.get(), &QFileSystemWatcher::directoryChanged, this, [this] { scheduleDrain(eventDelayMs); });
    if (wake)
        m_wakeConnection = connect(wake, &WakeSource::didWake, this, [this] { scheduleDrain(eventDelayMs); });
}

void PendingLogDrainService::stop() {
    m_watcher.reset();
    m_retry->stop();
    disconnect(m_wakeConnection);
}

void PendingLogDrainService::scheduleDrain(int delayMs) {
    if (!m_draining) {
        startDrain(delayMs);
        return;
    }
    if (m_delay->isActive()) {
        // The drain that has not begun reads the folder as it will be; only an earlier start is news.
        if (delayMs <= 0) {
            m_delay->stop();
            drain();
        }
        return;
    }
    m_nextDelayMs = std::min(m_nextDelayMs.value_or(delayMs), delayMs);
}

void PendingLogDrainService::startDrain(int delayMs) {
    m_draining = true;
    if (delayMs > 0)
        m_delay->start(std::chrono::milliseconds(delayMs));
    else
        drain();
}

void PendingLogDrainService::drain() {
    ParkedFolder folder = PendingDrinkLog::scan();
    reportSkipped(folder.skipped);
    m_parked = std::move(folder.drinks);
    m_nextParked = 0;
    // What the interface shows of today follows a pass of many drinks at its own pace, not drink by drink.
    if (m_parked.size() > 1)
        m_bulk.emplace(m_hydrationLogs.persistence());
    m_passFailed = false;
    m_passIsRetry = std::exchange(m_retryDue, false);
    processNext();
}

void PendingLogDrainService::reportSkipped(const QList<SkippedEntry>& skipped) {
    // Named once while it stays; forgotten once gone, so the set holds no more than the folder.
    QSet<QString> present;
    for (const SkippedEntry& entry : skipped) {
        present.insert(entry.name);
        if (!m_reportedSkips.contains(entry.name))
            qCWarning(Logger::widget, "Skipped \"%s\" in the pending-logs directory: %s",
                      qUtf8Printable(printable(entry.name)), qUtf8Printable(printable(entry.reason)));
    }
    m_reportedSkips = std::move(present);
}

void PendingLogDrainService::processNext() {
    while (m_nextParked < m_parked.size() && m_drained.contains(m_parked.at(m_nextParked).drink.id))
        ++m_nextParked;
    if (m_nextParked == m_parked.size()) {
        drainFinished();
        return;
    }
    if (m_followsSnapshots && m_awaitingSnapshot.size() >= maxAwaitingSnapshot) {
        m_heldForSnapshot = true;
        return;
    }
    const ParkedDrink next = m_parked.at(m_nextParked++);
    if (!next.drink.presetId) {
        store(next, transientPreset(next.drink, m_clock.now()));
        return;
    }
    whenFinished(m_presets.preset(*next.drink.presetId), this,
                 [this, next](const QFuture<std::optional<DrinkPreset>>& lookup) {
                     // A lookup that found nothing is a preset deleted since; one that broke says nothing
                     // about the preset, so the drink waits for a later pass rather than lose its drink.
                     if (const auto reason = whyNoResult(lookup)) {
                         failed(*reason);
                         return;
                     }
                     const std::optional<DrinkPreset> preset = lookup.result();
                     // The preset as it is now, so a renamed drink is stored under its current name.
                     store(next, preset ? *preset : transientPreset(next.drink, m_clock.now()));
                 });
}

void PendingLogDrainService::store(const ParkedDrink& parked, const DrinkPreset& preset) {
    // A clock set wrong in the widget's process must not put a drink into a day that has not begun.
    const QDateTime now = m_clock.now();
    const QDateTime time = parked.drink.requestedAt > now ? now : parked.drink.requestedAt;
    whenFinished(m_hydrationLogs.addLog(preset, LogSource::widget, parked.drink.amountMl, time, parked.drink.id), this,
                 [this, parked](const QFuture<HydrationLog>& added) {
                     if (const auto reason = whyNoResult(added))
                         failed(*reason);
                     else
                         stored(parked, added.result());
                 });
}

void PendingLogDrainService::stored(const ParkedDrink& parked, const HydrationLog& log) {
    m_drained.insert(parked.drink.id);
    if (!m_followsSnapshots || accountedFor(log)) {
        PendingDrinkLog::remove(parked);
    } else {
        m_awaitingSnapshot.append({parked, log});
        Q_EMIT awaitsSnapshot(log);
    }
    qCInfo(Logger::widget, "Logged %fml handed off by the widget", parked.drink.amountMl);
    processNext();
}

void PendingLogDrainService::followSnapshots(const std::optional<WidgetSnapshot>& lastWritten) {
    m_followsSnapshots = true;
    if (lastWritten)
        takeSnapshot(*lastWritten);
}

void PendingLogDrainService::takeSnapshot(const WidgetSnapshot& snapshot) {
    // The widget adds the file of a drink of the snapshot's day that the snapshot does not name.
    m_snapshotDay = DayKey::dayKey(snapshot.updatedAt, snapshot.dayStartHour.value_or(DayKey::defaultDayStartHour));
    const QList<QUuid> names = snapshot.storedPendingIds.value_or(QList<QUuid>());
    m_snapshotNames = QSet<QUuid>(names.cbegin(), names.cend());
}

void PendingLogDrainService::snapshotWritten(const WidgetSnapshot& snapshot) {
    takeSnapshot(snapshot);
    m_awaitingSnapshot.removeIf([this](const std::pair<ParkedDrink, HydrationLog>& entry) {
        if (!accountedFor(entry.second))
            return false;
        PendingDrinkLog::remove(entry.first);
        return true;
    });
    if (std::exchange(m_heldForSnapshot, false))
        processNext();
}

bool PendingLogDrainService::accountedFor(const HydrationLog& log) const {
    // A deleted drink counts nowhere, and its file would only add it back.
    if (log.deletedAt)
        return true;
    if (!m_snapshotDay)
        return false;
    // A drink the store keeps in another day than the snapshot's is not in its total, with its file or without.
    return log.assignedDayKey != *m_snapshotDay || m_snapshotNames.contains(log.id);
}

void PendingLogDrainService::failed(const QString& reason) {
    qCCritical(Logger::widget, "Could not drain a pending widget log: %s", qUtf8Printable(reason));
    m_passFailed = true;
    processNext();
}

void PendingLogDrainService::drainFinished() {
    m_parked.clear();
    m_nextParked = 0;
    m_bulk.reset();
    // Nothing else may ever change the folder (no wake, no quick add), so a drink that failed is tried
    // again by the clock, less often each time the retry fails again (a full disk, no profile yet). Passes
    // in between (the folder changed, the machine woke) neither put the retry off nor lengthen its wait.
    if (m_passFailed) {
        if (m_passIsRetry)
            m_retryDelay = std::min(m_retryDelay * 2, longestRetryDelay);
        if (m_passIsRetry || !m_retry->isActive())
            m_retry->start(m_retryDelay);
    } else {
        m_retry->stop();
        m_retryDelay = firstRetryDelay;
    }
    if (const auto next = std::exchange(m_nextDelayMs, std::nullopt)) {
        startDrain(*next);
        return;
    }
    m_draining = false;
    Q_EMIT idle();
}

DrinkPreset PendingLogDrainService::transientPreset(const PendingDrinkLog& drink, const QDateTime& now) {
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

#include "moc_PendingLogDrainService.cpp"
