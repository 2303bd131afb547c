// Shows the Profile or My drinks page in one scene, for the screenshot script and the drag run:
// user_pages_scene <scene> <light|dark> <language> [<name of the drink the confirm scene deletes>].
// Scenes: profile, profile-end and drinks, drinks-end (scrolled to the bottom), editor (the drink editor with its emoji
// picker open), confirm (the editor's delete confirmation), drag (the list, for a real pointer drag). Prints "ready"
// once the window is drawn; in the drag scene it prints the window's id and the centres of the first and third rows
// in it, then "moved" and ends with 0 once the third drink is first in the store, or ends with 1 once the tests'
// patience has run out.
#include "FutureTesting.h"
#include "StoreTesting.h"
#include "TestClock.h"
#include "TestMain.h"
#include "app/interface/widgets/PlainButton.h"
#include "app/interface/widgets/Theme.h"
#include "app/records/store/DrinkPresetRepository.h"
#include "app/records/store/GoalCalculatorService.h"
#include "app/records/store/SettingsStore.h"
#include "app/records/store/UserProfileRepository.h"
#include "app/settings/pages/user/DrinkEditorDialog.h"
#include "app/settings/pages/user/DrinkPresetRow.h"
#include "app/settings/pages/user/MyDrinksSection.h"
#include "app/settings/pages/user/ProfileSection.h"
#include "platform/core/LocalizedBundle.h"
#include "tests/settings/models/SettingsModelTesting.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <cstdio>

using namespace Nerlo;

namespace {

void say(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// In the window's own coordinates, which hold wherever the window manager places it.
QString centre(QWidget* widget) {
    const QPoint at = widget->mapTo(widget->window(), widget->rect().center());
    return QStringLiteral("%1 %2").arg(at.x()).arg(at.y());
}

} // namespace

int main(int argc, char** argv) {
    Testing::isolateUserFolders();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString scene = args.value(1, QStringLiteral("drinks"));
    Theme::shared().setPreference(args.value(2, QStringLiteral("light")));
    Theme::shared().install();
    LocalizedBundle::shared().setLanguageOverride(args.value(3, QStringLiteral("en")));

    PersistenceController store(true);
    Testing::TestClock clock;
    DrinkPresetRepository presets(store, clock);
    UserProfileRepository profiles(store, clock);
    GoalCalculatorService goals(profiles);
    QTemporaryDir folder;
    QSettings defaults(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    SettingsStore settings(defaults);

    Testing::storeDefaultProfile(store);
    // As the running program does at start.
    Testing::await(profiles.load());
    Testing::await(presets.seedDefaultsIfNeeded());
    const DrinkPreset latte = Testing::await(presets.create(QStringLiteral("Oat latte"), 300, QStringLiteral("\u2615"),
                                                            DrinkKind::coffee, 0.9, std::nullopt));
    const QString named = args.value(4);
    const DrinkPreset sparkling =
        Testing::await(presets.create(named.isEmpty() ? QStringLiteral("Sparkling water with lemon") : named, 500,
                                      QString::fromUtf8("\U0001F4A7"), DrinkKind::water, 1.0, std::nullopt));
    Testing::await(presets.setPinned(latte.id, true));
    Testing::settle(store);

    std::unique_ptr<QWidget> page;
    MyDrinksSection* drinks = nullptr;
    if (scene.startsWith(QLatin1String("profile"))) {
        page = std::make_unique<ProfileSection>(profiles, goals);
    } else {
        auto section = std::make_unique<MyDrinksSection>(presets, profiles, settings);
        drinks = section.get();
        page = std::move(section);
    }
    page->setWindowTitle(QStringLiteral("Nerlo settings scene"));
    page->resize(760, 740);
    page->move(20, 20);
    page->show();
    Testing::settle(store);

    if (scene == QLatin1String("drinks-end") || scene == QLatin1String("profile-end")) {
        if (auto* scroll = page->findChild<QScrollArea*>())
            QTimer::singleShot(200, scroll, [scroll] {
                scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            });
    }
    if (drinks && (scene == QLatin1String("editor") || scene == QLatin1String("confirm"))) {
        DrinkPresetRow* row = drinks->rows().at(drinks->rows().size() - 2);
        for (DrinkPresetRow* candidate : drinks->rows()) {
            if (!named.isEmpty() && candidate->preset().id == sparkling.id)
                row = candidate;
        }
        row->editButton()->click();
        if (DrinkEditorDialog* editor = drinks->editor()) {
            if (scene == QLatin1String("editor"))
                QTimer::singleShot(300, editor, [editor] { editor->iconButton()->click(); });
            else
                editor->askToDelete();
        }
    }

    if (scene == QLatin1String("drag") && drinks) {
        // The pointer may move once the window is on screen where the window manager put it; a loaded
        // machine maps it late.
        auto* mapped = new QTimer(&app);
        QObject::connect(mapped, &QTimer::timeout, &app, [page = page.get(), drinks, mapped] {
            if (!page->windowHandle() || !page->windowHandle()->isExposed())
                return;
            mapped->stop();
            const QList<DrinkPresetRow*> rows = drinks->rows();
            say(QStringLiteral("ready %1 %2 %3").arg(page->winId()).arg(centre(rows.at(0)), centre(rows.at(2))));
        });
        mapped->start(50);
        const QUuid third = drinks->viewModel().presets().at(2).id;
        // Polled: the last reorder may reach the store before the drag has ended.
        auto* poll = new QTimer(&app);
        QObject::connect(poll, &QTimer::timeout, &app, [&store, drinks, third] {
            const QList<DrinkPreset> stored =
                DrinkPresetRepository::fetchPresets(store.viewContext(), PresetFilter::all);
            if (!stored.isEmpty() && stored.first().id == third && !drinks->draggedPresetID()) {
                say(QStringLiteral("moved"));
                QCoreApplication::exit(0);
            }
        });
        poll->start(200);
        QTimer::singleShot(Testing::patience, &app, [] {
            say(QStringLiteral("not moved"));
            QCoreApplication::exit(1);
        });
        return app.exec();
    }

    QTimer::singleShot(1200, &app, [] { say(QStringLiteral("ready")); });
    QTimer::singleShot(30000, &app, &QCoreApplication::quit);
    return app.exec();
}
