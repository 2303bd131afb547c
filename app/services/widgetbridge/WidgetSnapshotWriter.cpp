#include "WidgetSnapshotWriter.h"

#include "app/records/core/DayKey.h"
#include "app/records/store/DailySummaryRepository.h"
#include "app/records/store/DrinkChoice.h"
#include "app/records/store/GoalCalculatorService.h"
#include "app/records/store/HydrationLogRepository.h"
#include "app/records/store/PersistenceController.h"
#include "app/records/store/StoreFeed.h"
#include "app/records/store/UserProfileRepository.h"
#include "app/services/shared/SharedContainer.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/GuardedThen.h"
#include "platform/core/Logging.h"
#include "platform/core/WidgetTimelines.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QMap>
#include <QSemaphore>
#include <algorithm>
#include <memory>

namespace Nerlo {

WidgetSnapshotWriter::WidgetSnapshotWriter(DailySummaryRepository& dailySummaries,
                                           UserProfileRepository& profileRepository, WidgetTimelines& timelines,
                                           std::unique_ptr<Deadline> endOfDay, TimerFactory& timers, const Clock& clock,
                                           QTimeZone zone, QObject* parent)
    : QObject(parent), m_dailySummaries(dailySummaries), m_profileRepository(profileRepository), m_timelines(timelines),
      m_endOfDay(std::move(endOfDay)), m_clock(clock), m_zone(std::move(zone)),
      m_retry(timers.makeTimer(Timer::Mode::singleShot, Timer::Precision::coarse)) {
    m_endOfDay->setParent(this);
    connect(m_endOfDay.get(), &Deadline::fired, this, &WidgetSnapshotWriter::scheduleWrite);
    connect(m_retry.get(), &Timer::timeout, this, &WidgetSnapshotWriter::scheduleWrite);
}

WidgetSnapshotWriter::~WidgetSnapshotWriter() = default;

void WidgetSnapshotWriter::connectInputs(HydrationLogRepository& hydrationLogs, GoalCalculatorService& goal,
                                         StoreFeed<QList<DrinkPreset>>& pinnedPresets,
                                         PersistenceController& persistence) {
    // One first write, once every input is in: a store quick enough to answer before the next input is read
    // would otherwise write a snapshot with only the inputs read so far (a goal of zero, say), and the widget
    // would show it for a moment.
    m_readingInputs = true;
    m_hydrationLogs = &hydrationLogs;
    auto& todayLogs = hydrationLogs.todayLogs();
    connect(&todayLogs, &StoreFeedSignals::changed, this, [this, &todayLogs] { updateTodayLogs(todayLogs.value()); });
    updateTodayLogs(todayLogs.value());

    connect(&goal, &GoalCalculatorService::goalChanged, this, &WidgetSnapshotWriter::updateGoal);
    updateGoal(goal.goal());

    connect(&m_profileRepository, &UserProfileRepository::profileChanged, this, &WidgetSnapshotWriter::profileChanged);
    profileChanged(m_profileRepository.currentProfile());

    connect(&pinnedPresets, &StoreFeedSignals::changed, this,
            [this, &pinnedPresets] { updatePinnedPresets(pinnedPresets.value()); });
    updatePinnedPresets(pinnedPresets.value());

    connect(&persistence, &PersistenceController::didSave, this, &WidgetSnapshotWriter::scheduleWrite);
    m_readingInputs = false;
    m_pendingAttempts = 0;
    scheduleWrite();
}

void WidgetSnapshotWriter::profileChanged(const std::optional<UserProfile>& profile) {
    if (!profile || profile == m_lastProfile)
        return;
    m_lastProfile = profile;
    updateUnitSystem(profile->unitSystem);
}

namespace {

double liveTotal(const QList<HydrationLog>& logs) {
    double total = 0;
    for (const HydrationLog& log : logs) {
        if (!log.deletedAt)
            total += log.adjustedMl;
    }
    return total;
}

// Writes the snapshot's file whole or not at all; what went wrong, if anything. Waits for the disk.
std::optional<QString> writeFile(const QString& path, const QByteArray& data) {
    try {
        AtomicFile::write(path, data);
    } catch (const Failure& failure) {
        return failure.text();
    }
    return std::nullopt;
}

} // namespace

void WidgetSnapshotWriter::updateTodayLogs(const QList<HydrationLog>& logs) {
    m_inputs.todayTotalMl = liveTotal(logs);
    noteStoredPending(logs);
    scheduleWrite();
}

void WidgetSnapshotWriter::noteStoredPending(const QList<HydrationLog>& logs) {
    // A drink the drain stored carries its parked id. Once seen it stays named: deleted or moved to another
    // day it leaves the list, and the widget must not add its file back.
    for (const HydrationLog& log : logs) {
        if (log.source != LogSource::widget)
            continue;
        QHash<QUuid, quint64>& seen = m_inputs.storedPending[log.assignedDayKey];
        if (!seen.contains(log.id))
            seen.insert(log.id, ++m_lastSeenStored);
    }
}

void WidgetSnapshotWriter::keepNaming(const HydrationLog& log) {
    const auto day = m_inputs.storedPending.find(log.assignedDayKey);
    if (day == m_inputs.storedPending.end())
        return;
    const auto seen = day->find(log.id);
    if (seen == day->end())
        return;
    *seen = ++m_lastSeenStored;
    // Only a day past the bound may name other drinks now.
    if (day->size() > WidgetSnapshot::maxStoredPendingIds)
        scheduleWrite();
}

void WidgetSnapshotWriter::updateGoal(double goalMl) {
    m_inputs.goalMl = goalMl;
    scheduleWrite();
}

void WidgetSnapshotWriter::updateUnitSystem(UnitSystem unitSystem) {
    m_inputs.unitSystem = unitSystem;
    scheduleWrite();
}

void WidgetSnapshotWriter::updatePinnedPresets(const QList<DrinkPreset>& presets) {
    m_inputs.pinnedPresets = presets;
    scheduleWrite();
}

void WidgetSnapshotWriter::scheduleWrite() {
    if (m_finished)
        return;
    ++m_pendingAttempts;
    if (!m_attemptRunning && !m_readingInputs && !m_retry->isActive())
        startNextAttempt();
}

void WidgetSnapshotWriter::startNextAttempt() {
    if (m_pendingAttempts == 0)
        return;
    // The attempt reads the inputs as they are when it builds, so it serves every request made before it:
    // a run of saves (a drain of parked drinks) costs one attempt after the running one, not one each.
    m_pendingAttempts = 0;
    m_attemptRunning = true;
    write();
}

void WidgetSnapshotWriter::finishAttempt() {
    m_attemptRunning = false;
    if (!m_retry->isActive())
        startNextAttempt();
}

void WidgetSnapshotWriter::write() {
    if (!sharedContainerPath()) {
        finishAttempt();
        return;
    }
    // The store reads never fail outward: no profile is the default hour, a failed read no summaries.
    guardedThen(m_profileRepository.load(), this, [this](const std::optional<UserProfile>& profile) {
        const int hour = profile ? profile->dayStartHour : DayKey::defaultDayStartHour;
        const QDateTime now = m_clock.now();
        const QString fromKey = DayKey::dayKey(now.toTimeZone(m_zone).addDays(-6), hour, m_zone);
        const QString toKey = DayKey::dayKey(now, hour, m_zone);
        guardedThen(m_dailySummaries.summaries(fromKey, toKey), this,
                    [this, hour](const QList<DailySummary>& summaries) {
                        guardedThen(m_dailySummaries.currentStreak(), this, [this, hour, summaries](int streak) {
                            const QDateTime now = m_clock.now();
                            forgetEarlierDays(DayKey::dayKey(now, hour, m_zone));
                            store(makeSnapshot(m_inputs, summaries, streak, hour, now, m_zone));
                        });
                    });
    });
}

void WidgetSnapshotWriter::forgetEarlierDays(const QString& today) {
    m_inputs.storedPending.erase(m_inputs.storedPending.begin(), m_inputs.storedPending.lowerBound(today));
}

void WidgetSnapshotWriter::store(const WidgetSnapshot& snapshot) {
    // What the end has written goes last.
    if (m_finished) {
        finishAttempt();
        return;
    }
    // A day end that is not ahead would fire at once and again after every attempt it causes.
    if (snapshot.validUntil > snapshot.updatedAt && m_endOfDay->deadline() != snapshot.validUntil)
        m_endOfDay->setDeadline(snapshot.validUntil);
    const auto container = sharedContainerPath();
    if (snapshot.hasSameContent(m_lastWritten) || !container) {
        // The file holds what the inputs make, whatever was refused before.
        m_retryDelay = firstRetryDelay;
        finishAttempt();
        return;
    }
    QByteArray data;
    try {
        data = snapshot.encode();
    } catch (const Failure& failure) {
        encodeFailed(failure.text());
        return;
    }
    // A durable write waits for the disk twice, which a busy disk stretches to seconds. The first write comes
    // right after start and then after each save: on the main thread it held up whatever came meanwhile, a
    // click on the tray icon among them.
    const QString path = *container + QLatin1Char('/') + WidgetSnapshot::fileName;
    m_writing = snapshot;
    const auto onDisk = m_disk.run([path, data] { return writeFile(path, data); });
    guardedThen(onDisk, this, [this, snapshot](const std::optional<QString>& failure) {
        m_writing.reset();
        if (failure) {
            writeRefused(*failure);
            return;
        }
        m_retryDelay = firstRetryDelay;
        m_lastWritten = snapshot;
        m_timelines.reloadTimelines(widgetKind);
        Q_EMIT written(snapshot);
        finishAttempt();
    });
}

namespace {

// Whether `future` finishes by the deadline. Blocks: only for the end, when no event loop runs any more.
template <typename T> bool finishesBy(QFuture<T> future, const QDeadlineTimer& deadline) {
    auto done = std::make_shared<QSemaphore>();
    guardedThen(future, [done](const QFuture<T>&) { done->release(); });
    return done->tryAcquire(1, int(std::max<qint64>(0, deadline.remainingTime())));
}

} // namespace

void WidgetSnapshotWriter::finish(std::chrono::milliseconds limit) {
    m_finished = true;
    m_pendingAttempts = 0;
    m_retry->stop();
    const auto container = sharedContainerPath();
    if (!m_hydrationLogs || !container)
        return;
    const std::optional<UserProfile> profile = m_profileRepository.currentProfile();
    const int hour = profile ? profile->dayStartHour : DayKey::defaultDayStartHour;
    const QDateTime now = m_clock.now();
    const QString today = DayKey::dayKey(now, hour, m_zone);
    // The store's worker takes these after every write handed to it before: a drink logged just before the
    // end, whose save the feeds never heard of, is among the logs.
    const QDeadlineTimer deadline(limit);
    const QFuture<QList<HydrationLog>> logs = m_hydrationLogs->logs(today);
    const QFuture<QList<DailySummary>> summaries =
        m_dailySummaries.summaries(DayKey::dayKey(now.toTimeZone(m_zone).addDays(-6), hour, m_zone), today);
    const QFuture<int> streak = m_dailySummaries.currentStreak();
    if (!finishesBy(logs, deadline) || !finishesBy(summaries, deadline) || !finishesBy(streak, deadline)) {
        qCWarning(Logger::widget, "The store did not answer in time: the widget snapshot stays as it was");
        return;
    }
    m_inputs.todayTotalMl = liveTotal(logs.result());
    noteStoredPending(logs.result());
    forgetEarlierDays(today);
    const WidgetSnapshot snapshot = makeSnapshot(m_inputs, summaries.result(), streak.result(), hour, now, m_zone);
    if (snapshot.hasSameContent(m_writing ? m_writing : m_lastWritten))
        return;
    QByteArray data;
    try {
        data = snapshot.encode();
    } catch (const Failure& failure) {
        qCCritical(Logger::widget, "Failed to write widget snapshot: %s", qUtf8Printable(failure.text()));
        return;
    }
    // After the write under way, if any; the end waits for both.
    const QString path = *container + QLatin1Char('/') + WidgetSnapshot::fileName;
    m_disk.run([path, data] {
        if (const auto failure = writeFile(path, data))
            qCCritical(Logger::widget, "Failed to write widget snapshot: %s", qUtf8Printable(*failure));
    });
}

void WidgetSnapshotWriter::encodeFailed(const QString& text) {
    // The same inputs would fail the same way: the next input is the next attempt.
    qCCritical(Logger::widget, "Failed to write widget snapshot: %s", qUtf8Printable(text));
    finishAttempt();
}

void WidgetSnapshotWriter::writeRefused(const QString& text) {
    qCCritical(Logger::widget, "Failed to write widget snapshot: %s", qUtf8Printable(text));
    m_retry->start(m_retryDelay);
    m_retryDelay = std::min(m_retryDelay * 2, longestRetryDelay);
    finishAttempt();
}

namespace {

// The day's drinks to name: all of them, or on a day past the bound the ones seen stored last.
QList<QUuid> namedDrinks(const QHash<QUuid, quint64>& seen) {
    QList<std::pair<quint64, QUuid>> bySeen;
    bySeen.reserve(seen.size());
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        bySeen.append({it.value(), it.key()});
    const qsizetype kept = std::min(bySeen.size(), WidgetSnapshot::maxStoredPendingIds);
    std::nth_element(bySeen.begin(), bySeen.begin() + (bySeen.size() - kept), bySeen.end());
    QList<QUuid> named;
    named.reserve(kept);
    for (auto it = bySeen.cend() - kept; it != bySeen.cend(); ++it)
        named.append(it->second);
    std::sort(named.begin(), named.end());
    return named;
}

} // namespace

WidgetSnapshot WidgetSnapshotWriter::makeSnapshot(const Inputs& inputs, const QList<DailySummary>& summaries,
                                                  int streakDays, int dayStartHour, const QDateTime& now,
                                                  const QTimeZone& zone) {
    WidgetSnapshot snapshot;
    snapshot.todayTotalMl = inputs.todayTotalMl;
    snapshot.goalMl = inputs.goalMl;
    snapshot.totalDisplay = format(inputs.unitSystem, inputs.todayTotalMl);
    snapshot.goalDisplay = format(inputs.unitSystem, inputs.goalMl);
    const QList<WidgetDay> week = makeWeek(summaries, now, dayStartHour, inputs.todayTotalMl, inputs.goalMl, zone);
    for (const WidgetDay& day : week) {
        if (day.ratio)
            snapshot.last7DaysRatios.append(*day.ratio);
    }
    snapshot.validUntil = validUntil(now, dayStartHour, zone);
    snapshot.updatedAt = now;
    snapshot.unitSystemRaw = inputs.unitSystem == UnitSystem::oz ? QStringLiteral("oz") : QStringLiteral("ml");
    snapshot.dayStartHour = dayStartHour;
    snapshot.week = week;
    snapshot.streakDays = streakDays;
    QList<WidgetPreset> presets;
    for (const DrinkPreset& preset : inputs.pinnedPresets) {
        presets.append(WidgetPreset{
            .id = preset.id,
            .name = localizedDrinkName(preset.name),
            .icon = preset.icon,
            .volumeMl = preset.volumeMl,
            .hydrationCoefficient = preset.hydrationCoefficient,
            .caffeineMgPer100Ml = preset.effectiveCaffeineMgPer100Ml(),
        });
    }
    snapshot.pinnedPresets = presets;
    snapshot.storedPendingIds = namedDrinks(inputs.storedPending.value(DayKey::dayKey(now, dayStartHour, zone)));
    return snapshot;
}

QList<WidgetDay> WidgetSnapshotWriter::makeWeek(const QList<DailySummary>& summaries, const QDateTime& now,
                                                int dayStartHour, double todayTotalMl, double goalMl,
                                                const QTimeZone& zone) {
    QHash<QString, DailySummary> byKey;
    for (const DailySummary& summary : summaries)
        byKey.insert(summary.dayKey, summary);
    const QDateTime local = now.toTimeZone(zone);
    QList<WidgetDay> week;
    for (int offset = -6; offset <= 0; ++offset) {
        const QDateTime dayInstant = local.addDays(offset);
        WidgetDay day;
        day.date = dayInstant.addSecs(-qint64(dayStartHour) * 3600);
        if (offset == 0) {
            day.ratio = goalMl > 0 ? todayTotalMl / goalMl : 0;
            day.goalHit = DailySummary::isGoalHit(todayTotalMl, goalMl);
            day.isToday = true;
        } else if (const auto it = byKey.constFind(DayKey::dayKey(dayInstant, dayStartHour, zone));
                   it != byKey.constEnd()) {
            day.ratio = it->goalMl > 0 ? it->totalMl / it->goalMl : 0;
            day.goalHit = it->goalHit;
        }
        week.append(day);
    }
    return week;
}

namespace {

// The day-start hour on a date; where a clock change skips that hour, the first instant after the gap, as
// the day boundary rolls over then too. Invalid only when the zone skips more than the rest of the day.
QDateTime dayStartOn(QDate date, int dayStartHour, const QTimeZone& zone) {
    for (QTime time(dayStartHour, 0); time.isValid() && time >= QTime(dayStartHour, 0); time = time.addSecs(60)) {
        const QDateTime instant(date, time, zone);
        if (instant.isValid())
            return instant;
    }
    return {};
}

} // namespace

QDateTime WidgetSnapshotWriter::validUntil(const QDateTime& now, int dayStartHour, const QTimeZone& zone) {
    const QDate today = now.toTimeZone(zone).date();
    const QDateTime candidate = dayStartOn(today, dayStartHour, zone);
    if (!candidate.isValid())
        return now;
    if (candidate > now)
        return candidate;
    const QDateTime next = dayStartOn(today.addDays(1), dayStartHour, zone);
    return next.isValid() ? next : candidate;
}

} // namespace Nerlo

#include "moc_WidgetSnapshotWriter.cpp"
