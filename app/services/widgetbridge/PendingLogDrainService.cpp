#include "PendingLogDrainService.h"

#include "app/records/store/DrinkPresetRepository.h"
#include "app/records/store/HydrationLogRepository.h"
#include "app/services/shared/SharedContainer.h"
#include "platform/core/GuardedThen.h"
#include "platform/core/Logging.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <algorithm>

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

} // namespace

PendingLogDrainService::PendingLogDrainService(HydrationLogRepository& hydrationLogs, DrinkPresetRepository& presets,
                                               TimerFactory& timers, const Clock& clock, QObject* parent)
    : QObject(parent), m_hydrationLogs(hydrationLogs), m_presets(presets), m_clock(clock),
      m_delay(timers.makeTimer(Timer::Mode::singleShot, Timer::Precision::coarse)),
      m_retry(timers.makeTimer(Timer::Mode::singleShot, Timer::Precision::coarse)) {
    connect(m_delay.get(), &Timer::timeout, this, &PendingLogDrainService::drain);
    connect(m_retry.get(), &Timer::timeout, this, [this] { scheduleDrain(0); });
}

PendingLogDrainService::~PendingLogDrainService() = default;

void PendingLogDrainService::start(WakeSource* wake) {
    const auto container = sharedContainerPath();
    if (!container)
        return;
    const QString folder = *container + QLatin1Char('/') + PendingDrinkLog::folderName;
    QDir().mkpath(folder);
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
    m_passFailed = false;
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
    const ParkedDrink next = m_parked.at(m_nextParked++);
    if (!next.drink.presetId) {
        store(next, transientPreset(next.drink, m_clock.now()));
        return;
    }
    guardedThen(m_presets.preset(*next.drink.presetId), this, [this, next](const std::optional<DrinkPreset>& preset) {
        // The preset as it is now, so a renamed drink is stored under its current name.
        store(next, preset ? *preset : transientPreset(next.drink, m_clock.now()));
    });
}

void PendingLogDrainService::store(const ParkedDrink& parked, const DrinkPreset& preset) {
    // A clock set wrong in the widget's process must not put a drink into a day that has not begun.
    const QDateTime now = m_clock.now();
    const QDateTime time = parked.drink.requestedAt > now ? now : parked.drink.requestedAt;
    auto added =
        guardedThen(m_hydrationLogs.addLog(preset, LogSource::widget, parked.drink.amountMl, time, parked.drink.id),
                    this, [this, parked](const HydrationLog&) { stored(parked); });
    auto known = guardedOnFailed(added, this, [this](const Failure& failure) { failed(failure.text()); });
    guardedOnFailed(known, this, [this] { failed(QStringLiteral("unknown error")); });
}

void PendingLogDrainService::stored(const ParkedDrink& parked) {
    m_drained.insert(parked.drink.id);
    PendingDrinkLog::remove(parked);
    qCInfo(Logger::widget, "Logged %fml handed off by the widget", parked.drink.amountMl);
    processNext();
}

void PendingLogDrainService::failed(const QString& reason) {
    qCCritical(Logger::widget, "Could not drain a pending widget log: %s", qUtf8Printable(reason));
    m_passFailed = true;
    processNext();
}

void PendingLogDrainService::drainFinished() {
    m_parked.clear();
    m_nextParked = 0;
    // Nothing else may ever change the folder (no wake, no quick add), so a drink that failed is tried
    // again by the clock, less often each time it fails again (a full disk, no profile yet).
    if (m_passFailed) {
        m_retry->start(m_retryDelay);
        m_retryDelay = std::min(m_retryDelay * 2, longestRetryDelay);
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
