/*
 * Builds the live environment handed to the application's delegate: each hook is bound to a kit
 * entry point, the shared theme, or this file's window activation. completeStartup ends the
 * launcher's feedback only on X11. The hooks capture nothing, so each reads its shared object when
 * it is called, not when the environment is built.
 */
#include "LiveEnvironment.h"

#include "app/interface/widgets/Theme.h"
#include "app/records/store/SettingsStore.h"
#include "kit/core/ActivationPolicyCoordinator.h"
#include "kit/core/LaunchAtLogin.h"
#include "kit/core/LaunchOrigin.h"
#include "platform/core/Logging.h"
#include "platform/core/X11StartupNotification.h"

#include <QApplication>
#include <QWidget>

namespace Nerlo {

namespace {

// Brings Nerlo's open windows forward; with no window open there is nothing to show.
void activateApplication(const QString& activationToken) {
    // The token is only logged, escaped; raising and activating the windows below does not pass it
    // on.
    if (!activationToken.isEmpty())
        qCDebug(Logger::lifecycle, "Activating with token %s", qUtf8Printable(Logger::escaped(activationToken)));
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        // Hidden top-level windows are skipped, so activation never shows a closed window; with
        // none visible nothing happens.
        if (window->isVisible() && window->isWindow()) {
            window->raise();
            window->activateWindow();
        }
    }
}

} // namespace

void completeStartup(const QString& activationToken) {
    // Only the xcb platform gets completion; under any other platform, or with an empty token,
    // nothing is sent.
    if (!activationToken.isEmpty() && QGuiApplication::platformName() == QLatin1String("xcb"))
        X11StartupNotification::complete(activationToken);
}

AppDelegateEnvironment liveEnvironment(const QStringList& arguments) {
    AppDelegateEnvironment environment;
    environment.arguments = arguments;
    environment.captureLaunchOrigin = &QuendrelKit::LaunchOrigin::captureAtLaunch;
    environment.wasLaunchedAtLogin = &QuendrelKit::LaunchOrigin::wasLaunchedAtLogin;
    environment.activateApplication = activateApplication;
    environment.applyThemePreference = [](const QString& preference) { Theme::shared().setPreference(preference); };
    environment.releaseDockPolicy = [] { QuendrelKit::ActivationPolicyCoordinator::shared().release(); };
    environment.revealPopover = [](std::shared_ptr<const QuendrelKit::RevealAnchor> anchor,
                                   QuendrelKit::StatusItemReveal::Steps steps) {
        QuendrelKit::StatusItemReveal::reveal(std::move(anchor), std::move(steps));
    };
    // Each call makes a new service over the default backend; the caller owns it.
    environment.makeLoginItemService = [](SettingsStore& settings) -> std::unique_ptr<LoginItemControlling> {
        return std::make_unique<LoginItemService>(QuendrelKit::LaunchAtLogin::defaultBackend(), settings);
    };
    return environment;
}

} // namespace Nerlo
