/*
 * Mirrors the system's login-item registration into the settings store and turns backend errors
 * into LoginItemError cases. syncStatus() copies the backend's answer into the stored flag only
 * when the two differ. setEnabled() asks the backend for the change, then stores what the backend
 * reports afterwards, on success and on failure alike, so the stored flag follows the system
 * rather than the request.
 */
#include "LoginItemService.h"

#include "app/records/store/SettingsStore.h"
#include "platform/core/Logging.h"

namespace Nerlo {

// Gives a LoginItemError with no message of its own its text. registrationFailed leaves the switch
// and reaches the shared return below, so the function returns a name on every path.
QString LoginItemError::caseName(Case errorCase) {
    switch (errorCase) {
    case Case::requiresUserApproval:
        return QStringLiteral("requiresUserApproval");
    case Case::notFound:
        return QStringLiteral("notFound");
    case Case::registrationFailed:
        break;
    }
    return QStringLiteral("registrationFailed");
}

using QuendrelKit::LaunchAtLoginError;

LoginItemService::LoginItemService(QuendrelKit::LaunchAtLoginBackend& backend, SettingsStore& settings)
    : m_backend(backend), m_settings(settings) {}

bool LoginItemService::syncStatus() {
    const bool enabled = m_backend.isEnabled();
    // When the values already agree, nothing is written, so a sync that finds no drift causes no
    // store change.
    if (enabled == m_settings.launchAtLogin())
        return enabled;
    qCInfo(Logger::menuBar, "LoginItem status drift detected - syncing SettingsStore to %d", int(enabled));
    // The store's setter announces the change before it writes.
    m_settings.setLaunchAtLogin(enabled);
    return enabled;
}

void LoginItemService::setEnabled(bool desired) {
    // Read only for the failure log line.
    const bool previous = m_settings.launchAtLogin();
    try {
        m_backend.setEnabled(desired);
    } catch (const LaunchAtLoginError& error) {
        // The backend is asked again after the error because a refused change may leave the item
        // in either state; that answer, not `desired`, is what gets stored before rethrowing.
        const bool resolved = m_backend.isEnabled();
        // Turning the item off has succeeded whenever it is off afterwards.
        if (!desired && !resolved) {
            m_settings.setLaunchAtLogin(false);
            return;
        }
        qCCritical(Logger::menuBar, "Login item transition %d → %d failed: %s", int(previous), int(desired),
                   qUtf8Printable(error.errorDescription()));
        m_settings.setLaunchAtLogin(resolved);
        // Approval and not-found cases are thrown without text; only registrationFailed keeps the
        // backend's description as its message.
        switch (error.kind()) {
        case LaunchAtLoginError::Kind::requiresApproval:
            throw LoginItemError(LoginItemError::Case::requiresUserApproval);
        case LaunchAtLoginError::Kind::notFound:
            throw LoginItemError(LoginItemError::Case::notFound);
        case LaunchAtLoginError::Kind::failed:
            break;
        }
        throw LoginItemError(LoginItemError::Case::registrationFailed, error.errorDescription());
    }
    // On success the stored flag is also the value read back, not `desired`.
    const bool resolved = m_backend.isEnabled();
    m_settings.setLaunchAtLogin(resolved);
    qCInfo(Logger::menuBar, "Login item transition complete - desired=%d resolved=%d", int(desired), int(resolved));
}

} // namespace Nerlo
