#pragma once

#include "Timer.h"

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>

namespace Nerlo {

// Gives the heap's free pages back to the system a moment after a large window has gone. The C library
// keeps what a freed window used for the allocations to come, and a tray program idles for hours between
// two looks at a window. Requests while one waits join it. Main thread only.
class HeapTrim : public QObject {
    Q_OBJECT

public:
    // Long enough for the window's deferred deletion to have run, short enough to come before the user
    // looks again.
    static constexpr std::chrono::milliseconds delay{500};

    explicit HeapTrim(TimerFactory& timers = QtTimerFactory::shared(), std::function<void()> trim = trimNow,
                      QObject* parent = nullptr);
    ~HeapTrim() override;

    void request();

    // Returns the free pages at the heap's top and inside it, where the C library can (glibc's
    // malloc_trim); nothing elsewhere.
    static void trimNow();

private:
    std::unique_ptr<Timer> m_timer;
    std::function<void()> m_trim;
};

} // namespace Nerlo
