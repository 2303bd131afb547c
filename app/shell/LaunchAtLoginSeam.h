#pragma once

#include <QString>

namespace Nerlo {

// The login-item registration as the login-item service sees it: the status the system reports and the
// two changes it can ask for.
enum class LaunchAtLoginStatus { enabled, requiresApproval, notRegistered, notFound, unknown };

struct LaunchAtLoginError {
    enum class Kind { failed, requiresApproval, notFound };
    Kind kind = Kind::failed;
    QString message;

    QString localizedDescription() const {
        switch (kind) {
        case Kind::requiresApproval:
            return QStringLiteral("Allow Nerlo to start at login in your desktop's settings.");
        case Kind::notFound:
            return QStringLiteral("Nerlo's program could not be found, so it cannot start at login.");
        case Kind::failed:
            break;
        }
        return message;
    }
};

class LaunchAtLoginBackend {
public:
    virtual ~LaunchAtLoginBackend() = default;
    virtual LaunchAtLoginStatus status() const = 0;
    // Both throw LaunchAtLoginError.
    virtual void registerItem() = 0;
    virtual void unregisterItem() = 0;

    bool isEnabled() const { return status() == LaunchAtLoginStatus::enabled; }
};

// Registers (true) or unregisters (false) through the backend; throws LaunchAtLoginError.
inline void setLaunchAtLogin(LaunchAtLoginBackend& backend, bool enabled) {
    if (enabled)
        backend.registerItem();
    else
        backend.unregisterItem();
}

} // namespace Nerlo
