#pragma once

#include "platform/core/Timer.h"

#include <QObject>
#include <chrono>
#include <functional>

namespace QuendrelKit {

// What can withdraw the notifications Nerlo has asked the desktop to show later.
class PendingNotificationRetracting {
public:
    virtual ~PendingNotificationRetracting() = default;
    virtual void removeAllPendingNotificationRequests() = 0;
    // Calls `completion` with the ids still pending, from whatever thread answers.
    virtual void getPendingNotificationRequests(std::function<void(QStringList)> completion) = 0;
};

namespace PendingNotifications {

void removeAllPending(PendingNotificationRetracting& center);

// Withdraws everything pending, then calls `completion` once on the main thread: after the listing
// that confirms the withdrawal, or after `timeout`, whichever comes first.
void retractAll(PendingNotificationRetracting& center, std::chrono::milliseconds timeout,
                std::function<void()> completion, Nerlo::TimerFactory& timers = Nerlo::QtTimerFactory::shared());

} // namespace PendingNotifications

} // namespace QuendrelKit
