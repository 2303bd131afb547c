#include "DayBoundaryService.h"

#include "app/records/core/DayKey.h"
#include "platform/core/GuardedThen.h"
#include "platform/core/Logging.h"

#include <QPromise>

namespace Nerlo {

namespace {

// Finishes when its last holder lets it go, however the steps holding it end: a step whose store read
// failed is dropped unrun, and whoever waits for the whole must still be released.
std::shared_ptr<QPromise<void>> startedPromise() {
    std::shared_ptr<QPromise<void>> promise(new QPromise<void>, [](QPromise<void>* p) {
        // Finishing twice would run the continuation twice.
        if (!p->future().isFinished())
            p->finish();
        delete p;
    });
    promise->start();
    return promise;
}

} // namespace

DayBoundaryService::DayBoundaryService(UserProfileRepository& profileRepository,
                                       HydrationLogRepository& hydrationLogRepository,
                                       DailySummaryRepository& summaryRepository, SettingsStore& settings,
                                       const Clock& clock, std::unique_ptr<Deadline> rolloverDeadline, QTimeZone zone,
                                       QObject* parent)
    : QObject(parent), m_profileRepository(profileRepository), m_hydrationLogRepository(hydrationLogRepository),
      m_summaryRepository(summaryRepository), m_settings(settings), m_clock(clock),
      m_rolloverDeadline(std::move(rolloverDeadline)), m_zone(std::move(zone)) {
    m_rolloverDeadline->setParent(this);
    connect(m_rolloverDeadline.get(), &Deadline::fired, this, [this] { rolloverFired(); });
}

void DayBoundaryService::start() {
    qCInfo(Logger::persistence, "DayBoundaryService starting");
    // One read of the hour serves the missed days, the first deadline and the hour the subscription sees
    // first (that read publishes the profile): each asking apart would read the profile and pass over the
    // ended days again, right when the application is busiest.
    m_starting = true;
    observeDayStartHour();
    guardedThen(currentDayStartHour(), this, [this](int hour) {
        m_starting = false;
        guardedThen(sealEndedDays(SealPass::missedWhileClosed, hour), this, [this, hour] { setNextDeadline(hour); });
    });
}

void DayBoundaryService::stop() {
    m_starting = false;
    m_rolloverDeadline->cancel();
    disconnect(m_profileSubscription);
    m_lastProfile.reset();
    m_lastObservedDayStartHour.reset();
}

QFuture<int> DayBoundaryService::currentDayStartHour() {
    return guardedThen(m_profileRepository.load(), this, [](const std::optional<UserProfile>& profile) {
        return profile ? profile->dayStartHour : DayKey::defaultDayStartHour;
    });
}

void DayBoundaryService::observeDayStartHour() {
    disconnect(m_profileSubscription);
    m_lastProfile.reset();
    m_profileSubscription = connect(&m_profileRepository, &UserProfileRepository::profileChanged, this,
                                    &DayBoundaryService::profileChanged);
    // The profile already published counts as the first value, as a subscriber to the current value sees it.
    profileChanged(m_profileRepository.currentProfile());
}

void DayBoundaryService::profileChanged(const std::optional<UserProfile>& profile) {
    if (!profile || profile == m_lastProfile)
        return;
    m_lastProfile = profile;
    dayStartHourChanged(profile->dayStartHour);
}

void DayBoundaryService::dayStartHourChanged(int hour) {
    if (m_lastObservedDayStartHour == hour)
        return;
    m_lastObservedDayStartHour = hour;
    qCInfo(Logger::persistence, "DayBoundaryService rescheduling for dayStartHour=%d", hour);
    // While the start reads the hour, what is published comes from that read or from one before it: the
    // start's own scheduling already takes the newest hour.
    if (!m_starting)
        scheduleNextRollover();
}

QFuture<void> DayBoundaryService::scheduleNextRollover() {
    return guardedThen(currentDayStartHour(), this,
                       [this](int hour) {
                           // A day start moved back past the current time (6 to 4 at five in the morning) ends the
                           // current day at once, yet the next deadline lies tomorrow: that day is sealed here or not
                           // until a restart. The deadline is set last, so a finished scheduling has sealed too.
                           return guardedThen(sealEndedDays(SealPass::afterReschedule, hour), this,
                                              [this, hour] { setNextDeadline(hour); });
                       })
        .unwrap();
}

void DayBoundaryService::setNextDeadline(int hour) {
    const QDateTime now = m_clock.now();
    const QDate today = now.toTimeZone(m_zone).date();
    QDateTime fireDate = DayKey::firstInstantAtHour(today, hour, m_zone);
    if (fireDate <= now)
        fireDate = DayKey::firstInstantAtHour(today.addDays(1), hour, m_zone);
    m_rolloverDeadline->setDeadline(fireDate);
    qCInfo(Logger::persistence, "DayBoundaryService scheduled next rollover at %s",
           qUtf8Printable(fireDate.toString(Qt::ISODate)));
}

QFuture<void> DayBoundaryService::rolloverFired() {
    auto done = startedPromise();
    guardedThen(currentDayStartHour(), this, [this, done](int hour) {
        const QString nowKey = DayKey::dayKey(m_clock.now(), hour, m_zone);
        const auto sealKey = DayKey::previousDayKey(nowKey);
        if (!sealKey) {
            qCCritical(Logger::persistence, "DayBoundaryService failed to derive yesterday key for %s",
                       qUtf8Printable(nowKey));
            guardedThen(scheduleNextRollover(), this, [done] { done->finish(); });
            return;
        }
        qCInfo(Logger::persistence, "DayBoundaryService rollover firing nowKey=%s sealing=%s", qUtf8Printable(nowKey),
               qUtf8Printable(*sealKey));
        guardedThen(sealDay(*sealKey), this, [this, done](bool) {
            resetReminderStateForNewDay();
            guardedThen(scheduleNextRollover(), this, [done] { done->finish(); });
        });
    });
    return done->future();
}

QFuture<void> DayBoundaryService::sealMissedDays() {
    return sealEndedDays(SealPass::missedWhileClosed);
}

QFuture<void> DayBoundaryService::sealEndedDays(SealPass pass, std::optional<int> hour) {
    auto waiter = startedPromise();
    if (m_sealPassRunning) {
        // Passes never overlap, or two would seal the same days: whoever asks while one runs is answered by
        // the one pass that follows it, which reads the hour anew.
        m_sealPassWaiters.append(waiter);
    } else {
        beginSealPass(pass, hour, {waiter});
    }
    return waiter->future();
}

void DayBoundaryService::beginSealPass(SealPass pass, std::optional<int> hour,
                                       QList<std::shared_ptr<QPromise<void>>> waiters) {
    m_sealPassRunning = true;
    // A future takes one continuation only, so the pass's own steps end on a promise of their own.
    auto done = startedPromise();
    guardedThen(done->future(), this, [this, waiters] {
        // Whoever a waiter releases may ask again; that request waits for the next pass.
        for (const auto& waiter : waiters)
            waiter->finish();
        m_sealPassRunning = false;
        if (!m_sealPassWaiters.isEmpty())
            beginSealPass(SealPass::afterReschedule, std::nullopt, std::exchange(m_sealPassWaiters, {}));
    });
    if (hour) {
        sealDaysBefore(pass, *hour, done);
        return;
    }
    guardedThen(currentDayStartHour(), this, [this, pass, done](int hour) { sealDaysBefore(pass, hour, done); });
}

void DayBoundaryService::sealDaysBefore(SealPass pass, int hour, std::shared_ptr<QPromise<void>> done) {
    const QString todayKey = DayKey::dayKey(m_clock.now(), hour, m_zone);
    guardedThen(m_hydrationLogRepository.earlierDayKeys(todayKey), this, [this, pass, done](const QStringList& keys) {
        if (keys.isEmpty()) {
            done->finish();
            return;
        }
        guardedThen(m_summaryRepository.summaries(keys.first(), keys.last()), this,
                    [this, pass, done, keys](const QList<DailySummary>& summaries) {
                        QSet<QString> sealed;
                        for (const DailySummary& summary : summaries)
                            sealed.insert(summary.dayKey);
                        QStringList missing;
                        for (const QString& key : keys) {
                            if (!sealed.contains(key))
                                missing.append(key);
                        }
                        sealInOrder(pass, missing, 0, done);
                    });
    });
}

void DayBoundaryService::sealInOrder(SealPass pass, QStringList keys, int sealedSoFar,
                                     std::shared_ptr<QPromise<void>> done) {
    if (keys.isEmpty()) {
        if (sealedSoFar > 0 && pass == SealPass::missedWhileClosed)
            qCInfo(Logger::persistence, "DayBoundaryService sealed %d day(s) missed while closed", sealedSoFar);
        else if (sealedSoFar > 0)
            qCInfo(Logger::persistence, "DayBoundaryService sealed %d ended day(s) that had no summary", sealedSoFar);
        done->finish();
        return;
    }
    const QString key = keys.takeFirst();
    // Only a summary that was written counts: a seal that failed, or was skipped for want of a profile, has
    // logged why, and the day is sealed again at the next start.
    guardedThen(sealDay(key), this, [this, pass, keys, sealedSoFar, done](bool written) {
        sealInOrder(pass, keys, sealedSoFar + (written ? 1 : 0), done);
    });
}

QFuture<bool> DayBoundaryService::sealDay(const QString& dayKey) {
    auto done = std::make_shared<QPromise<bool>>();
    done->start();
    const auto finish = [done](bool written) {
        done->addResult(written);
        done->finish();
    };
    // The total, the goal and the write happen in one transaction on the store's worker: a log added to
    // the day meanwhile lands either before it (and counts) or after it (and reseals the day itself).
    auto sealed =
        guardedThen(m_summaryRepository.seal(dayKey), this, [finish](const std::optional<DailySummary>& summary) {
            if (!summary) {
                qCCritical(Logger::persistence, "DayBoundaryService rollover skipped - no profile row");
                finish(false);
                return;
            }
            qCInfo(Logger::persistence, "DayBoundaryService sealed dayKey=%s total=%f goal=%f",
                   qUtf8Printable(summary->dayKey), summary->totalMl, summary->goalMl);
            finish(true);
        });
    guardedOnFailed(sealed, this, [finish](const Failure& failure) {
        qCCritical(Logger::persistence, "DayBoundaryService failed to upsert summary: %s",
                   qUtf8Printable(failure.text()));
        finish(false);
    });
    return done->future();
}

void DayBoundaryService::resetReminderStateForNewDay() {
    ReminderStateStore& state = m_settings.reminderState();
    SettingsStore::Batch batch(m_settings);
    state.setDailyReminderCount(0);
    state.setMutedForDayKey(std::nullopt);
    qCInfo(Logger::persistence, "DayBoundaryService reset reminder state for new day");
}

} // namespace Nerlo

#include "moc_DayBoundaryService.cpp"
