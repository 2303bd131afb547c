/*
 * Runs the reminder engine's work in order. A repeating precise timer calls tick() every
 * tickInterval, and tick(), snooze() and logFromNotification() each wrap their work as a Job on
 * one queue, run one at a time. Each job calls its done callback only when its asynchronous steps
 * have ended, and that starts the next job. A tick takes a snapshot, resets the day's count when
 * the day key changed, runs evaluate(), and when a reminder is due fire() records it and posts it
 * through the notification scheduler. A sleep event pauses ticks until the next wake, and a wake
 * may set a five-minute grace.
 */
#include "ReminderEngine.h"

#include "FutureValue.h"
#include "LiveReminderSnapshotProvider.h"
#include "NotificationService.h"
#include "app/records/store/DrinkChoice.h"
#include "app/records/store/DrinkPresetRepository.h"
#include "app/records/store/HydrationLogRepository.h"
#include "app/records/store/SettingsStore.h"
#include "app/records/store/UserProfileRepository.h"
#include "app/services/pace/Pace.h"
#include "platform/core/GuardedThen.h"
#include "platform/core/LocalizedBundle.h"
#include "platform/core/Logging.h"

#include <QPointer>
#include <QPromise>

namespace Nerlo {

namespace {

// A stored snooze further ahead than the longest snooze means the clock was set back.
constexpr qint64 longestSnoozeSeconds = 3600;
// Used when the stored interval is zero or negative.
constexpr int defaultIntervalMinutes = 90;

// Started at once so the future reports running until finish(); shared because every job lambda
// that finishes it holds a copy and outlives the call that made it.
template <typename T> std::shared_ptr<QPromise<T>> startedPromise() {
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    return promise;
}

} // namespace

// Every collaborator is kept by reference and must outlive the engine; only `drinks` may be null.
ReminderEngine::ReminderEngine(ReminderNotificationScheduling& notifications, ReminderHydrationLogging& hydrationLogs,
                               ReminderSnapshotProviding& snapshotProvider, ReminderDrinkProviding* drinks,
                               SettingsStore& settings, const Clock& clock, const QTimeZone& zone, TimerFactory& timers,
                               QObject* parent)
    : QObject(parent), m_notifications(notifications), m_hydrationLogs(hydrationLogs),
      m_snapshotProvider(snapshotProvider), m_drinkProvider(drinks), m_settings(settings), m_clock(clock), m_zone(zone),
      m_timers(timers) {}

// Stops sleep and wake deliveries and drops the focus hold and its resume timer, as stop() does;
// the tick timer goes with the members.
ReminderEngine::~ReminderEngine() {
    disconnect(m_wakeSubscription);
    m_focusHold.reset();
}

// The engine keeps references to the provider and detector and then takes them into m_owned;
// moving a unique_ptr leaves its object where it is, so those references stay valid. The monitor
// is started only after the engine has subscribed, so no event is emitted before the engine
// listens. The hold's resume callback holds a QPointer, so a resume that comes after the engine is
// gone does nothing.
ReminderEngine::Live ReminderEngine::live(NotificationService& notifications, HydrationLogRepository& hydrationLogs,
                                          UserProfileRepository& profiles, DrinkPresetRepository& presets,
                                          SettingsStore& settings, TimerFactory& timers) {
    auto provider = std::make_unique<LiveReminderSnapshotProvider>(profiles, processTimeZone());
    auto monitor = std::make_unique<SleepWakeMonitor>(std::make_unique<SystemSleep>(), 0);
    std::unique_ptr<FocusActivityDetector> detector = FocusActivityDetector::live();
    auto engine = std::make_unique<ReminderEngine>(notifications, hydrationLogs, *provider, &presets, settings,
                                                   SystemClock::shared(), processTimeZone(), timers);
    notifications.setActionRouter(engine.get());
    engine->subscribe(*monitor);
    QPointer<ReminderEngine> weak = engine.get();
    engine->setFocusHold(std::make_unique<ReminderFocusHold>(
        *detector, settings,
        [weak] {
            if (weak)
                weak->tick();
        },
        SystemClock::shared(), timers));
    engine->m_owned.push_back(std::move(provider));
    engine->m_owned.push_back(std::move(detector));
    monitor->start();
    return Live{std::move(engine), std::move(monitor)};
}

// A new subscription replaces the earlier one, so events from only one monitor reach the engine.
// Being queued, each event is handled from the event loop after the code that emitted it has
// returned.
void ReminderEngine::subscribe(SleepWakeMonitor& monitor) {
    disconnect(m_wakeSubscription);
    m_wakeSubscription =
        connect(&monitor, &SleepWakeMonitor::events, this, &ReminderEngine::handleSleepWake, Qt::QueuedConnection);
}

void ReminderEngine::setFocusHold(std::unique_ptr<ReminderFocusHold> hold) {
    m_focusHold = std::move(hold);
}

// Does nothing while a timer exists. reconfigure() arms the timer whether or not start() was
// called.
void ReminderEngine::start() {
    if (m_timer)
        return;
    qCInfo(Logger::reminders, "ReminderEngine start tickInterval=%fs", double(tickInterval.count()));
    armTimer();
}

// After stop(), start() arms the timer again, but the wake subscription and the focus hold do not
// return.
void ReminderEngine::stop() {
    m_timer.reset();
    disconnect(m_wakeSubscription);
    m_focusHold.reset();
}

void ReminderEngine::reconfigure() {
    qCInfo(Logger::reminders, "ReminderEngine reconfigure - rearming tick after settings change");
    armTimer();
}

// Assigning m_timer destroys the previous timer, so the interval counts again from now; a tick
// already in the queue still runs.
void ReminderEngine::armTimer() {
    // No leeway, and no tick at arming: launching never reminds at once.
    m_timer = m_timers.makeTimer(Timer::Mode::repeating, Timer::Precision::precise);
    connect(m_timer.get(), &Timer::timeout, this, [this] { tick(); });
    m_timer->start(tickInterval);
}

// When the queue is idle the job starts at once, inside the caller.
void ReminderEngine::enqueue(Job job) {
    m_queue.push_back(std::move(job));
    if (!m_running)
        runNext();
}

// m_running stays true from the moment a job is taken until its done callback finds the queue
// empty.
void ReminderEngine::runNext() {
    if (m_queue.empty()) {
        m_running = false;
        return;
    }
    m_running = true;
    Job job = std::move(m_queue.front());
    m_queue.pop_front();
    QPointer<ReminderEngine> self = this;
    job([self] {
        if (!self)
            return;
        // With nothing waiting the queue is simply idle again: a queued call for that alone would turn the
        // event loop once more after every tick.
        if (self->m_queue.empty()) {
            self->m_running = false;
            return;
        }
        // Queued, so a job that finishes at once never nests the next one inside itself.
        QMetaObject::invokeMethod(self, &ReminderEngine::runNext, Qt::QueuedConnection);
    });
}

// The future gives false when the engine is paused or no reminder is due, and true once fire() has
// called back, which is after the post is answered or at once in silent mode. A paused tick still
// waits its turn in the queue.
QFuture<bool> ReminderEngine::tick() {
    auto promise = startedPromise<bool>();
    enqueue([this, promise](std::function<void()> done) {
        auto finish = [promise, done](bool due) {
            promise->addResult(due);
            promise->finish();
            done();
        };
        if (m_isPaused) {
            finish(false);
            return;
        }
        guardedThen(m_snapshotProvider.snapshot(), this, [this, finish](QFuture<ReminderSnapshot> got) {
            const ReminderSnapshot snapshot = valueOr(got, ReminderSnapshot{});
            bool due = false;
            {
                // One durable write for whatever the tick changes: the day's count, a clock set back and, when
                // it reminds, the rotation and the record that fire() makes before it posts.
                SettingsStore::Batch batch(m_settings);
                resetDailyCapIfNeeded(snapshot.currentDayKey);
                due = evaluate(snapshot);
                if (due)
                    fire(snapshot, [finish] { finish(true); });
            }
            // The batch has closed by here, so the tick's writes are made before the result is
            // reported.
            if (!due)
                finish(false);
        });
    });
    return promise->future();
}

// The day key is written on each change of day; the count is written only when it is not already
// zero.
void ReminderEngine::resetDailyCapIfNeeded(const QString& dayKey) {
    ReminderStateStore& state = m_settings.reminderState();
    if (state.dailyReminderCountDayKey() == dayKey)
        return;
    state.setDailyReminderCountDayKey(dayKey);
    if (state.dailyReminderCount() != 0) {
        state.setDailyReminderCount(0);
        qCInfo(Logger::reminders, "Daily reminder cap reset for %s", qUtf8Printable(dayKey));
    }
}

// The rules are checked in order and the first that refuses returns false; only the clock
// corrections change stored state.
bool ReminderEngine::evaluate(const ReminderSnapshot& snapshot) {
    const QDateTime now = m_clock.now();
    ReminderStateStore& state = m_settings.reminderState();

    // A stored time after now, or a snooze longer than the longest one, means the clock was set back. They
    // are brought back (to now, and to now + 1 h) before any rule, so the interval and the snooze run from
    // here rather than from the old future.
    std::optional<QDateTime> lastReminderAt = state.lastReminderAt();
    if (lastReminderAt && *lastReminderAt > now) {
        state.setLastReminderAt(now);
        lastReminderAt = now;
    }
    std::optional<QDateTime> snoozedUntil = state.snoozedUntil();
    // With now at 12:00 and a stored snooze until 15:00, which lies past 13:00, the snooze becomes
    // 13:00.
    if (snoozedUntil && *snoozedUntil > now.addSecs(longestSnoozeSeconds)) {
        snoozedUntil = now.addSecs(longestSnoozeSeconds);
        state.setSnoozedUntil(snoozedUntil);
    }

    // Interval; a log time after now counts as now.
    QList<QDateTime> instants;
    if (snapshot.lastLogAt)
        instants << std::min(*snapshot.lastLogAt, now);
    if (lastReminderAt)
        instants << *lastReminderAt;
    int interval = m_settings.reminderIntervalMinutes();
    if (interval <= 0)
        interval = defaultIntervalMinutes;
    // With an interval of 90, a last log at 10:00, a last reminder at 09:00 and now at 11:00, the
    // latest instant is 10:00; 60 minutes is less than 90, so nothing is due. With neither instant
    // known, this rule lets the reminder through.
    if (const std::optional<QDateTime> latest = latestDate(instants)) {
        if (double(latest->msecsTo(now)) / 60000.0 < interval)
            return false;
    }

    // Behind the day's pace; without a goal never.
    const double expected =
        snapshot.goalMl > 0 ? snapshot.goalMl * expectedProgress(now, snapshot.dayStartHour, m_zone) : 0;
    if (!(expected > snapshot.totalMl))
        return false;

    // Quiet hours, both ends included.
    const QTime local = now.toTimeZone(m_zone).time();
    const int minute = local.hour() * 60 + local.minute();
    const int start = m_settings.quietHoursStart();
    const int end = m_settings.quietHoursEnd();
    // Minutes after midnight. With quiet hours from 1320 (22:00) to 420 (07:00), end is below
    // start, so the range wraps: 23:00 (1380) and 07:00 (420) are quiet, and 07:01 is not. When
    // start equals end, only that one minute is quiet.
    const bool quiet = end >= start ? (minute >= start && minute <= end) : (minute >= start || minute <= end);
    if (quiet)
        return false;

    // Refuses once the count reaches dailyCap; with a cap of 8, the ninth reminder of a day is
    // never posted.
    if (state.dailyReminderCount() > dailyCap - 1)
        return false;

    if (snoozedUntil && *snoozedUntil > now)
        return false;

    if (state.mutedForDayKey() == snapshot.currentDayKey)
        return false;

    if (m_wakeGraceUntil && *m_wakeGraceUntil > now)
        return false;

    // Checked last because shouldHold() has side effects: it starts timing a hold and logs it. It
    // is asked only when every other rule would let a reminder through.
    if (m_focusHold && m_focusHold->shouldHold(now))
        return false;
    return true;
}

// In silent mode nothing is recorded or posted, so neither the interval nor the day's count moves,
// yet the tick still reports that a reminder was due.
void ReminderEngine::fire(const ReminderSnapshot& snapshot, std::function<void()> done) {
    if (m_settings.reminderMode() == ReminderMode::silent) {
        done();
        return;
    }
    const QString body = nextMessage();
    // Recorded before posting, so that the record reaches the file in the tick's one write with the rotation
    // and the day's count, rather than in a second write once the notification server has answered. It counts
    // whether or not the server takes the reminder, as it would after the answer.
    recordFired(snapshot.currentDayKey);
    const QString title = localizedString(QStringLiteral("notification.title.reminder"));
    // The log action may come from an asynchronous preset lookup, so the post can go out after the
    // tick's batch has closed. done is called whatever the post's outcome, since its future is
    // never read.
    makeLogAction(snapshot.unitSystem, [this, title, body, done](ReminderLogAction action) {
        guardedThen(m_notifications.scheduleReminder(title, body, action), this, [done](QFuture<void>) { done(); });
    });
}

// The variants rotate from 1 to 6: a stored 3 gives 4, 6 gives 1, and a corrupted -1 gives ((-1 %
// 6) + 6) % 6 + 1 = 6.
QString ReminderEngine::nextMessage() {
    ReminderStateStore& state = m_settings.reminderState();
    // Any stored index, even a corrupted negative one, gives a variant from 1 to 6.
    const int variant = ((state.lastNotificationVariantIndex() % 6) + 6) % 6 + 1;
    state.setLastNotificationVariantIndex(variant);
    return localizedString(QStringLiteral("notification.messages.behind.%1").arg(variant));
}

// The plain glass of glassMl is used when there is no drink provider, no preferred preset, or a
// failed lookup, since valueOr turns the failure into nullopt.
void ReminderEngine::makeLogAction(UnitSystem unitSystem, std::function<void(ReminderLogAction)> done) {
    const auto glass = [] {
        return ReminderLogAction{localizedString(QStringLiteral("notification.action.log_glass")), std::nullopt,
                                 glassMl};
    };
    if (!m_drinkProvider) {
        done(glass());
        return;
    }
    guardedThen(
        m_drinkProvider->preferredPreset(), this, [glass, unitSystem, done](QFuture<std::optional<DrinkPreset>> got) {
            const std::optional<DrinkPreset> preset = valueOr(got, std::nullopt);
            if (!preset) {
                done(glass());
                return;
            }
            const QString title = localizedString(QStringLiteral("notification.action.log_drink %1 %2"))
                                      .arg(localizedDrinkName(preset->name), format(unitSystem, preset->volumeMl));
            done(ReminderLogAction{title, preset->id, preset->volumeMl});
        });
}

// The day key is written together with the count, so the count always belongs to the day it was
// counted on.
void ReminderEngine::recordFired(const QString& dayKey) {
    ReminderStateStore& state = m_settings.reminderState();
    state.setLastReminderAt(m_clock.now());
    state.setDailyReminderCountDayKey(dayKey);
    state.setDailyReminderCount(state.dailyReminderCount() + 1);
    qCInfo(Logger::reminders, "Reminder fired count=%d", state.dailyReminderCount());
}

// Thirty minutes and one hour both lie within longestSnoozeSeconds, so evaluate() never clamps
// them. "Today" stores the day key of a fresh snapshot as muted and leaves any snooze time as it
// is. In every case the pending and delivered notifications are then removed.
QFuture<void> ReminderEngine::snooze(SnoozeDuration duration) {
    auto promise = startedPromise<void>();
    enqueue([this, duration, promise](std::function<void()> done) {
        auto apply = [this, duration, promise, done] {
            m_notifications.removeAllPending();
            m_notifications.removeAllDelivered();
            qCInfo(Logger::reminders, "Reminder snooze applied duration=%s", qUtf8Printable(toStoredText(duration)));
            promise->finish();
            done();
        };
        const QDateTime now = m_clock.now();
        ReminderStateStore& state = m_settings.reminderState();
        switch (duration) {
        case SnoozeDuration::min30:
            state.setSnoozedUntil(now.addSecs(1800));
            apply();
            return;
        case SnoozeDuration::hour1:
            state.setSnoozedUntil(now.addSecs(3600));
            apply();
            return;
        case SnoozeDuration::today:
            guardedThen(m_snapshotProvider.snapshot(), this, [this, apply](QFuture<ReminderSnapshot> got) {
                const ReminderSnapshot snapshot = valueOr(got, ReminderSnapshot{});
                m_settings.reminderState().setMutedForDayKey(snapshot.currentDayKey);
                apply();
            });
            return;
        }
    });
    return promise->future();
}

// The amount from the notification wins; otherwise the preset's volume is used, and otherwise
// glassMl. With no amount and a 330 ml preset, 330 ml is logged. An unknown preset is logged as
// null. A failed addLog is logged and swallowed, so the future still finishes normally.
QFuture<void> ReminderEngine::logFromNotification(std::optional<QUuid> presetId, std::optional<double> amountMl) {
    auto promise = startedPromise<void>();
    enqueue([this, presetId, amountMl, promise](std::function<void()> done) {
        auto log = [this, amountMl, promise, done](std::optional<DrinkPreset> preset) {
            const double amount = amountMl.value_or(preset ? preset->volumeMl : glassMl);
            guardedThen(m_hydrationLogs.addLog(preset, LogSource::notificationAction, amount), this,
                        [promise, done](QFuture<HydrationLog> added) {
                            try {
                                added.waitForFinished();
                            } catch (const std::exception& error) {
                                qCCritical(Logger::reminders, "LOG_GLASS action failed: %s", error.what());
                            }
                            promise->finish();
                            done();
                        });
        };
        if (!presetId || !m_drinkProvider) {
            log(std::nullopt);
            return;
        }
        guardedThen(m_drinkProvider->preset(*presetId), this,
                    [log](QFuture<std::optional<DrinkPreset>> got) { log(valueOr(got, std::nullopt)); });
    });
    return promise->future();
}

// A sleep event pauses the engine, and each tick then finishes false until a wake. On wake, a last
// reminder more than an hour old opens a 300 s grace: with the last reminder at 08:00 and a wake
// at 10:00, evaluate() refuses until 10:05. A recent last reminder, or none at all, clears any
// grace.
void ReminderEngine::handleSleepWake(const SleepWakeEvent& event) {
    if (event.kind == SleepWakeEvent::Kind::sleep) {
        m_isPaused = true;
        return;
    }
    const QDateTime now = m_clock.now();
    const std::optional<QDateTime> lastReminderAt = m_settings.reminderState().lastReminderAt();
    if (lastReminderAt && lastReminderAt->msecsTo(now) > 3600 * 1000) {
        m_wakeGraceUntil = now.addSecs(300);
        qCInfo(Logger::reminders, "Wake grace applied: 5 min (last reminder was stale)");
    } else {
        m_wakeGraceUntil.reset();
        qCInfo(Logger::reminders, "Wake without grace - last reminder recent or absent");
    }
    m_isPaused = false;
}

} // namespace Nerlo

#include "moc_ReminderEngine.cpp"
