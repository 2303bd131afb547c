/*
 * Turns login-item store errors into LaunchAtLoginError values with display text, and routes the
 * LaunchAtLogin free functions to one backend created on first use. setEnabled is the one path
 * that converts: any std::exception from registering or unregistering is rethrown through from.
 */
#include "LaunchAtLogin.h"

#include "AutostartBackend.h"

namespace QuendrelKit {

LaunchAtLoginError LaunchAtLoginError::requiresApproval() {
    // The text stays as the application shows it: the desktop never asks for approval, so it is never seen.
    return {Kind::requiresApproval, QStringLiteral("Open System Settings → Login Items to enable launch at login.")};
}

LaunchAtLoginError LaunchAtLoginError::notFound() {
    return {Kind::notFound, QStringLiteral("Move the app to your Applications folder to launch it at login.")};
}

// Only the autostart domain's codes 1 and 2 get the fixed advice; another Failure keeps its own
// text, and a plain std::exception uses what() decoded as local 8-bit.
LaunchAtLoginError LaunchAtLoginError::from(const std::exception& error) {
    if (const auto* system = dynamic_cast<const LaunchAtLoginSystemError*>(&error);
        system && system->domain() == LaunchAtLogin::errorDomain) {
        if (system->code() == 1)
            return requiresApproval();
        if (system->code() == 2)
            return notFound();
    }
    if (const auto* failure = dynamic_cast<const Nerlo::Failure*>(&error))
        return failed(failure->text());
    return failed(QString::fromLocal8Bit(error.what()));
}

bool LaunchAtLoginBackend::isRegistered() const {
    // An item waiting for approval still counts as registered, unlike isEnabled.
    return status() == LaunchAtLoginStatus::enabled || status() == LaunchAtLoginStatus::requiresApproval;
}

void LaunchAtLoginBackend::setEnabled(bool enabled) {
    try {
        if (enabled)
            registerItem();
        else
            unregisterItem();
    } catch (const std::exception& error) {
        throw LaunchAtLoginError::from(error);
    }
}

namespace LaunchAtLogin {

LaunchAtLoginBackend& defaultBackend() {
    // A function-local static, built on the first call to any LaunchAtLogin function.
    static AutostartBackend backend = AutostartBackend::forApplication();
    return backend;
}

LaunchAtLoginStatus status() {
    return defaultBackend().status();
}

bool isEnabled() {
    return defaultBackend().isEnabled();
}

bool isRegistered() {
    return defaultBackend().isRegistered();
}

void setEnabled(bool enabled) {
    defaultBackend().setEnabled(enabled);
}

void enable() {
    setEnabled(true);
}

void disable() {
    setEnabled(false);
}

} // namespace LaunchAtLogin

} // namespace QuendrelKit
