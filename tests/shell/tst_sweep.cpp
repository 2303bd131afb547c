// Every window of Nerlo and of its desktop widget, in the states a person meets them in, in every language
// and on the screen the test runs on (one CTest entry per screen): every text is whole, seen, not covered
// where nothing modal lies over it, shortened only with its whole text as a tooltip, and reads against
// what it stands on; every window lies on its screen. The windows are the program's own, over the tests'
// fixtures, placed by the program's own code; each text is taken from what its widget asked the painter to
// draw. A row fails with one line per fault, naming the window, the state, the language and the screen.
#include "DrawnText.h"
#include "FakeDeadline.h"
#include "GuiTestMain.h"
#include "MotionTesting.h"
#include "OnboardingFixture.h"
#include "PopoverWidgetFixture.h"
#include "StatisticsHistory.h"
#include "app/interface/widgets/KitAccessibility.h"
#include "app/interface/widgets/ModalBackdrop.h"
#include "app/interface/widgets/NumericStepper.h"
#include "app/interface/widgets/PageScrollArea.h"
#include "app/interface/widgets/Theme.h"
#include "app/interface/widgets/TimePickerControl.h"
#include "app/interface/widgets/VolumeStepper.h"
#include "app/onboarding/firstrun/OnboardingWindow.h"
#include "app/services/shared/PendingDrinkLog.h"
#include "app/settings/models/DrinkDraft.h"
#include "app/settings/models/SettingsGoalUnitsViewModel.h"
#include "app/settings/pages/general/LocalizationController.h"
#include "app/settings/pages/user/DrinkEditorDialog.h"
#include "app/settings/pages/user/DrinkPresetRow.h"
#include "app/settings/pages/user/MyDrinksSection.h"
#include "app/settings/window/SettingsCoordinator.h"
#include "app/settings/window/SettingsWindow.h"
#include "app/shell/core/StartFailureWindow.h"
#include "app/shell/menubar/PopoverWindowHost.h"
#include "app/shell/popover/CustomAmountSheet.h"
#include "app/shell/popover/PopoverWindow.h"
#include "app/shell/popover/UndoToast.h"
#include "app/shell/statusitem/MenuBarController.h"
#include "app/statistics/model/StatisticsViewModel.h"
#include "app/statistics/views/BarChartWidget.h"
#include "app/statistics/views/StatisticsPage.h"
#include "app/statistics/views/StatisticsView.h"
#include "app/today/views/LogEntryEditorSheet.h"
#include "app/today/views/TodayTimelineView.h"
#include "app/today/views/WholeRowList.h"
#include "kit/core/LegalLinks.h"
#include "kit/core/UpdateChecker.h"
#include "kit/ui/UpdateDialog.h"
#include "platform/core/LocalizedBundle.h"
#include "tests/onboarding/review/ReviewPromptTesting.h"
#include "tests/settings/window/SettingsFixture.h"
#include "tests/widget/WidgetFixtures.h"
#include "tests/widget/WidgetWindowHost.h"
#include "widget/ui/WidgetViews.h"
#include "widget/ui/WidgetWindow.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>

using namespace Nerlo;
using namespace Nerlo::Testing;
using namespace std::chrono_literals;

namespace {

const QStringList languages{QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("fr"),
                            QStringLiteral("es"), QStringLiteral("ja"), QStringLiteral("tr")};

// The screen the test runs on, as a person would name it: "1024x600", "960x540@2".
QString screenName() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    QString name = QStringLiteral("%1x%2").arg(screen->geometry().width()).arg(screen->geometry().height());
    if (screen->devicePixelRatio() != 1)
        name += QStringLiteral("@%1").arg(screen->devicePixelRatio());
    return name;
}

// Each state in every language. The theme turns with the row and the screen, so every state is seen light and
// dark on each screen.
void addRows(const QStringList& states) {
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("theme");
    const int turn = QGuiApplication::primaryScreen()->geometry().width() / 64;
    for (qsizetype s = 0; s < states.size(); ++s)
        for (qsizetype l = 0; l < languages.size(); ++l)
            QTest::addRow("%s, %s", qPrintable(states.at(s)), qPrintable(languages.at(l)))
                << states.at(s) << languages.at(l) << QString::fromLatin1((s + l + turn) % 2 ? "dark" : "light");
}

// A drink name at the longest a person types one: 30 characters, in Japanese 28 without a space.
QString longName(const QString& language) {
    return language == QLatin1String("ja") ? QStringLiteral("ジンジャーとレモンのはちみつ入りあたたかい炭酸水ソーダ割")
                                           : QStringLiteral("Sparkling water with lime zest");
}

// A drink name at the longest any part of Nerlo carries one: a drink's name has no bound of its own, and the
// widget's parked drinks keep their first 200 characters.
QString longestName(const QString& language) {
    QString name = longName(language);
    while (name.size() < PendingDrinkLog::maxTextLength)
        name += (language == QLatin1String("ja") ? QString() : QStringLiteral(" ")) + longName(language);
    return name.left(PendingDrinkLog::maxTextLength).trimmed();
}

// Scrolls every list of whole rows shown in `window` to its last row.
void scrollListsToTheirEnds(QWidget* window) {
    for (WholeRowList* list : window->findChildren<WholeRowList*>())
        if (list->isVisibleTo(window))
            list->scrollToRow(list->lastFirstRow());
}

// Every transition of the window has run to its end, as a person sees it a moment later.
std::unique_ptr<AnimationClock> animations;

// Cards meant to lie over the rest of their window while they are open.
bool isModalCover(const QWidget* widget) {
    return qobject_cast<const ModalBackdrop*>(widget) != nullptr;
}

// A chart that leaves out a number it has for a bar: the reader loses the value.
QStringList droppedChartNumbers(const DrawnWindow& drawn, QWidget* window, const QString& where) {
    QStringList found;
    for (BarChartWidget* chart : window->findChildren<BarChartWidget*>()) {
        if (!chart->isVisibleTo(window))
            continue;
        QStringList written;
        for (const DrawnText& text : drawn.texts)
            if (text.widget == chart)
                written.append(text.text);
        for (const BarChartWidget::Bar& bar : chart->bars())
            if (!bar.annotation.isEmpty() && bar.value > 0 && !written.contains(bar.annotation))
                found.append(QStringLiteral("%1: %2 \"%3\": not drawn over its bar \"%4\" (a number dropped)")
                                 .arg(where, describeWidget(chart), bar.annotation, bar.label));
    }
    return found;
}

QString g_where;

// The popover's own faults besides its texts: the undo card over a control or a text of the page (the list's
// rows it floats over leave it), a list in view that shows none of its rows whole, and two scroll indicators
// side by side. A column scrolled to its top may leave the list below the view.
QStringList popoverFaults(PopoverRootView& root) {
    QStringList found;
    QWidget* page = root.page();
    UndoToast* card = root.undoToast();
    const auto shownIn = [&](QWidget* widget) {
        QRect shown(widget->mapTo(page, QPoint()), widget->size());
        for (QWidget* around = widget->parentWidget(); around && around != page; around = around->parentWidget())
            shown &= QRect(around->mapTo(page, QPoint()), around->size());
        return shown;
    };
    if (card && card->isVisible()) {
        const QRect over(card->mapTo(page, QPoint()), card->size());
        for (QWidget* widget : page->findChildren<QWidget*>()) {
            const bool control = widget->focusPolicy() & Qt::TabFocus;
            if (!widget->isVisible() || (!control && !qobject_cast<QLabel*>(widget)) || widget == card ||
                card->isAncestorOf(widget))
                continue;
            if (shownIn(widget).intersects(over))
                found.append(QStringLiteral("%1: %2: the undo card lies over it")
                                 .arg(g_where, describeWidget(widget) + QLatin1Char(' ') + widget->accessibleName()));
        }
    }
    const auto* scroll = root.findChild<PageScrollArea*>(QStringLiteral("popover.today.scroll"));
    const bool listInView = !scroll || scroll->verticalScrollBar()->value() == scroll->verticalScrollBar()->maximum();
    WholeRowList* list = root.timeline() ? root.timeline()->list() : nullptr;
    if (scroll && list && scroll->overlayBar()->isVisible() && list->showsIndicator() && !shownIn(list).isEmpty())
        found.append(
            QStringLiteral("%1: two scroll indicators side by side, the column's and today's list's").arg(g_where));
    if (listInView && root.timeline() && root.timeline()->list()) {
        const QRect cover = card && card->isVisible() ? QRect(card->mapTo(page, QPoint()), card->size()) : QRect();
        int whole = 0;
        for (TodayTimelineRow* row : root.timeline()->rows()) {
            const QRect place(row->mapTo(page, QPoint()), row->size());
            if (shownIn(row) == place && !place.intersects(cover))
                ++whole;
        }
        if (whole == 0)
            found.append(QStringLiteral("%1: today's list shows none of its %2 rows whole")
                             .arg(g_where)
                             .arg(root.timeline()->rows().size()));
    }
    return found;
}

// `wholeItemsIn`: a page that at rest shows whole lines and whole controls only, none cut by its view's edge.
void verifyWhole(QWidget* window, int atLeast = 3, const QStringList& found = {},
                 const QAbstractScrollArea* wholeItemsIn = nullptr) {
    animations->finish();
    QApplication::processEvents();
    animations->finish();
    const DrawnWindow drawn = drawWindow(window);
    if (qEnvironmentVariableIsSet("SWEEP_SHOTS"))
        drawn.image.save(qEnvironmentVariable("SWEEP_SHOTS") + QLatin1Char('/') +
                         QString(g_where).replace(QLatin1Char('/'), QLatin1Char('_')) + QStringLiteral(".png"));
    // A window that wrote nothing would pass unseen.
    QVERIFY2(drawn.texts.size() >= atLeast,
             qPrintable(QStringLiteral("%1: only %2 texts drawn").arg(g_where).arg(drawn.texts.size())));
    QStringList faults = found + textFaults(window, drawn, g_where, isModalCover);
    if (wholeItemsIn)
        faults += partlyInView(window, drawn, wholeItemsIn, g_where);
    faults += droppedChartNumbers(drawn, window, g_where);
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("\n") + faults.join(QLatin1Char('\n'))));
}

void click(QWidget* widget) {
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Types a number longer than any the field takes and commits it as Return does.
void typeLongNumber(QLineEdit* field) {
    QVERIFY(field);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("99999999"));
    QTest::keyClick(field, Qt::Key_Return);
}

// The popover as the status item opens it: in its own window, under the tray icon at the screen's top
// right, placed and grown to the model's height by the program's own host.
class PopoverRig {
public:
    PopoverWidgetFixture f;
    // The panel along the screen's top that holds the tray icon. The offscreen screens have no panel to keep
    // its strip to itself: the icon sits at the panel's lower edge, so the popover opens where it would under a
    // real one, in the room the panel leaves.
    int panel = 24;

    PopoverRootView& open() {
        PopoverViewModel& model = f.model ? *f.model : f.makeModel();
        m_host = std::make_unique<PopoverWindowHost>(
            [this, &model] {
                return std::make_unique<PopoverWindow>(
                    model, PopoverRootView::Environment{f.clock, f.timers, [this] {
                                                            auto deadline = std::make_unique<FakeDeadline>();
                                                            f.deadlines.append(deadline.get());
                                                            return deadline;
                                                        }});
            },
            model, [](PopoverAppearance) {});
        m_height = std::make_unique<PopoverModelHeight>(model);
        QObject::connect(m_height.get(), &PopoverHeightSource::changed, m_host.get(),
                         [this] { m_host->animateContentHeight(m_height->preferredHeight(), 0ms, QEasingCurve()); });
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect icon(available.right() - 160, available.top() + panel - 24, 24, 24);
        m_host->showAt(icon, QSize(MenuBarController::popoverWidth, MenuBarController::initialPopoverHeight));
        m_host->animateContentHeight(m_height->preferredHeight(), 0ms, QEasingCurve());
        PopoverFixture::settle();
        return *m_host->window()->rootView();
    }

    PopoverWindow* window() const { return m_host->window(); }

    template <typename T = QWidget> T* find(const QString& name) const {
        T* found = window()->findChild<T*>(name);
        if (!found)
            QTest::qFail(qPrintable(QStringLiteral("no control \"%1\"").arg(name)), __FILE__, __LINE__);
        return found;
    }

    // `count` drinks earlier today, every fourth one the long name, the others custom amounts.
    void logEarlierToday(int count, const QString& language) {
        logEarlierToday(count, f.addPreset(longName(language), 330, false));
    }
    // Ten minutes apart, or closer where that would run past the day's start.
    void logEarlierToday(int count, const DrinkPreset& named) {
        const int apart = std::min(600, 8 * 3600 / std::max(1, count));
        for (int i = 0; i < count; ++i)
            await(f.hydrationLogs.addLog(i % 4 == 1 ? std::optional(named) : std::nullopt, LogSource::customAmount,
                                         150 + 10 * i, f.clock.now().addSecs(-apart * (i + 1))));
        PopoverFixture::settle();
    }

    // A tile's drink logged as a click logs it, and its undo card shown.
    void logFromTile(PopoverRootView& root) {
        const qsizetype before = f.model->todayLogs().size();
        click(find(QStringLiteral("popover.preset.0")));
        QTRY_COMPARE(f.model->todayLogs().size(), before + 1);
        QTRY_VERIFY(root.undoToast()->isVisible());
    }

private:
    std::unique_ptr<PopoverWindowHost> m_host;
    std::unique_ptr<PopoverModelHeight> m_height;
};

// The popover opened in `state`, one of `states`, in the row's language, and every text of it whole, at the
// top of its column and, where that scrolls, at its end.
void sweepPopover(const QStringList& states) {
    QFETCH(QString, state);
    QFETCH(QString, language);
    PopoverRig rig;
    // Under a panel of 24 px or of 32 px, turning with the state and, in halves, with the language: on each
    // screen every state is seen under both, and so is every language.
    const int turn = QGuiApplication::primaryScreen()->geometry().width() / 64;
    rig.panel = (states.indexOf(state) + languages.indexOf(language) / 3 + turn) % 2 ? 32 : 24;
    g_where += QStringLiteral("/%1 px panel").arg(rig.panel);
    const auto has = [&](const char* part) { return state.contains(QLatin1String(part)); };
    PopoverWidgetFixture& f = rig.f;
    const int pinned = state.front().isDigit() ? state.section(QLatin1Char(' '), 0, 0).toInt() : 2;
    // The pinned drinks, the long name and a coffee last among them: at the maximum, every drink there may be.
    const int others = DrinkPresetRepository::maxPresets - 2;
    QList<DrinkPreset> drinks;
    for (int i = 0; i < std::min(pinned, others); ++i)
        drinks.append(
            f.addPreset(i == 1 ? QStringLiteral("Mug") : QStringLiteral("Glass %1").arg(i + 1), 250 + 50 * i, true));
    const DrinkPreset named = f.addPreset(longName(language), 330, pinned > others);
    const DrinkPreset coffee = f.addPreset(QStringLiteral("Espresso"), 60, pinned > others + 1, 1.0, DrinkKind::coffee,
                                           QStringLiteral("\u2615"));
    if (has("banner"))
        f.notifications.setStatus(NotificationAuthorizationStatus::denied);
    // A full list holds more rows than it shows, the coffee's chip in its header; many drinks, a day of
    // sips far past anything the popover's room could show, so that every row must be scrolled to.
    if (has("caffeine") || has("full list") || has("many drinks"))
        await(f.hydrationLogs.addLog(coffee, LogSource::quickAdd, 60, f.clock.now().addSecs(-300)));
    if (has("caffeine"))
        rig.logEarlierToday(3, named);
    else if (has("many drinks"))
        rig.logEarlierToday(80, named);
    else if (has("full list") || has("custom") || has("editor") || has("delete"))
        rig.logEarlierToday(13, named);
    // Four amounts of four digits logged through the custom amount card: its recent chips.
    if (has("recents")) {
        f.makeModel();
        for (const double amount : {2000.0, 1250.0, 1500.0, 1750.0})
            await(f.model->log(std::nullopt, LogSource::customAmount, amount));
        PopoverFixture::settle();
    }
    // Logged with the popover closed (the hot key, the widget): the popover opens with its undo card.
    if (has("undo before opening")) {
        f.makeModel();
        await(f.model->log(drinks.first(), LogSource::quickAdd, drinks.first().volumeMl));
        PopoverFixture::settle();
    }
    PopoverRootView& root = rig.open();
    if (has("undo before opening"))
        QTRY_VERIFY(root.undoToast()->isVisible());
    else if (has("undo") && pinned > 0)
        rig.logFromTile(root);
    else if (has("undo")) {
        // Nothing pinned: the drink comes from the custom amount card, which has closed by then.
        await(f.model->log(std::nullopt, LogSource::customAmount, 250));
        QTRY_VERIFY(root.undoToast()->isVisible());
    }
    if (state.startsWith(QLatin1String("custom"))) {
        click(rig.find(QStringLiteral("popover.customamount.button")));
        QTRY_VERIFY(root.customAmountSheet());
        typeLongNumber(root.customAmountSheet()->amountField()->stepper()->field());
    }
    if (state == QLatin1String("editor") || state == QLatin1String("delete")) {
        // The drink with the long name.
        const QList<TodayTimelineRow*> rows = root.timeline()->rows();
        QVERIFY(rows.size() > 1);
        click(rows.at(1));
        QTRY_VERIFY(root.editor());
        if (state == QLatin1String("editor"))
            typeLongNumber(root.editor()->amountField()->stepper()->field());
        else
            click(root.editor()->deleteButton());
    }
    // A new day has room to spare: the spacing between the sections keeps its full size.
    QStringList squeezed;
    if (state == QLatin1String("new day spacing")) {
        QWidget* divider = rig.find(QStringLiteral("popover.divider"));
        QVERIFY(divider && divider->parentWidget()->layout());
        const QMargins gaps = divider->parentWidget()->layout()->contentsMargins();
        if (gaps.top() < 12 || gaps.bottom() < 12)
            squeezed.append(QStringLiteral("%1: %2: the gaps around it shrink to %3 and %4 px (12 in full) to fit")
                                .arg(g_where, describeWidget(divider))
                                .arg(gaps.top())
                                .arg(gaps.bottom()));
    }
    // Settled before the popover's own faults are judged, as the texts are.
    animations->finish();
    QApplication::processEvents();
    animations->finish();
    // At rest the column's edge cuts nothing, at its top as at its end.
    auto* scroll = root.findChild<QScrollArea*>(QStringLiteral("popover.today.scroll"));
    verifyWhole(rig.window(), 3, squeezed + popoverFaults(root), root.isModalShowing() ? nullptr : scroll);
    if (QTest::currentTestFailed())
        return;
    // Whatever the column scrolls to is whole too, and so is the list's last row, of many drinks too.
    WholeRowList* list = root.timeline() ? root.timeline()->list() : nullptr;
    if (!root.isModalShowing() &&
        ((scroll && scroll->verticalScrollBar()->maximum() > 0) || (list && has("many drinks")))) {
        if (scroll)
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        if (list)
            list->scrollToRow(list->lastFirstRow());
        g_where += QStringLiteral("/scrolled to the end");
        animations->finish();
        QApplication::processEvents();
        verifyWhole(rig.window(), 3, popoverFaults(root), scroll);
    }
}

} // namespace

class SweepTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        animations = std::make_unique<AnimationClock>();
        Theme::shared().install();
        KitAccessibility::install();
        // A build that names the maker's pages, so every link the windows may show is among what is swept.
        QuendrelKit::BundleInfo bundle;
        bundle.makerSiteURL = QStringLiteral("https://maker.example");
        bundle.supportAddress = QStringLiteral("help@maker.example");
        bundle.tipPageURL = QStringLiteral("https://tips.example/maker");
        QuendrelKit::LegalLinks::configure(bundle);
    }

    void cleanupTestCase() { animations.reset(); }

    void init() {
        QFETCH(QString, state);
        QFETCH(QString, language);
        QFETCH(QString, theme);
        Theme::shared().setPreference(theme);
        LocalizedBundle::shared().setLanguageOverride(language);
        LocalizationController::shared().setLanguage(language);
        g_where = QStringLiteral("%1/%2/%3/%4/%5")
                      .arg(QString::fromLatin1(QTest::currentTestFunction()), state, language, screenName(), theme);
    }

    // Every pinned count up to the maximum, each in the states that leave the least room: the banner with a
    // full list and the undo card, where the list and the gaps give way and the card must find a place; the
    // banner on a new day, whose empty list gives nothing.
    static QStringList pinnedCountStates() {
        QStringList states;
        for (int pinned = 0; pinned <= DrinkPresetRepository::maxPresets; ++pinned)
            states += {QStringLiteral("%1 pinned, banner, new day").arg(pinned),
                       QStringLiteral("%1 pinned, banner, undo, full list").arg(pinned)};
        return states;
    }
    void popoverPinned_data() { addRows(pinnedCountStates()); }
    void popoverPinned() { sweepPopover(pinnedCountStates()); }

    // At the maximum, every other state, the day's drinks far past what a list shows among them; and the cards
    // over the popover, at their tightest over the shortest popover: few pinned.
    static QStringList popoverStates() {
        const int most = DrinkPresetRepository::maxPresets;
        return {QStringLiteral("%1 pinned, new day").arg(most),
                QStringLiteral("%1 pinned, full list").arg(most),
                QStringLiteral("%1 pinned, undo before opening, full list").arg(most),
                QStringLiteral("%1 pinned, banner, full list").arg(most),
                QStringLiteral("%1 pinned, banner, undo, many drinks").arg(most),
                QStringLiteral("new day spacing"),
                QStringLiteral("caffeine"),
                QStringLiteral("custom"),
                QStringLiteral("custom, four recents"),
                QStringLiteral("editor"),
                QStringLiteral("delete")};
    }
    void popover_data() { addRows(popoverStates()); }
    void popover() { sweepPopover(popoverStates()); }

    // Today is also seen at each verdict its progress can give, at each width of its percentage: nothing yet (the
    // new day's hint), behind, on track, the goal reached, and past it by far.
    void statistics_data() {
        QStringList states{
            QStringLiteral("today"),       QStringLiteral("todayEnd"),      QStringLiteral("week"),
            QStringLiteral("heavyWeek"),   QStringLiteral("month"),         QStringLiteral("year"),
            QStringLiteral("fullYear"),    QStringLiteral("pastDay"),       QStringLiteral("pastDayEditor"),
            QStringLiteral("fullPastDay"), QStringLiteral("fullPastDayEnd")};
        for (const int percent : {0, 20, 65, 100, 420, 1250})
            states.append(QStringLiteral("today at %1 %").arg(percent));
        addRows(states);
    }
    void statistics() {
        QFETCH(QString, state);
        QFETCH(QString, language);
        PopoverRig rig;
        PopoverWidgetFixture& f = rig.f;
        f.addPreset(QStringLiteral("Glass"), 250, true);
        // A year of a person who drinks much, the year before this one shown whole: its total runs to four digits of
        // litres and its best month's average to four digits of millilitres.
        const bool fullYear = state == QLatin1String("fullYear");
        QList<HistoryDay> history = generateHistory(QDate(2025, 2, 28), fullYear ? 425 : 120, 7, 2300);
        if (fullYear)
            for (HistoryDay& day : history)
                for (double& ml : day.drinksMl)
                    ml *= 1.5;
        writeHistory(f.store, history);
        // This month's days at every tint of the heat map, and a week whose every day is over 1,000 ml; in the
        // heavy week, one of them far over the others.
        const QList<double> sixth = state == QLatin1String("heavyWeek") ? QList<double>{2000, 2000, 2000, 2000, 2750}
                                                                        : QList<double>{800, 800, 800};
        writeHistory(f.store, {HistoryDay{"2025-03-01", {500}, 2300}, HistoryDay{"2025-03-02", {1400, 1221}, 2300},
                               HistoryDay{"2025-03-03", {700, 800}, 2300}, HistoryDay{"2025-03-04", {900, 1950}, 2300},
                               HistoryDay{"2025-03-05", {600, 700, 1300}, 2300}, HistoryDay{"2025-03-06", sixth, 2300},
                               HistoryDay{"2025-03-07", {1300, 1050}, 2300}});
        // The past day's list holds the long name too.
        const DrinkPreset named = f.addPreset(longName(language), 330, false);
        await(f.hydrationLogs.addLog(named, LogSource::quickAdd, 330,
                                     QDateTime(QDate(2025, 3, 5), QTime(15, 0), f.clock.now().timeZone())));
        // A day of many more entries than the page shows, every fifth of the longest name, each one counted
        // otherwise than drunk.
        const bool full = state.startsWith(QLatin1String("fullPastDay"));
        if (full) {
            const DrinkPreset longest = f.addPreset(longestName(language), 2000, false, 1.5);
            for (int i = 0; i < 25; ++i)
                await(f.hydrationLogs.addLog(
                    i % 5 == 2 ? std::optional(longest) : std::nullopt,
                    i % 5 == 2 ? LogSource::quickAdd : LogSource::customAmount, i % 5 == 2 ? 2000 : 1950 - 10 * i,
                    QDateTime(QDate(2025, 3, 3), QTime(5, 0).addSecs(600 * i), f.clock.now().timeZone())));
        }
        if (state.startsWith(QLatin1String("today at "))) {
            // Of the fixture's goal of 2300 ml, in one drink.
            const double percent = state.section(QLatin1Char(' '), 2, 2).toDouble();
            if (percent > 0)
                await(f.hydrationLogs.addLog(std::nullopt, LogSource::customAmount, 2300 * percent / 100,
                                             f.clock.now().addSecs(-600)));
            PopoverFixture::settle();
        } else {
            rig.logEarlierToday(13, language);
        }
        PopoverRootView& root = rig.open();
        root.setStatisticsPageFactory(makeStatisticsPageFactory(f.timers));
        root.showStatistics(true);
        auto* page = qobject_cast<StatisticsView*>(root.page());
        QVERIFY(page);
        const auto loaded = [&](auto action) {
            QSignalSpy refreshed(&page->viewModel(), &StatisticsViewModel::refreshed);
            action();
            QVERIFY(!refreshed.isEmpty() || refreshed.wait(Testing::patience));
        };
        QTRY_VERIFY(!page->viewModel().lastSevenDaysSummaries().isEmpty());
        const std::map<QString, StatisticsTab> tabs{{QStringLiteral("week"), StatisticsTab::week},
                                                    {QStringLiteral("heavyWeek"), StatisticsTab::week},
                                                    {QStringLiteral("month"), StatisticsTab::month},
                                                    {QStringLiteral("year"), StatisticsTab::year},
                                                    {QStringLiteral("fullYear"), StatisticsTab::year},
                                                    {QStringLiteral("pastDay"), StatisticsTab::week},
                                                    {QStringLiteral("pastDayEditor"), StatisticsTab::week},
                                                    {QStringLiteral("fullPastDay"), StatisticsTab::week},
                                                    {QStringLiteral("fullPastDayEnd"), StatisticsTab::week}};
        if (tabs.contains(state))
            loaded([&] { page->setSelectedTab(tabs.at(state)); });
        if (fullYear)
            loaded([&] { QVERIFY(page->viewModel().showEarlierYear()); });
        if (state.startsWith(QLatin1String("pastDay")))
            loaded([&] { page->viewModel().openDayDetail(QStringLiteral("2025-03-05")); });
        if (full)
            loaded([&] { page->viewModel().openDayDetail(QStringLiteral("2025-03-03")); });
        if (state == QLatin1String("pastDayEditor"))
            page->openEditor(LogEntryEditorMode::add(QStringLiteral("2025-03-05")));
        if (state.endsWith(QLatin1String("End"))) {
            // The lists are laid out, and their rows measured, as they show.
            animations->finish();
            QApplication::processEvents();
            scrollListsToTheirEnds(rig.window());
        }
        verifyWhole(rig.window());
    }

    void settings_data() {
        QStringList states;
        for (const char* page : {"general", "profile", "myDrinks", "reminders", "permissions", "about"})
            for (const char* end : {".top", ".end"})
                states.append(QString::fromLatin1(page) + QString::fromLatin1(end));
        // About in a build with an update feed (the stub answers for it): the row offers a check.
        states += {QStringLiteral("about.feed"),
                   QStringLiteral("profile.saved"),
                   QStringLiteral("general.steppers"),
                   QStringLiteral("profile.steppers"),
                   QStringLiteral("reminders.steppers"),
                   QStringLiteral("general.dayStartEarliest"),
                   QStringLiteral("general.dayStartLatest"),
                   QStringLiteral("myDrinks.editor"),
                   QStringLiteral("myDrinks.full.top"),
                   QStringLiteral("myDrinks.full.end"),
                   QStringLiteral("myDrinks.full.editor")};
        addRows(states);
    }
    void settings() {
        QFETCH(QString, state);
        QFETCH(QString, language);
        const QString page = state.section(QLatin1Char('.'), 0, 0);
        const bool full = state.section(QLatin1Char('.'), 1, 1) == QLatin1String("full");
        const QString what = state.section(QLatin1Char('.'), full ? 2 : 1);
        SettingsFixture f;
        if (full) {
            // As many drinks as there may be, the four seeded ones (which carry a badge) among them, each with
            // the longest name, the largest volume, the most caffeine the editor takes (600 mg a serving) and
            // the highest factor, every one pinned to quick add.
            await(f.drinkPresets.seedDefaultsIfNeeded());
            const auto stored = [&] {
                return DrinkPresetRepository::fetchPresets(f.store.viewContext(), PresetFilter::all);
            };
            while (stored().size() < DrinkPresetRepository::maxPresets)
                await(f.drinkPresets.create(longestName(language), DrinkDraft::maximumVolumeMl,
                                            QStringLiteral("\u2615"), DrinkKind::coffee, 1.5, 30));
            for (const DrinkPreset& preset : stored()) {
                DrinkPreset longest = preset;
                longest.name = longestName(language);
                longest.volumeMl = DrinkDraft::maximumVolumeMl;
                longest.hydrationCoefficient = 1.5;
                longest.caffeineMgPer100Ml = 30;
                await(f.drinkPresets.update(longest));
                await(f.drinkPresets.setPinned(preset.id, true));
            }
            deliverQueued();
        }
        if (what == QLatin1String("feed"))
            qputenv(QuendrelKit::UpdateChecker::stubVariable, "current");
        const auto noFeed = qScopeGuard([] { qunsetenv(QuendrelKit::UpdateChecker::stubVariable); });
        SettingsCoordinator coordinator(f.dependencies());
        SettingsWindow window(coordinator);
        window.show(SettingsTabs::fromRaw(page).value());
        QApplication::processEvents();
        deliverQueued();
        QWidget* shown = window.window();
        const auto scrollTo = [&](bool end) {
            for (QScrollArea* area : shown->findChildren<QScrollArea*>())
                if (area->isVisibleTo(shown))
                    area->verticalScrollBar()->setValue(end ? area->verticalScrollBar()->maximum() : 0);
        };
        if (what == QLatin1String("top") || what == QLatin1String("end")) {
            scrollTo(what == QLatin1String("end"));
        } else if (what == QLatin1String("saved")) {
            auto* weight = shown->findChild<NumericStepper*>(QStringLiteral("settings.profile.weight"));
            QVERIFY(weight);
            weight->field()->setFocus();
            weight->field()->selectAll();
            QTest::keyClicks(weight->field(), QStringLiteral("72"));
            QTest::keyClick(weight->field(), Qt::Key_Return);
            QWidget* strip = shown->findChild<QWidget*>(QStringLiteral("settings.profile.toast_strip"));
            QVERIFY(strip);
            QTRY_VERIFY(strip->isVisible());
            deliverQueued();
        } else if (what == QLatin1String("steppers")) {
            // Each one on its own: a correction note shows for the field left last.
            const QList<NumericStepper*> steppers = shown->findChildren<NumericStepper*>();
            for (NumericStepper* stepper : steppers) {
                if (!stepper->isVisibleTo(shown))
                    continue;
                if (auto* area = qobject_cast<QScrollArea*>(shown->findChild<QScrollArea*>()))
                    area->ensureWidgetVisible(stepper);
                typeLongNumber(stepper->field());
                deliverQueued();
                const QString where = g_where;
                g_where += QLatin1Char('/') + stepper->objectName();
                verifyWhole(shown);
                g_where = where;
                if (QTest::currentTestFailed())
                    return;
            }
            return;
        } else if (what.startsWith(QLatin1String("dayStart"))) {
            auto* picker = shown->findChild<TimePickerControl*>(QStringLiteral("settings.general.day_start"));
            QVERIFY(picker);
            QTimeEdit* edit = picker->editor();
            edit->setTime(what == QLatin1String("dayStartEarliest") ? edit->minimumTime() : edit->maximumTime());
            deliverQueued();
        } else if (what == QLatin1String("editor") && full) {
            // A drink at every maximum, in its editor.
            auto* drinks = shown->findChild<MyDrinksSection*>();
            QVERIFY(drinks);
            QTRY_COMPARE(drinks->rows().size(), DrinkPresetRepository::maxPresets);
            QVERIFY(!drinks->canAddPreset());
            click(drinks->rows().first());
            QTRY_VERIFY(drinks->editor());
        } else if (what == QLatin1String("editor")) {
            auto* drinks = shown->findChild<MyDrinksSection*>();
            QVERIFY(drinks);
            QTRY_VERIFY(drinks->canAddPreset());
            click(drinks->addButton());
            QTRY_VERIFY(drinks->editor());
            auto* name = drinks->editor()->findChild<QLineEdit*>();
            QVERIFY(name);
            name->setFocus();
            // As one typed event: the test library types no letter beyond ASCII key by key.
            QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, longName(language), Qt::NoModifier);
        }
        verifyWhole(shown);
    }

    void onboarding_data() {
        QStringList steps;
        for (int step = 1; step <= 5; ++step)
            steps.append(QString::number(step));
        // The profile in pounds and ounces: the largest weight and goal it shows are the longest numbers.
        steps.append(QStringLiteral("3.imperial"));
        addRows(steps);
    }
    void onboarding() {
        QFETCH(QString, state);
        OnboardingFixture f;
        OnboardingWindow window(*f.model);
        window.setTerminate([] {});
        window.show();
        for (int step = 2; step <= state.section(QLatin1Char('.'), 0, 0).toInt(); ++step)
            f.model->setCurrentStep(step);
        if (state.endsWith(QLatin1String("imperial"))) {
            OnboardingDraft draft = f.model->draft();
            draft.unitSystem = UnitSystem::oz;
            f.model->setDraft(draft);
        }
        f.settle();
        // The notes a step shows under its fields: the correction of a number past its range.
        for (NumericStepper* stepper : window.window()->findChildren<NumericStepper*>())
            if (stepper->isVisibleTo(window.window()))
                typeLongNumber(stepper->field());
        f.settle();
        verifyWhole(window.window());
    }

    // The form as it opens, and in a build that names neither page it links to.
    void review_data() { addRows({QStringLiteral("placeholder"), QStringLiteral("noLinks")}); }
    void review() {
        QFETCH(QString, state);
        ReviewPromptRig rig;
        if (state == QLatin1String("noLinks"))
            rig.links = {};
        rig.windows.show();
        verifyWhole(rig.windows.window());
    }

    void startFailure_data() { addRows({QStringLiteral("damaged")}); }
    void startFailure() {
        StartFailureWindow window(StartFailure{StartFailure::Kind::damaged,
                                               QStringLiteral("/home/ann/.local/share/Nerlo/Nerlo.sqlite"),
                                               QStringLiteral("file is not a database")});
        window.setDetailsShown(true);
        window.show();
        verifyWhole(&window);
    }

    void updates_data() { addRows({QStringLiteral("upToDate"), QStringLiteral("failed")}); }
    void updates() {
        QFETCH(QString, state);
        QuendrelKit::UpdateDialog dialog(state == QLatin1String("failed") ? QuendrelKit::UpdateDialog::Mode::failed
                                                                          : QuendrelKit::UpdateDialog::Mode::upToDate,
                                         QStringLiteral("Nerlo"), QStringLiteral("1.4.0"));
        dialog.show();
        verifyWhole(&dialog);
    }

    // The widget draws with colours of its own, in the scheme of the desktop it sits on.
    void widget_data() {
        addRows({QStringLiteral("small"), QStringLiteral("medium"), QStringLiteral("smallFull"),
                 QStringLiteral("mediumFull"), QStringLiteral("waiting"), QStringLiteral("dayEnded"),
                 QStringLiteral("menu")});
    }
    void widget() {
        QFETCH(QString, state);
        QFETCH(QString, language);
        QFETCH(QString, theme);
        if (state == QLatin1String("menu")) {
            // The menu a right click on the widget opens, over a source that has nothing to show yet.
            WindowHost host;
            WidgetWindow window(host.runner, host.settings);
            QMenu* menu = window.contextMenu();
            menu->popup(QGuiApplication::primaryScreen()->availableGeometry().center());
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            verifyWhole(menu, 1);
            menu->close();
            return;
        }
        const QTimeZone zone("Europe/Berlin");
        const QDateTime now(QDate(2026, 12, 14), QTime(14, 0), zone);
        NerloWidgetView view;
        view.setColorScheme(theme == QLatin1String("dark") ? WidgetStyle::ColorScheme::dark
                                                           : WidgetStyle::ColorScheme::light);
        view.setFamily(state.startsWith(QLatin1String("medium")) ? WidgetFamily::medium : WidgetFamily::small);
        if (state == QLatin1String("waiting")) {
            view.setEntry({now, NerloWidgetState::waitingForApp()});
        } else if (state == QLatin1String("dayEnded")) {
            view.setEntry({now, NerloWidgetState::dayEnded()});
        } else {
            WidgetSnapshot snapshot = makePreviewSnapshot(now, zone);
            if (state.endsWith(QLatin1String("Full"))) {
                // Every figure at the most the widget takes or a person can set: today's total, the goal, the
                // streak, and as many pinned drinks as there may be, at their largest and longest named.
                snapshot.todayTotalMl = WidgetSnapshot::maxAmountMl;
                snapshot.goalMl = SettingsGoalUnitsViewModel::maximumManualGoalMl;
                snapshot.totalDisplay = format(UnitSystem::ml, snapshot.todayTotalMl);
                snapshot.goalDisplay = format(UnitSystem::ml, snapshot.goalMl);
                snapshot.streakDays = WidgetSnapshot::maxStreakDays;
                QList<WidgetPreset> pinned;
                for (qsizetype i = 0; i < WidgetSnapshot::maxPinnedPresets; ++i) {
                    WidgetPreset preset = snapshot.pinnedPresets->at(i % snapshot.pinnedPresets->size());
                    preset.id = QUuid::createUuid();
                    preset.name = longestName(language);
                    preset.volumeMl = DrinkDraft::maximumVolumeMl;
                    pinned.append(preset);
                }
                snapshot.pinnedPresets = pinned;
            }
            view.setEntry({now, NerloWidgetState::ready(WidgetReading(snapshot, {}, now, zone))});
        }
        view.resize(widgetSize(view.family()));
        view.show();
        // A message state shows one text.
        verifyWhole(&view, state == QLatin1String("waiting") || state == QLatin1String("dayEnded") ? 1 : 3);
    }
};

NERLO_TEST_GUI_MAIN(SweepTest)
#include "tst_sweep.moc"
