#pragma once

#include "Deadline.h"

class QSocketNotifier;
class QTimer;

namespace Nerlo {

// A deadline on the real-time clock, so it keeps to the wall clock where a monotonic timer would not:
// while the machine is suspended the monotonic clocks stop, and when the clock is set they do not move.
// It fires at the instant it was set for, at once on resume when that instant passed during suspend,
// and at the right moment after the clock is set forward or back. The instant is absolute, so a change
// of time zone does not move it.
//
// Built on timerfd with TFD_TIMER_CANCEL_ON_SET: the kernel cancels the timer whenever the clock is set
// (resume from suspend counts), the read then fails with ECANCELED, and the deadline is armed again.
class WallClockDeadline final : public Deadline {
    Q_OBJECT

public:
    explicit WallClockDeadline(QObject* parent = nullptr);
    ~WallClockDeadline() override;

    void setDeadline(const QDateTime& instant) override;
    void cancel() override;
    std::optional<QDateTime> deadline() const override { return m_deadline; }

private:
    void arm();
    void armFallback();
    void fallbackTimedOut();
    void readTimer();
    void fire();

    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
    // Only when no timerfd could be had: a coarse stand-in that checks the wall clock at least every minute.
    QTimer* m_fallback = nullptr;
    std::optional<QDateTime> m_deadline;
};

} // namespace Nerlo
