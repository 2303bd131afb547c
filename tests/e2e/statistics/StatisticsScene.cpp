// Shows the popover's statistics page in one scene, for the screenshot script:
//   statistics_scene <scene> <light|dark> <language>
// Scenes: today, week, month, year (the four tabs), day (a past day's detail), editor (the log editor over
// the day). The store holds a generated year up to yesterday and four drinks today. Prints "ready" once
// the page has loaded and settled, then stays until it is ended.
#include "FakeDeadline.h"
#include "FakeTime.h"
#include "FutureTesting.h"
#include "StatisticsHistory.h"
#include "TestMain.h"
#include "app/shell/popover/PopoverWindow.h"
#include "app/statistics/model/StatisticsViewModel.h"
#include "app/statistics/views/DayDetailView.h"
#include "app/statistics/views/StatisticsPage.h"
#include "app/statistics/views/StatisticsView.h"
#include "platform/core/JsonSettings.h"
#include "platform/core/LocalizedBundle.h"
#include "tests/today/model/PopoverFixture.h"

#include <QApplication>
#include <QPalette>
#include <QTimer>
#include <cstdio>

using namespace Nerlo;

namespace {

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

// Runs `then` once the page's model has published its next load.
void afterLoad(StatisticsViewModel& model, std::function<void()> then) {
    auto* once = new QObject(&model);
    QObject::connect(&model, &StatisticsViewModel::refreshed, once, [once, then = std::move(then)] {
        once->deleteLater();
        then();
    });
}

} // namespace

int main(int argc, char** argv) {
    Testing::isolateUserFolders();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString scene = args.value(1, QStringLiteral("today"));
    applyTheme(args.value(2) == QLatin1String("dark"));
    // The strings follow the bundle; dates, weekdays and months the stored interface language.
    const QString language = args.value(3, QStringLiteral("en"));
    LocalizedBundle::shared().setLanguageOverride(language);
    JsonSettings::openUserDefaults()->setValue(QStringLiteral("appLanguage"), language);

    // 14:00 in Berlin on Thursday 18 September 2025; the day started at 04:00.
    const QDate today(2025, 9, 18);
    Testing::PopoverFixture f(QDateTime(today, QTime(12, 0), Qt::UTC));
    const DrinkPreset glass = f.addPreset(QStringLiteral("Glass"), 250, true);
    const DrinkPreset mug =
        f.addPreset(QStringLiteral("Mug"), 300, true, 1.0, DrinkKind::coffee, QStringLiteral("\u2615"));
    Testing::writeHistory(f.store, Testing::generateHistory(today.addDays(-1), 300, 7, 2300));
    const auto at = [today](int hour, int minute) {
        return QDateTime(today, QTime(hour, minute), QTimeZone("Europe/Berlin"));
    };
    Testing::await(f.hydrationLogs.addLog(glass, LogSource::quickAdd, 250, at(8, 5)));
    Testing::await(f.hydrationLogs.addLog(mug, LogSource::quickAdd, 300, at(9, 30)));
    Testing::await(f.hydrationLogs.addLog(glass, LogSource::quickAdd, 500, at(11, 40)));
    Testing::await(f.hydrationLogs.addLog(std::nullopt, LogSource::customAmount, 400, at(13, 15)));
    Testing::PopoverFixture::settle();
    PopoverViewModel& model = f.makeModel();
    Testing::PopoverFixture::settle();

    Testing::FakeMonotonicClock monotonic;
    Testing::FakeTimerFactory timers(monotonic);
    PopoverWindow window(
        model, PopoverRootView::Environment{f.clock, timers, [] { return std::make_unique<Testing::FakeDeadline>(); }});
    window.setWindowTitle(QStringLiteral("Nerlo statistics scene"));
    window.setPinned(true);
    window.move(40, 40);
    window.present();
    PopoverRootView& root = *window.rootView();
    root.setStatisticsPageFactory(makeStatisticsPageFactory(timers));
    root.showStatistics(true);
    auto* page = qobject_cast<StatisticsView*>(root.page());
    if (!page)
        qFatal("The statistics page did not open");

    if (scene == QLatin1String("week"))
        page->setSelectedTab(StatisticsTab::week);
    else if (scene == QLatin1String("month"))
        page->setSelectedTab(StatisticsTab::month);
    else if (scene == QLatin1String("year"))
        page->setSelectedTab(StatisticsTab::year);
    else if (scene == QLatin1String("day") || scene == QLatin1String("editor")) {
        page->setSelectedTab(StatisticsTab::week);
        afterLoad(page->viewModel(), [page, scene] {
            if (scene == QLatin1String("editor"))
                afterLoad(page->viewModel(), [page] {
                    page->openEditor(LogEntryEditorMode::add(page->viewModel().detailDayKey().value_or(QString())));
                });
            page->viewModel().openDayDetail(QStringLiteral("2025-09-16"));
        });
    }

    QTimer::singleShot(1500, &app, [] {
        std::printf("ready\n");
        std::fflush(stdout);
    });
    QTimer::singleShot(30000, &app, &QCoreApplication::quit);
    return app.exec();
}
