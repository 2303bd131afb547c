#include "FontConfiguration.h"
#include "NerloApp.h"
#include "app/interface/widgets/Theme.h"
#include "app/records/store/PersistenceController.h"
#include "app/records/store/SettingsStore.h"
#include "app/settings/pages/general/LocalizationController.h"
#include "app/shell/core/AppDelegate.h"
#include "app/shell/core/LiveApplicationServices.h"
#include "app/shell/core/LiveEnvironment.h"
#include "app/shell/core/SingleInstance.h"
#include "app/shell/core/StartFailureWindow.h"
#include "app/shell/live/LiveShellFactory.h"
#include "platform/core/Logging.h"
#include "platform/core/TerminationSignal.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

using namespace Nerlo;

namespace {

// Window placement, hot keys and focus detection need X11: on a Wayland session Nerlo runs through XWayland.
void preferX11() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    if (qgetenv("XDG_SESSION_TYPE") == "wayland" || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

// Before any window exists, so every window opens in the theme; the stored choice follows at launch. The
// starts that end before NerloApp is made, which installs the user's language, install it themselves.
void installTheme() {
    Theme::shared().setPreference(SettingsStore::shared().themePreference());
    Theme::shared().install();
}

// Nerlo cannot run without its store and its private runtime folder. Rather than vanish (from a login launch
// the user would just never see an icon), it says so in a window and ends with a failure status; the file
// stays as it is. Not a crash, so nothing is reported. `instance` is the claimed single instance, if any.
int reportStartFailure(const StartFailure& failure, SingleInstance* instance) {
    qCCritical(Logger::lifecycle, "Nerlo cannot start (%s): %s", qUtf8Printable(StartFailure::kindName(failure.kind)),
               qUtf8Printable(failure.details));
    StartFailureWindow window(failure);
    // A second start while the window is up brings it forward and ends its launcher's feedback.
    if (instance) {
        QObject::connect(instance, &SingleInstance::handOffReceived, &window, [&window](const HandOff& received) {
            window.raise();
            window.activateWindow();
            completeStartup(received.activationToken);
        });
    }
    // The application's event loop never runs on this path, so a quit would do nothing: a SIGTERM from the
    // session manager closes the window, and this start ends as if the user had.
    TerminationSignal::setAction([&window] { window.reject(); });
    window.exec();
    TerminationSignal::setAction({});
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    // Session managers end programs with SIGTERM, also one that has only just started (a logout right after
    // login). From here on it is kept for the event loop's first turn rather than ending Nerlo where it
    // stands, so every start ends in the one orderly quit below.
    TerminationSignal::hold();
    preferX11();
    // Before the application object: Qt's X11 layer takes the start's id out of the environment.
    const QString startToken = HandOff::startToken();
    QApplication application(argc, argv);
    // SIGTERM quits the event loop like a quit request, so everything below goes in order, the store closes
    // and the lock is released.
    TerminationSignal::install();
    // Made after the application object, so that it goes before it and after everything else.
    FontConfiguration fontConfiguration;
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName(QStringLiteral("Nerlo"));
    QApplication::setOrganizationName(QStringLiteral("studio.quendrel"));
    QApplication::setDesktopFileName(QStringLiteral("studio.quendrel.Nerlo"));

    const QStringList arguments = QApplication::arguments().mid(1);
    const HandOff handOff = HandOff::fromStart(arguments, startToken);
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
    case SingleInstance::Claim::foreignFolder:
        // Another user could make the folder first and keep Nerlo from ever starting: the user must know.
        installTheme();
        LocalizationController::installBundle();
        return reportStartFailure(StartFailure::foreignRuntimeFolder(instance.folder()), nullptr);
    case SingleInstance::Claim::failed:
        return 1;
    }

    // The kit would keep its files beside the store, under the file system's root: nothing starts.
    if (!PersistenceController::dataFolderKnown()) {
        installTheme();
        LocalizationController::installBundle();
        return reportStartFailure(StartFailure::noDataFolder(), &instance);
    }

    // The store's worker checks and opens the file while this thread sets up the theme and the kit, which do
    // not need it.
    PendingStore pendingStore;

    installTheme();
    NerloApp nerloApp;

    // The store belongs to main rather than to a process-wide static, so it closes when the event loop has
    // ended, after the delegate and before the lock is released: a static would close after the
    // application object, when its worker thread can no longer be stopped.
    std::unique_ptr<PersistenceController> store;
    try {
        store = pendingStore.take();
    } catch (const StoreOpenFailure& failure) {
        qCCritical(Logger::lifecycle, "Nerlo cannot start: the store at %s cannot be opened",
                   qUtf8Printable(failure.path()));
        return reportStartFailure(StartFailure::fromStore(failure), &instance);
    }
    LiveShellFactory factory;
    AppDelegate delegate(std::make_unique<LiveApplicationServices>(*store, SettingsStore::shared(), instance.folder()),
                         factory, liveEnvironment(arguments));
    delegate.applicationWillFinishLaunching();
    delegate.applicationDidFinishLaunching();

    QObject::connect(&instance, &SingleInstance::handOffReceived, &delegate, [&delegate](const HandOff& received) {
        delegate.openURLs(received.urls, received.activationToken);
        // The start that handed over has ended without a window: its launcher's feedback ends here.
        completeStartup(received.activationToken);
    });
    delegate.openURLs(handOff.urls, handOff.activationToken);

    // The first turn of the event loop: start-up is over (the start-up benchmark waits for this line), and the
    // fonts load where no click waits for them; then the popover readies what it can while Nerlo idles.
    QTimer::singleShot(0, &delegate, [&fontConfiguration, &delegate] {
        qCDebug(Logger::lifecycle, "Event loop running");
        fontConfiguration.loadInBackground([delegate = QPointer<AppDelegate>(&delegate)] {
            if (delegate && delegate->menuBarController())
                delegate->menuBarController()->prepareWhileIdle();
        });
    });
    return QApplication::exec();
}
