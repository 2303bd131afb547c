// Every window of Nerlo and of its desktop widget, in the light and the dark theme: every text a reader sees
// reads at 4.5:1 against what it is drawn on, large text at 3:1. The windows are the program's own, over the
// tests' fixtures, in the states a person meets them in; each text is taken from what its widget asked the
// painter to draw (its font and its colour), and its ground from the window's picture.
#include "DrawnText.h"
#include "GuiTestMain.h"
#include "MotionTesting.h"
#include "OnboardingFixture.h"
#include "PopoverWidgetFixture.h"
#include "StatisticsHistory.h"
#include "app/interface/widgets/EscClosableWindow.h"
#include "app/interface/widgets/KitAccessibility.h"
#include "app/interface/widgets/Theme.h"
#include "app/onboarding/firstrun/OnboardingWindow.h"
#include "app/settings/pages/general/LocalizationController.h"
#include "app/settings/pages/user/MyDrinksSection.h"
#include "app/settings/window/SettingsCoordinator.h"
#include "app/settings/window/SettingsWindow.h"
#include "app/shell/core/StartFailureWindow.h"
#include "app/shell/popover/CustomAmountSheet.h"
#include "app/statistics/model/StatisticsViewModel.h"
#include "app/statistics/views/StatisticsPage.h"
#include "app/statistics/views/StatisticsView.h"
#include "app/today/views/LogEntryEditorSheet.h"
#include "app/today/views/TodayTimelineView.h"
#include "kit/ui/UpdateDialog.h"
#include "platform/core/LocalizedBundle.h"
#include "tests/onboarding/review/ReviewPromptTesting.h"
#include "tests/settings/window/SettingsFixture.h"
#include "widget/ui/WidgetViews.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QTest>

using namespace Nerlo;
using namespace Nerlo::Testing;

namespace {

// Adds two rows for one state, named "state, light" and "state, dark", each carrying the state and
// the theme. init() fetches the theme for every test function, which is why each one below has a
// data function with both columns, even those whose body never reads the state.
void addThemes(const QString& state) {
    for (const char* theme : {"light", "dark"})
        QTest::addRow("%s, %s", qPrintable(state), theme) << state << QString::fromLatin1(theme);
}

// Every transition of the window has run to its end, as a person sees it a moment later.
std::unique_ptr<AnimationClock> animations;

// Finishes every running animation, paints the window once, and fails first when fewer than
// `atLeast` texts were drawn, then when unreadableTexts found any. Each entry of that list becomes
// one line of the failure message, and the leading newline puts the first of them on its own line.
void verifyReadable(QWidget* window, int atLeast = 3) {
    // A fade or slide caught midway would be painted at colours a person never sees at rest, so
    // the contrast is judged only after every transition has ended.
    animations->finish();
    const DrawnWindow drawn = drawWindow(window);
    // A window that wrote nothing would pass unseen.
    QVERIFY2(drawn.texts.size() >= atLeast, qPrintable(QStringLiteral("only %1 texts drawn").arg(drawn.texts.size())));
    const QStringList unreadable = unreadableTexts(drawn);
    QVERIFY2(unreadable.isEmpty(), qPrintable(QStringLiteral("\n") + unreadable.join(QLatin1Char('\n'))));
}

// Clicks at the widget's centre with the left button. A null widget records a failure and returns
// from this helper alone; the calling test goes on after it.
void click(QWidget* widget) {
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

} // namespace

// Each test function pairs with a data function. Its body builds one window from the fixtures,
// puts it into the row's state, and hands it to verifyReadable; the theme has already been set by
// init().
class ReadabilityTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before any row. The clock is created here because verifyReadable finishes
    // animations through it, and cleanupTestCase releases it. The language is fixed to English for
    // every row, so only the theme varies between rows.
    void initTestCase() {
        animations = std::make_unique<AnimationClock>();
        LocalizedBundle::shared().setLanguageOverride(QStringLiteral("en"));
        Theme::shared().install();
        KitAccessibility::install();
    }

    void cleanupTestCase() { animations.reset(); }

    // Runs before each row, so the window built in the test body is created under that row's theme
    // preference.
    void init() {
        QFETCH(QString, theme);
        Theme::shared().setPreference(theme);
    }

    void popover_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("theme");
        for (const char* state : {"page", "banner", "custom", "editor", "confirm"})
            addThemes(QString::fromLatin1(state));
    }
    // Two pinned presets and three custom amounts logged one, two and three hours back. For
    // example, i = 2 logs 350 ml at 10,800 s before now. The state then opens the custom amount
    // card, the first row's editor, or that editor's delete confirmation.
    void popover() {
        QFETCH(QString, state);
        PopoverWidgetFixture f;
        f.addPreset(QStringLiteral("Glass"), 250, true);
        f.addPreset(QStringLiteral("Mug"), 350, true, 1.0, DrinkKind::coffee, QStringLiteral("\u2615"));
        for (int i = 0; i < 3; ++i)
            await(f.hydrationLogs.addLog(std::nullopt, LogSource::customAmount, 250 + 50 * i,
                                         f.clock.now().addSecs(-3600 * (i + 1))));
        PopoverFixture::settle();
        if (state == QLatin1String("banner"))
            f.notifications.setStatus(NotificationAuthorizationStatus::denied);
        PopoverRootView& root = f.makeRoot();
        // Lets the new root lay itself out, so the clicks below aim at the real centres of the
        // button and the row.
        QApplication::processEvents();
        if (state == QLatin1String("custom"))
            click(f.find(QStringLiteral("popover.customamount.button")));
        if (state == QLatin1String("editor") || state == QLatin1String("confirm"))
            click(root.timeline()->rows().first());
        if (state == QLatin1String("confirm")) {
            auto* editor = root.findChild<LogEntryEditorSheet*>();
            QVERIFY(editor);
            click(editor->deleteButton());
        }
        verifyReadable(&root);
    }

    void statistics_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("theme");
        for (const char* state : {"today", "week", "month", "year", "day", "editor"})
            addThemes(QString::fromLatin1(state));
    }
    // A week of history before this month, the month's first seven days, and four glasses today.
    // The state then selects a tab, opens a day's detail, or opens an editor on that day.
    void statistics() {
        QFETCH(QString, state);
        PopoverWidgetFixture f;
        const DrinkPreset glass = f.addPreset(QStringLiteral("Glass"), 250, true);
        writeHistory(f.store, generateHistory(QDate(2025, 2, 28), 120, 7, 2300));
        // This month's days at every tint of the heat map: under 30 %, 30 to 80 % and from 80 % of the goal.
        writeHistory(f.store, {HistoryDay{"2025-03-01", {500}, 2300}, HistoryDay{"2025-03-02", {400, 500}, 2300},
                               HistoryDay{"2025-03-03", {700, 800}, 2300}, HistoryDay{"2025-03-04", {900, 900}, 2300},
                               HistoryDay{"2025-03-05", {600, 700, 600}, 2300},
                               HistoryDay{"2025-03-06", {800, 800, 800}, 2300}, HistoryDay{"2025-03-07", {300}, 2300}});
        // Four glasses of 250 ml, logged 30, 60, 90 and 120 minutes ago.
        for (int i = 0; i < 4; ++i)
            await(f.hydrationLogs.addLog(glass, LogSource::quickAdd, 250, f.clock.now().addSecs(-1800 * (i + 1))));
        PopoverFixture::settle();
        PopoverRootView& root = f.makeRoot();
        root.setStatisticsPageFactory(makeStatisticsPageFactory(f.timers));
        root.showStatistics(true);
        auto* page = qobject_cast<StatisticsView*>(root.page());
        QVERIFY(page);
        // The spy is made before the action, so a refresh emitted while the action runs is
        // counted. wait() is reached only when nothing has arrived yet, and it waits up to 10 s
        // for a later refresh.
        const auto loaded = [&](auto action) {
            QSignalSpy refreshed(&page->viewModel(), &StatisticsViewModel::refreshed);
            action();
            QVERIFY(!refreshed.isEmpty() || refreshed.wait(10000));
        };
        // Waits for the first load to finish before any tab is selected, so the refreshes that
        // `loaded` counts are those of the tab and the day.
        QTRY_VERIFY(!page->viewModel().lastSevenDaysSummaries().isEmpty());
        // "day" and "editor" open the week tab because their day is reached from there. "today"
        // has no entry, so that row stays on the tab the page opens with.
        const std::map<QString, StatisticsTab> tabs{{QStringLiteral("week"), StatisticsTab::week},
                                                    {QStringLiteral("month"), StatisticsTab::month},
                                                    {QStringLiteral("year"), StatisticsTab::year},
                                                    {QStringLiteral("day"), StatisticsTab::week},
                                                    {QStringLiteral("editor"), StatisticsTab::week}};
        if (tabs.contains(state))
            loaded([&] { page->setSelectedTab(tabs.at(state)); });
        // The fifth day holds 600 + 700 + 600 = 1,900 ml of 2,300, about 83 %, the top tint.
        if (state == QLatin1String("day") || state == QLatin1String("editor"))
            loaded([&] { page->viewModel().openDayDetail(QStringLiteral("2025-03-05")); });
        // Opened without `loaded`: no refresh is waited for before the editor is judged.
        if (state == QLatin1String("editor"))
            page->openEditor(LogEntryEditorMode::add(QStringLiteral("2025-03-05")));
        verifyReadable(&root);
    }

    void settings_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("theme");
        for (const char* state : {"general", "profile", "myDrinks", "reminders", "permissions", "about", "editor"})
            addThemes(QString::fromLatin1(state));
    }
    void settings() {
        QFETCH(QString, state);
        SettingsFixture f;
        SettingsCoordinator coordinator(f.dependencies());
        SettingsWindow window(coordinator);
        const bool editor = state == QLatin1String("editor");
        // Every state but "editor" is a raw tab name; "editor" opens the drinks tab and then adds
        // a drink there.
        window.show(editor ? SettingsTab::myDrinks : SettingsTabs::fromRaw(state).value());
        QApplication::processEvents();
        deliverQueued();
        if (editor) {
            auto* drinks = window.window()->findChild<MyDrinksSection*>();
            QVERIFY(drinks);
            // The add button is clicked only once the section allows a new preset, so the click
            // cannot land while adding is still disabled.
            QTRY_VERIFY(drinks->canAddPreset());
            click(drinks->addButton());
            QTRY_VERIFY(drinks->editor());
        }
        verifyReadable(window.window());
    }

    void onboarding_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("theme");
        for (int step = 1; step <= 5; ++step)
            addThemes(QString::number(step));
    }
    void onboarding() {
        QFETCH(QString, state);
        OnboardingFixture f;
        OnboardingWindow window(*f.model);
        window.setTerminate([] {});
        window.show();
        // Steps are set in order from 2 up to the row's number. Row "3" calls setCurrentStep(2)
        // and then setCurrentStep(3), and row "1" sets none.
        for (int step = 2; step <= state.toInt(); ++step)
            f.model->setCurrentStep(step);
        f.settle();
        verifyReadable(window.window());
    }

    void review_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("theme");
        addThemes(QStringLiteral("form"));
    }
    void review() {
        ReviewPromptRig rig;
        rig.windows.show();
        verifyReadable(rig.windows.window());
    }

    void startFailure_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("theme");
        addThemes(QStringLiteral("store"));
    }
    // A damaged-store failure with its details shown, so the path and the error text are drawn and
    // judged with the rest.
    void startFailure() {
        StartFailureWindow window(StartFailure{StartFailure::Kind::damaged,
                                               QStringLiteral("/home/ann/.local/share/Nerlo/Nerlo.sqlite"),
                                               QStringLiteral("file is not a database")});
        window.setDetailsShown(true);
        window.show();
        verifyReadable(&window);
    }

    void updates_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("theme");
        addThemes(QStringLiteral("upToDate"));
        addThemes(QStringLiteral("failed"));
    }
    void updates() {
        QFETCH(QString, state);
        // Only "failed" picks the failed mode; every other state shows the dialog as up to date.
        QuendrelKit::UpdateDialog dialog(state == QLatin1String("failed") ? QuendrelKit::UpdateDialog::Mode::failed
                                                                          : QuendrelKit::UpdateDialog::Mode::upToDate,
                                         QStringLiteral("Nerlo"), QStringLiteral("1.4.0"));
        dialog.show();
        verifyReadable(&dialog);
    }

    // The widget draws with colours of its own, in the scheme of the desktop it sits on.
    void widget_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("theme");
        for (const char* state : {"small", "medium", "waiting", "dayEnded"})
            addThemes(QString::fromLatin1(state));
    }
    void widget() {
        QFETCH(QString, state);
        QFETCH(QString, theme);
        // A fixed time and zone, so the preview snapshot, and with it every text the widget draws,
        // is the same on every run.
        const QTimeZone zone("Europe/Berlin");
        const QDateTime now(QDate(2026, 12, 14), QTime(14, 0), zone);
        NerloWidgetView view;
        view.setColorScheme(theme == QLatin1String("dark") ? WidgetStyle::ColorScheme::dark
                                                           : WidgetStyle::ColorScheme::light);
        // Only "medium" uses the medium family; the message states are drawn at the small size.
        view.setFamily(state == QLatin1String("medium") ? WidgetFamily::medium : WidgetFamily::small);
        if (state == QLatin1String("waiting"))
            view.setEntry({now, NerloWidgetState::waitingForApp()});
        else if (state == QLatin1String("dayEnded"))
            view.setEntry({now, NerloWidgetState::dayEnded()});
        else
            view.setEntry({now, NerloWidgetState::ready(WidgetReading(makePreviewSnapshot(now, zone), {}, now, zone))});
        // Sized after the family is set, because widgetSize reads the family the view now has.
        view.resize(widgetSize(view.family()));
        view.show();
        // A message state shows one text.
        verifyReadable(&view, state == QLatin1String("waiting") || state == QLatin1String("dayEnded") ? 1 : 3);
    }
};

NERLO_TEST_GUI_MAIN(ReadabilityTest)
#include "tst_readability.moc"
