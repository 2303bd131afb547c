#pragma once

#include <cstdio>

namespace Nerlo::Bench {

// A quick run's guard over what a person expects at once: a window on a click, a drink on a key, the end on
// SIGTERM. Its bounds lie far above the aims, so that a loaded machine never trips them, and far below the
// long waits for whether something happened at all, so that a stall of seconds fails the run. Each figure
// is printed beside its reference and its bound.
class StallCheck {
public:
    // Against what the bare program took for the same in the same run, on the same display and under the same
    // load: at most ten times that and a second.
    void against(const char* what, double ms, const char* bare, double bareMs) {
        report(what, ms, 10 * bareMs + 1000, bare, bareMs);
    }

    // Against a fixed bound, where the user's patience is what decides (a session manager ending what is left
    // a few seconds after SIGTERM); the bare program's figure only for comparison.
    void within(const char* what, double ms, double boundMs, const char* bare, double bareMs) {
        report(what, ms, boundMs, bare, bareMs);
    }

    // The run's exit status: non-zero once a figure was past its bound.
    int status() const { return m_stalled ? 1 : 0; }

private:
    void report(const char* what, double ms, double boundMs, const char* bare, double bareMs) {
        const bool stalled = ms > boundMs;
        std::printf("%s: %.1f ms (%s: %.1f ms), bound %.0f ms%s\n", what, ms, bare, bareMs, boundMs,
                    stalled ? ": STALLED" : "");
        std::fflush(stdout);
        m_stalled = m_stalled || stalled;
    }

    bool m_stalled = false;
};

} // namespace Nerlo::Bench
