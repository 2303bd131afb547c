#include "NerloBundleInfo.h"
#include "app/interface/widgets/Theme.h"
#include "app/services/shared/SharedContainer.h"
#include "platform/core/Clock.h"
#include "platform/core/DesktopSettingsPortal.h"
#include "platform/core/HeapTrim.h"
#include "platform/core/Logging.h"
#include "platform/core/TerminationSignal.h"
#include "platform/core/Timer.h"
#include "platform/core/WallClockDeadline.h"
#include "widget/ui/WidgetAppearance.h"
#include "widget/ui/WidgetReloadTriggers.h"
#include "widget/ui/WidgetSettings.h"
#include "widget/ui/WidgetSharedFiles.h"
#include "widget/ui/WidgetWindow.h"

#include <QApplication>
#include <QCommandLineParser>

using namespace Nerlo;

namespace {

// Fixed figures, never the user's, for screenshots: no file is read and nothing is parked.
class PreviewSource final : public WidgetSource {
public:
    std::optional<WidgetSnapshot> loadSnapshot() override { return previewSnapshot(); }
    QList<PendingDrinkLog> loadPending() override { return {}; }
    void quickAdd(const QString&, const std::function<void()>&) override {}
};

} // namespace

int main(int argc, char** argv) {
    // Placing and keeping the window below others needs X11; on Wayland it runs through XWayland.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("NerloWidget"));
    QApplication::setOrganizationName(QStringLiteral("studio.quendrel"));
    QGuiApplication::setDesktopFileName(QStringLiteral("studio.quendrel.NerloWidget"));
    QApplication::setQuitOnLastWindowClosed(false);
    // Session managers end programs with SIGTERM: it quits the event loop as a removal does, so everything
    // below closes in order and the widget ends with status 0.
    TerminationSignal::install();

    // Before anything touches the shared folder, resolved as the application resolves it.
    setBundleAppGroup(NerloBundle::bundleInfo().appGroup);

    QCommandLineParser parser;
    const QCommandLineOption previewOption(QStringLiteral("preview"), QStringLiteral("Show sample figures."));
    const QCommandLineOption darkOption(QStringLiteral("dark"),
                                        QStringLiteral("Draw dark, whatever the desktop says."));
    const QCommandLineOption lightOption(QStringLiteral("light"),
                                         QStringLiteral("Draw light, whatever the desktop says."));
    parser.addOptions({previewOption, darkOption, lightOption});
    parser.process(app);
    const bool preview = parser.isSet(previewOption);

    // Its menu and stock controls follow the desktop as its own colours do, or the scheme forced here. Before
    // the window exists, so it opens in the theme.
    Theme::shared().setPreference(parser.isSet(darkOption)    ? QStringLiteral("dark")
                                  : parser.isSet(lightOption) ? QStringLiteral("light")
                                                              : QStringLiteral("auto"));
    Theme::shared().install();

    PreviewSource previewSource;
    WidgetSharedFiles sharedFiles;
    WidgetSource& source = preview ? static_cast<WidgetSource&>(previewSource) : sharedFiles;

    WidgetSettings settings;
    WidgetTimelineRunner runner(source, SystemClock::shared(), std::make_unique<WallClockDeadline>(),
                                QtTimerFactory::shared());
    runner.reloadNow();

    WidgetWindow window(runner, settings);
    QObject::connect(&window, &WidgetWindow::removed, &app, &QCoreApplication::quit);

    DesktopSettingsPortal portal;
    std::unique_ptr<WidgetAppearance> appearance;
    if (parser.isSet(darkOption) || parser.isSet(lightOption)) {
        window.view()->setColorScheme(parser.isSet(darkOption) ? WidgetStyle::ColorScheme::dark
                                                               : WidgetStyle::ColorScheme::light);
    } else {
        appearance = std::make_unique<WidgetAppearance>(portal, *window.view());
    }

    WidgetReloadTriggers triggers;
    if (!preview) {
        triggers.start(sharedFiles.containerPath());
        QObject::connect(&triggers, &WidgetReloadTriggers::reloadRequested, &runner,
                         &WidgetTimelineRunner::requestReload);
        // The user keeps the widget: it comes back at login until removed from its menu.
        WidgetAutostart::install(QCoreApplication::applicationFilePath());
    }

    // The fonts, the shaping and a shown entry's first paint leave free pages on the heap that the C library
    // would keep for hours of idling beside the desktop: handed back once the window shows, and after each
    // new entry has replaced the last one's views.
    HeapTrim heapTrim;
    QObject::connect(&runner, &WidgetTimelineRunner::entryChanged, &heapTrim, &HeapTrim::request);

    window.show();
    heapTrim.request();
    qCInfo(Logger::widget, "Widget started%s", preview ? " with sample figures" : "");
    return app.exec();
}
