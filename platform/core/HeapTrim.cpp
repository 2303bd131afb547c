/*
 * Coalesces heap-trim requests: request() starts a single-shot timer whose timeout runs the
 * injected trim callback, and trimNow() calls glibc's malloc_trim, doing nothing on other C
 * libraries.
 */
#include "HeapTrim.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Nerlo {

HeapTrim::HeapTrim(TimerFactory& timers, std::function<void()> trim, QObject* parent)
    : QObject(parent), m_timer(timers.makeTimer(Timer::Mode::singleShot, Timer::Precision::coarse)),
      m_trim(std::move(trim)) {
    connect(m_timer.get(), &Timer::timeout, this, [this] { m_trim(); });
}

HeapTrim::~HeapTrim() = default;

void HeapTrim::request() {
    // A request while the timer runs neither restarts nor extends it, so a burst of requests
    // yields one trim, `delay` after the first.
    if (!m_timer->isActive())
        m_timer->start(delay);
}

void HeapTrim::trimNow() {
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

} // namespace Nerlo

#include "moc_HeapTrim.cpp"
