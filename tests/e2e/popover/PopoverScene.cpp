// Shows the popover in one scene, for the screenshot script: popover_scene <scene> <light|dark> <language>.
// Scenes: page (pinned drinks, entries, the undo card), banner (the permission notice), custom (the custom
// amount card), editor (the log entry editor), confirm (its delete confirmation). Prints "ready" once the
// window is drawn and its animations have settled, then stays until it is ended.
#include "FakeDeadline.h"
#include "FakeTime.h"
#include "FutureTesting.h"
#include "TestMain.h"
#include "app/shell/popover/PopoverWindow.h"
#include "app/today/views/LogEntryEditorSheet.h"
#include "platform/core/LocalizedBundle.h"
#include "tests/today/model/PopoverFixture.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QTimer>
#include <cstdio>

using namespace Nerlo;

namespace {

// Only the dark theme sets colours; for light, a palette with none of these roles changed is
// applied.
void applyTheme(bool dark) {
    QPalette palette;
    if (dark) {
        palette.setColor(QPalette::Window, QColor(0x1C, 0x1E, 0x22));
        palette.setColor(QPalette::WindowText, QColor(0xF2, 0xF4, 0xF7));
        palette.setColor(QPalette::Base, QColor(0x26, 0x29, 0x2E));
        palette.setColor(QPalette::Text, QColor(0xF2, 0xF4, 0xF7));
        palette.setColor(QPalette::Button, QColor(0x2E, 0x32, 0x38));
        palette.setColor(QPalette::ButtonText, QColor(0xF2, 0xF4, 0xF7));
    }
    QApplication::setPalette(palette);
}

} // namespace

int main(int argc, char** argv) {
    Testing::isolateUserFolders();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString scene = args.value(1, QStringLiteral("page"));
    // Any second argument other than "dark", or none at all, gives the light theme.
    applyTheme(args.value(2) == QLatin1String("dark"));
    LocalizedBundle::shared().setLanguageOverride(args.value(3, QStringLiteral("en")));

    // 13:00 in Berlin; the day started at 04:00.
    Testing::PopoverFixture f(QDateTime(QDate(2025, 3, 8), QTime(12, 0), Qt::UTC));
    const DrinkPreset glass = f.addPreset(QStringLiteral("Glass"), 250, true);
    const DrinkPreset mug =
        f.addPreset(QStringLiteral("Mug"), 300, true, 1.0, DrinkKind::coffee, QStringLiteral("\u2615"));
    const DrinkPreset milk =
        f.addPreset(QStringLiteral("drink_kind.milk"), 200, true, 1.2, DrinkKind::milk, QStringLiteral("\U0001F95B"));
    f.addPreset(QStringLiteral("Bottle L"), 750, true, 1.0, DrinkKind::water, QStringLiteral("\U0001F4A7"));
    f.settings.setCaffeineDailyLimitMg(400);
    if (scene == QLatin1String("banner"))
        f.notifications.setStatus(QuendrelKit::UNAuthorizationStatus::denied);
    PopoverViewModel& model = f.makeModel();
    const auto at = [](int hour, int minute) {
        return QDateTime(QDate(2025, 3, 8), QTime(hour, minute), QTimeZone("Europe/Berlin"));
    };
    // Four entries at Berlin morning times, all before the fixture's 13:00: 250, 300, 200 and 400
    // as logged amounts, the last with no preset.
    Testing::await(f.hydrationLogs.addLog(glass, LogSource::quickAdd, 250, at(8, 5)));
    Testing::await(f.hydrationLogs.addLog(mug, LogSource::quickAdd, 300, at(9, 30)));
    Testing::await(f.hydrationLogs.addLog(milk, LogSource::quickAdd, 200, at(10, 40)));
    Testing::await(f.hydrationLogs.addLog(std::nullopt, LogSource::customAmount, 400, at(12, 15)));
    // Moves the clock to 12:59, logs through the model, then to 12:59:12, so this glass was logged
    // 12 seconds before the scene's present.
    f.clock.advanceMinutes(-1);
    Testing::await(model.log(glass, LogSource::quickAdd, 250));
    f.clock.advanceSeconds(12);
    Testing::PopoverFixture::settle();

    // The window's timers run on a fake monotonic clock that this scene never advances.
    Testing::FakeMonotonicClock monotonic;
    Testing::FakeTimerFactory timers(monotonic);
    PopoverWindow window(
        model, PopoverRootView::Environment{f.clock, timers, [] { return std::make_unique<Testing::FakeDeadline>(); }});
    window.setWindowTitle(QStringLiteral("Nerlo popover scene"));
    window.setPinned(true);
    window.move(40, 40);
    window.present();
    PopoverRootView& root = *window.rootView();
    // The custom and editor scenes are set on the model and root view after the window is
    // presented.
    if (scene == QLatin1String("custom"))
        model.setShowingCustomAmount(true);
    if (scene == QLatin1String("editor") || scene == QLatin1String("confirm"))
        root.openEditor(model.todayLogs().at(1));
    if (scene == QLatin1String("confirm"))
        root.editor()->askToDelete();

    // Flushed because the screenshot script reads the pipe, where stdout is not flushed at each
    // line.
    QTimer::singleShot(1200, &app, [] {
        std::printf("ready\n");
        std::fflush(stdout);
    });
    // Ends on its own after 30 seconds if nothing ends it first.
    QTimer::singleShot(30000, &app, &QCoreApplication::quit);
    return app.exec();
}
