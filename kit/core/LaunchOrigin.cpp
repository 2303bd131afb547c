/*
 * Decides once per process whether it was started as a login item, storing the verdict in one
 * function-local LaunchOrigin. captureAtLaunch feeds it the real arguments, default backend and
 * uptime; later captures never change it.
 */
#include "LaunchOrigin.h"

#include "AutostartBackend.h"

#include <QCoreApplication>
#include <time.h>

namespace QuendrelKit {

namespace {

// Written only from the start-up, on the main thread, before anything reads it.
LaunchOrigin& processOrigin() {
    static LaunchOrigin origin;
    return origin;
}

} // namespace

bool LaunchOrigin::isLoginLaunch(const QStringList& arguments, const LaunchAtLoginBackend& backend,
                                 std::chrono::nanoseconds uptime) {
    // Only the arguments after the program's own path.
    if (arguments.mid(1).contains(AutostartBackend::loginItemArgument))
        return true;
    // With the item enabled, an uptime of 60 s counts as a login launch and 120 s does not.
    return backend.status() == LaunchAtLoginStatus::enabled && uptime < loginWindow;
}

std::chrono::nanoseconds LaunchOrigin::systemUptime() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Seconds and nanoseconds are added: 5 s and 250000000 ns give 5.25 s.
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

void LaunchOrigin::capture(const QStringList& arguments, const LaunchAtLoginBackend& backend,
                           std::chrono::nanoseconds uptime) {
    // Only the first capture sets the flag; a later one, even with different input, leaves it.
    if (!m_flag)
        m_flag = isLoginLaunch(arguments, backend, uptime);
}

void LaunchOrigin::captureAtLaunch() {
    if (processOrigin().captured())
        return;
    processOrigin().capture(QCoreApplication::arguments(), LaunchAtLogin::defaultBackend(), systemUptime());
}

bool LaunchOrigin::wasLaunchedAtLogin() {
    return processOrigin().captured().value_or(false);
}

} // namespace QuendrelKit
