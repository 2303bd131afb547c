// Shows the settings window on one tab, for the screenshot script:
//   settings_scene <general|profile|myDrinks|reminders|permissions|about> <light|dark> <language>
// Prints "ready <window id>" once the window is drawn, then stays until it is ended.
#include "TestMain.h"
#include "app/interface/widgets/EscClosableWindow.h"
#include "app/interface/widgets/Theme.h"
#include "app/settings/pages/general/LocalizationController.h"
#include "app/settings/window/SettingsCoordinator.h"
#include "app/settings/window/SettingsWindow.h"
#include "tests/settings/window/SettingsFixture.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

using namespace Nerlo;

int main(int argc, char** argv) {
    Testing::isolateUserFolders();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const SettingsTab tab = SettingsTabs::fromRaw(args.value(1)).value_or(SettingsTab::general);
    Theme::shared().setPreference(args.value(2, QStringLiteral("light")));
    Theme::shared().install();
    LocalizationController::installBundle();
    LocalizationController::shared().setLanguage(args.value(3, QStringLiteral("en")));

    Testing::SettingsFixture f;
    SettingsCoordinator coordinator(f.dependencies());
    SettingsWindow window(coordinator);
    window.show(tab);

    QTimer::singleShot(800, &app, [&] {
        std::printf("ready %llu\n", static_cast<unsigned long long>(window.window()->winId()));
        std::fflush(stdout);
    });
    return app.exec();
}
