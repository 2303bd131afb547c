#pragma once

#include "app/records/store/ReminderContracts.h"
#include "platform/core/Clock.h"

#include <QObject>
#include <QTimeZone>

namespace Nerlo {

class UserProfileRepository;

// Today as one reminder decision sees it, read afresh from the store at every call: the profile and the logs
// of today's key, in one read. Keeps nothing between calls. Main thread only (its read runs on the store's
// worker).
class LiveReminderSnapshotProvider : public QObject, public ReminderSnapshotProviding {
    Q_OBJECT

public:
    LiveReminderSnapshotProvider(UserProfileRepository& profiles, const QTimeZone& zone = processTimeZone(),
                                 const Clock& clock = SystemClock::shared(), QObject* parent = nullptr);

    QFuture<ReminderSnapshot> snapshot() override;

private:
    UserProfileRepository& m_profiles;
    QTimeZone m_zone;
    const Clock& m_clock;
};

} // namespace Nerlo
