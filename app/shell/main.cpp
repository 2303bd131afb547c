#include "NerloApp.h"
#include "app/records/PersistenceController.h"
#include "app/records/SettingsStore.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/LiveApplicationServices.h"
#include "app/shell/SingleInstance.h"
#include "platform/Logging.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

using namespace Nerlo;

namespace {

// Window placement, hot keys and focus detection need X11: on a Wayland session Nerlo runs through XWayland.
void preferX11() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    if (qgetenv("XDG_SESSION_TYPE") == "wayland" || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

// Brings Nerlo's open windows forward; with no window open there is nothing to show.
void activateApplication(const QString& activationToken) {
    if (!activationToken.isEmpty())
        qCDebug(Logger::lifecycle, "Activating with token %s", qUtf8Printable(activationToken));
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window->isVisible()) {
            window->raise();
            window->activateWindow();
        }
    }
}

// Until the kit's autostart backend is part of the build, the login item cannot be changed.
class UnavailableLaunchAtLoginBackend final : public LaunchAtLoginBackend {
public:
    LaunchAtLoginStatus status() const override { return LaunchAtLoginStatus::notRegistered; }
    void registerItem() override { throw LaunchAtLoginError{LaunchAtLoginError::Kind::failed, unavailable()}; }
    void unregisterItem() override { throw LaunchAtLoginError{LaunchAtLoginError::Kind::failed, unavailable()}; }

private:
    static QString unavailable() { return QStringLiteral("Starting at login is not available"); }
};

class OwnedLoginItemService final : public LoginItemControlling {
public:
    explicit OwnedLoginItemService(SettingsStore& settings) : m_service(m_backend, settings) {}
    bool syncStatus() override { return m_service.syncStatus(); }
    void setEnabled(bool desired) override { m_service.setEnabled(desired); }

private:
    UnavailableLaunchAtLoginBackend m_backend;
    LoginItemService m_service;
};

} // namespace

int main(int argc, char** argv) {
    preferX11();
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName(QStringLiteral("Nerlo"));
    QApplication::setOrganizationName(QStringLiteral("studio.quendrel"));
    QApplication::setDesktopFileName(QStringLiteral("studio.quendrel.Nerlo"));

    const QStringList arguments = QApplication::arguments().mid(1);
    const HandOff handOff = HandOff::fromStart(arguments);
    SingleInstance instance;
    switch (instance.claim()) {
    case SingleInstance::Claim::primary:
        break;
    case SingleInstance::Claim::taken:
        // Another Nerlo runs: hand it the links and end before anything else starts.
        if (SingleInstance::handOver(instance.folder(), handOff))
            return 0;
        qCCritical(Logger::lifecycle, "The running Nerlo did not answer");
        return 1;
    case SingleInstance::Claim::failed:
        return 1;
    }

    NerloApp nerloApp;

    EmptyShellFactory factory;
    AppDelegateEnvironment environment;
    environment.arguments = arguments;
    environment.wasLaunchedAtLogin = [arguments] { return arguments.contains(QStringLiteral("--login-item")); };
    environment.activateApplication = activateApplication;
    environment.revealPopover = [](MenuBarControlling& controller, std::function<void()> completion) {
        controller.showPopover();
        if (completion)
            completion();
    };
    environment.makeLoginItemService = [](SettingsStore& settings) -> std::unique_ptr<LoginItemControlling> {
        return std::make_unique<OwnedLoginItemService>(settings);
    };

    AppDelegate delegate(
        std::make_unique<LiveApplicationServices>(PersistenceController::shared(), SettingsStore::shared()), factory,
        std::move(environment));
    delegate.applicationWillFinishLaunching();
    delegate.applicationDidFinishLaunching();

    QObject::connect(&instance, &SingleInstance::handOffReceived, &delegate, [&delegate](const HandOff& received) {
        delegate.openURLs(received.urls, received.activationToken);
    });
    delegate.openURLs(handOff.urls, handOff.activationToken);

    // The first turn of the event loop: start-up is over (the start-up benchmark waits for this line).
    QTimer::singleShot(0, &delegate, [] { qCDebug(Logger::lifecycle, "Event loop running"); });
    return QApplication::exec();
}
