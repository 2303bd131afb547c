#pragma once

#include <QElapsedTimer>
#include <QThread>
#include <cstdio>
#include <cstdlib>

namespace Nerlo::Bench {

// Polls until the condition holds; the time it took in ms. A wait that has lasted long says so once, so a run
// that hangs names what it waits for, and what is still missing when `missing` tells. What the benchmarks wait
// for (a program's start, its icon docking, a window opening, settling or closing after a click or a key)
// comes within seconds even on a loaded machine: after 45 s it is taken for never coming, and the run fails
// with what it waited for, within a minute rather than at the test's time-out. Ending here leaves the
// programs started to end with the display and the bus.
template <typename Condition, typename Missing> double waitMs(const char* what, Condition condition, Missing missing) {
    QElapsedTimer clock;
    clock.start();
    bool told = false;
    while (!condition()) {
        if (!told && clock.elapsed() > 20000) {
            std::fprintf(stderr, "still waiting for %s after 20 s%s%s\n", what, *missing() ? ": " : "", missing());
            told = true;
        }
        if (clock.elapsed() > 45000) {
            std::fprintf(stderr, "gave up waiting for %s after 45 s%s%s\n", what, *missing() ? ": " : "", missing());
            std::exit(1);
        }
        QThread::usleep(250);
    }
    return double(clock.nsecsElapsed()) / 1e6;
}

template <typename Condition> double waitMs(const char* what, Condition condition) {
    return waitMs(what, condition, [] { return ""; });
}

} // namespace Nerlo::Bench
