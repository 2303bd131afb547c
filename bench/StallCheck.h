#pragma once

#include "bench/OnboardedHome.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace Nerlo::Bench {

// How many times a quick run measures a bare reference: one sample is now and then many times its usual on a
// loaded machine, and a bound grown from it would let a stall of seconds pass.
constexpr int referenceSamples = 3;

// A quick run's guard over what a person expects at once: a window on a click, a drink on a key, the end on
// SIGTERM. Its bounds lie far above the aims, so that a loaded machine never trips them, and far below the
// long waits for whether something happened at all, so that a stall of seconds fails the run. Each figure
// is printed beside its reference and its bound.
class StallCheck {
public:
    // A bare reference may take tens of milliseconds while Nerlo, which makes far more, meets a burst of load:
    // its settings window once took 810 ms to settle at load 18 beside a bare window's median of 56 ms.
    static constexpr double floorMs = 2000;
    // Bare references take hundreds of milliseconds on a loaded machine, and ten times that would let through
    // a stall of seconds, which a person notices whatever the load. Nerlo does all the bare program does and
    // more, so a stall of 3 s takes it past what the bare program took and 3 s, at any load; starved on one
    // core with the bare program, its start took 3.1 s beside a bare start of about a second.
    static constexpr double stallMs = 3000;

    // The bound over a figure whose bare reference took `bareMs` in the same run, on the same display and
    // under the same load: ten times the median of those samples, within the floor and the median and a stall.
    static double boundOver(const std::vector<double>& bareMs) {
        const double bare = median(bareMs);
        return std::min(std::max(10 * bare, floorMs), bare + stallMs);
    }

    void against(const char* what, double ms, const char* bare, const std::vector<double>& bareMs) {
        report(what, ms, boundOver(bareMs), bare, bareMs);
    }

    // Against a fixed bound, where the user's patience is what decides (a session manager ending what is left
    // a few seconds after SIGTERM) or the bare program does nothing alike; its figures only for comparison.
    void within(const char* what, double ms, double boundMs, const char* bare, const std::vector<double>& bareMs) {
        report(what, ms, boundMs, bare, bareMs);
    }

    // What no figure shows: a window that held still short of where it was going is a stall too.
    void require(const char* what, bool held) {
        std::printf("%s: %s\n", what, held ? "yes" : "no: STALLED");
        std::fflush(stdout);
        m_stalled = m_stalled || !held;
    }

    // The run's exit status: non-zero once a figure was past its bound.
    int status() const { return m_stalled ? 1 : 0; }

private:
    void report(const char* what, double ms, double boundMs, const char* bare, const std::vector<double>& bareMs) {
        const bool stalled = ms > boundMs;
        std::printf("%s: %.1f ms (%s: median %.1f ms of", what, ms, bare, median(bareMs));
        for (const double sample : bareMs)
            std::printf(" %.1f", sample);
        std::printf("), bound %.0f ms%s\n", boundMs, stalled ? ": STALLED" : "");
        std::fflush(stdout);
        m_stalled = m_stalled || stalled;
    }

    bool m_stalled = false;
};

} // namespace Nerlo::Bench
