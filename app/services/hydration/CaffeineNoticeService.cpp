/*
 * Posts a notice when today's caffeine total rises past the daily limit. check sums the
 * non-deleted logs and compares the sum with the total and day key kept from the previous call.
 * The day key stored in the reminder state allows one notice per day, even across restarts. The
 * repository constructor runs check on the current list and then again on each change of today's
 * feed.
 */
#include "CaffeineNoticeService.h"

#include "NotificationService.h"
#include "app/records/store/HydrationLogRepository.h"
#include "app/records/store/SettingsStore.h"
#include "platform/core/LocalizedBundle.h"
#include "platform/core/Logging.h"

#include <QMetaObject>
#include <cmath>

namespace Nerlo {

CaffeineNoticeService::CaffeineNoticeService(NoticePosting& notifications, SettingsStore& settings, QObject* parent)
    : QObject(parent), m_notifications(notifications), m_settings(settings) {}

CaffeineNoticeService::CaffeineNoticeService(HydrationLogRepository& logs, NoticePosting& notifications,
                                             SettingsStore& settings, QObject* parent)
    : CaffeineNoticeService(notifications, settings, parent) {
    auto& feed = logs.todayLogs();
    check(feed.value());
    connect(&feed, &StoreFeedSignals::changed, this, [this, &feed] { check(feed.value()); });
}

void CaffeineNoticeService::check(const QList<HydrationLog>& logs) {
    double total = 0;
    // Taken from the first non-deleted log; a list with no such log leaves it none, and the check
    // below then posts nothing.
    std::optional<QString> dayKey;
    for (const HydrationLog& log : logs) {
        if (log.deletedAt)
            continue;
        total += log.caffeineMg;
        if (!dayKey)
            dayKey = log.assignedDayKey;
    }
    const std::optional<double> lastTotal = m_lastTotalMg;
    const std::optional<QString> lastDayKey = m_lastDayKey;
    m_lastTotalMg = total;
    m_lastDayKey = dayKey;

    // The first list only sets the baseline: starting above the limit posts nothing.
    if (!lastTotal)
        return;
    // On a new day the last total no longer applies and counts as 0: last 450 on day A, then 420
    // on day B with a limit of 400, gives previous 0, and 420 crosses.
    const double previous = dayKey == lastDayKey ? *lastTotal : 0;
    if (!(total > previous))
        return;
    if (!m_settings.caffeineTrackingEnabled())
        return;
    const int limit = m_settings.caffeineDailyLimitMg();
    // Only a crossing posts: 350 then 420 with a limit of 400 does, while 410 then 500 does not,
    // since the limit was already passed.
    if (!(previous <= limit && total > limit))
        return;
    ReminderStateStore& state = m_settings.reminderState();
    if (!dayKey || state.caffeineNoticeDayKey() == dayKey)
        return;
    // Marked before the silent check, so in silent mode the day is still counted as noticed and no
    // notice follows later that day.
    state.setCaffeineNoticeDayKey(dayKey);
    if (m_settings.reminderMode() == ReminderMode::silent)
        return;

    // The total is rounded to whole milligrams for the text.
    const QString body = localizedString(QStringLiteral("notification.caffeine.body %1 %2"))
                             .arg(std::llround(total))
                             .arg(m_settings.caffeineDailyLimitMg());
    qCInfo(Logger::notifications, "Caffeine limit passed: %lld mg", static_cast<long long>(total));
    // Posted from the event loop, after this delivery has been handled; not at all once the service is gone.
    QMetaObject::invokeMethod(
        this,
        [this, body] {
            m_notifications.postNotice(localizedString(QStringLiteral("notification.caffeine.title")), body);
        },
        Qt::QueuedConnection);
}

} // namespace Nerlo

#include "moc_CaffeineNoticeService.cpp"
