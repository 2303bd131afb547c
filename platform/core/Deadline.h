#pragma once

#include <QDateTime>
#include <QObject>
#include <optional>

namespace Nerlo {

// A one-shot alarm at an instant on the wall clock. Services hold one through this interface so tests can
// hand them a deadline they fire by hand.
class Deadline : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Arms the alarm for the instant, replacing any pending one: only the last instant set ever fires.
    // An instant already past fires at once, from the event loop. An invalid instant cancels.
    virtual void setDeadline(const QDateTime& instant) = 0;
    virtual void cancel() = 0;
    // The pending instant; none once it has fired or been cancelled.
    virtual std::optional<QDateTime> deadline() const = 0;

Q_SIGNALS:
    // Once per instant set, after the pending instant has been cleared, so a receiver may set the next.
    void fired();
};

} // namespace Nerlo
