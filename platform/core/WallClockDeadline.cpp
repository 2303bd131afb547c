#include "WallClockDeadline.h"

#include "Logging.h"

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sys/timerfd.h>
#include <unistd.h>

namespace Nerlo {

namespace {

// The longest the fallback timer waits before it looks at the wall clock again, so that a suspend or a
// clock change delays a deadline by at most this much.
constexpr qint64 fallbackCheckMs = 60 * 1000;

} // namespace

WallClockDeadline::WallClockDeadline(QObject* parent) : Deadline(parent) {
    m_fd = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_fd < 0) {
        qCCritical(Logger::lifecycle, "timerfd_create failed: %s; wall-clock deadlines fall back to a polling timer",
                   std::strerror(errno));
        m_fallback = new QTimer(this);
        m_fallback->setSingleShot(true);
        m_fallback->setTimerType(Qt::PreciseTimer);
        connect(m_fallback, &QTimer::timeout, this, &WallClockDeadline::fallbackTimedOut);
        return;
    }
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &WallClockDeadline::readTimer);
}

WallClockDeadline::~WallClockDeadline() {
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

void WallClockDeadline::setDeadline(const QDateTime& instant) {
    if (!instant.isValid()) {
        cancel();
        return;
    }
    m_deadline = instant.toUTC();
    arm();
}

void WallClockDeadline::cancel() {
    m_deadline.reset();
    if (m_fallback) {
        m_fallback->stop();
        return;
    }
    // Disarming also discards an expiry not read yet, so a cancelled deadline never fires late.
    const itimerspec disarmed{};
    ::timerfd_settime(m_fd, 0, &disarmed, nullptr);
}

void WallClockDeadline::arm() {
    if (!m_deadline)
        return;
    if (m_fallback) {
        armFallback();
        return;
    }
    // An instant in the past expires at once. An all-zero value would disarm instead, hence the floor.
    const qint64 ms = std::max<qint64>(m_deadline->toMSecsSinceEpoch(), 1);
    itimerspec spec{};
    spec.it_value.tv_sec = static_cast<time_t>(ms / 1000);
    spec.it_value.tv_nsec = static_cast<long>((ms % 1000) * 1000000);
    // Arming resets any expiry not read yet, so the instant replaced can no longer fire. ECANCELED only
    // reports that the clock was set since the last arming, before anyone read the timer: the new instant is
    // armed all the same, and an absolute instant needs no correction for the change.
    if (::timerfd_settime(m_fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &spec, nullptr) != 0 && errno != ECANCELED)
        qCCritical(Logger::lifecycle, "timerfd_settime failed: %s", std::strerror(errno));
}

void WallClockDeadline::armFallback() {
    // A deadline already past still fires from the event loop, as the timerfd would.
    const qint64 remaining = std::max<qint64>(QDateTime::currentDateTimeUtc().msecsTo(*m_deadline), 0);
    m_fallback->start(static_cast<int>(std::min(remaining, fallbackCheckMs)));
}

void WallClockDeadline::fallbackTimedOut() {
    if (!m_deadline)
        return;
    if (QDateTime::currentDateTimeUtc() >= *m_deadline)
        fire();
    else
        armFallback();
}

void WallClockDeadline::readTimer() {
    std::uint64_t expirations = 0;
    const ssize_t count = ::read(m_fd, &expirations, sizeof expirations);
    if (count == static_cast<ssize_t>(sizeof expirations)) {
        if (m_deadline)
            fire();
        return;
    }
    if (count < 0 && errno == ECANCELED) {
        // The clock was set, or the machine resumed: arm again for the same instant, which fires at once
        // when it has passed meanwhile.
        arm();
        return;
    }
    if (count < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    qCWarning(Logger::lifecycle, "Reading the wall-clock timer failed: %s", std::strerror(errno));
}

void WallClockDeadline::fire() {
    m_deadline.reset();
    Q_EMIT fired();
}

} // namespace Nerlo

#include "moc_WallClockDeadline.cpp"
