#include "PendingNotifications.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <memory>

namespace QuendrelKit::PendingNotifications {

namespace {

// One-shot: whichever of the reply and the time-out comes first calls the completion; it also owns the
// time-out's timer, so the timer lives until then.
struct ReplyLatch {
    bool hasFired = false;
    std::function<void()> completion;
    std::unique_ptr<Nerlo::Timer> timer;

    void fire() {
        if (hasFired)
            return;
        hasFired = true;
        if (timer) {
            timer->stop();
            timer.release()->deleteLater();
        }
        const auto run = std::move(completion);
        run();
    }
};

} // namespace

void removeAllPending(PendingNotificationRetracting& center) {
    center.removeAllPendingNotificationRequests();
}

void retractAll(PendingNotificationRetracting& center, std::chrono::milliseconds timeout,
                std::function<void()> completion, Nerlo::TimerFactory& timers) {
    auto latch = std::make_shared<ReplyLatch>();
    latch->completion = std::move(completion);
    center.removeAllPendingNotificationRequests();
    center.getPendingNotificationRequests([latch](const QStringList&) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [latch] { latch->fire(); }, Qt::QueuedConnection);
    });
    latch->timer = timers.makeTimer(Nerlo::Timer::Mode::singleShot, Nerlo::Timer::Precision::precise);
    // The connection keeps the latch alive until it fires, even when the listing never answers; firing
    // drops the timer, and with it this connection.
    QObject::connect(latch->timer.get(), &Nerlo::Timer::timeout, QCoreApplication::instance(),
                     [latch] { latch->fire(); });
    latch->timer->start(timeout);
}

} // namespace QuendrelKit::PendingNotifications
