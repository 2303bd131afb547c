#pragma once

#include <QStringList>
#include <chrono>
#include <optional>

namespace QuendrelKit {

class LaunchAtLoginBackend;

// Whether this process was started as a login item, decided once, early in the launch, so that the
// application can stay quiet after a login launch. The autostart file's "--login-item" argument marks
// one; without it, a launch counts when the login item is enabled and the system has been up for less
// than 90 s.
class LaunchOrigin {
public:
    static constexpr std::chrono::seconds loginWindow{90};

    // The process's own: its arguments, the default login item and the time since boot.
    static void captureAtLaunch();
    // False before any capture; the application always captures first.
    static bool wasLaunchedAtLogin();

    // The rule itself.
    static bool isLoginLaunch(const QStringList& arguments, const LaunchAtLoginBackend& backend,
                              std::chrono::nanoseconds uptime);
    // Time since boot, not counting suspend (CLOCK_MONOTONIC).
    static std::chrono::nanoseconds systemUptime();

    // One capture's state: the first capture stands for the life of the object.
    void capture(const QStringList& arguments, const LaunchAtLoginBackend& backend, std::chrono::nanoseconds uptime);
    std::optional<bool> captured() const { return m_flag; }

private:
    std::optional<bool> m_flag;
};

} // namespace QuendrelKit
