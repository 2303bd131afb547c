#pragma once

#include "app/records/store/ReminderContracts.h"
#include "platform/core/Clock.h"

#include <QObject>
#include <QTimeZone>

namespace Nerlo {

class HydrationLogRepository;
class UserProfileRepository;

// Today as one reminder decision sees it, read afresh from the store at every call: the profile (twice:
// once for the day, once for the goal), then the logs of today's key. Keeps nothing between calls.
// Main thread only (its reads run on the repositories' worker).
class LiveReminderSnapshotProvider : public QObject, public ReminderSnapshotProviding {
    Q_OBJECT

public:
    LiveReminderSnapshotProvider(HydrationLogRepository& logs, UserProfileRepository& profiles,
                                 const QTimeZone& zone = processTimeZone(), const Clock& clock = SystemClock::shared(),
                                 QObject* parent = nullptr);

    QFuture<ReminderSnapshot> snapshot() override;
    // The effective goal of a freshly loaded profile; 0 without one.
    QFuture<double> currentGoal();

private:
    HydrationLogRepository& m_logs;
    UserProfileRepository& m_profiles;
    QTimeZone m_zone;
    const Clock& m_clock;
};

} // namespace Nerlo
