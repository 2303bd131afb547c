/*
 * Qt Test GUI cases that build the general settings page over a GeneralPagesFixture and drive it
 * as a person would: through dropdown menus, tiles, switches, the hour editor and Tab. Each case
 * then checks the widgets and also what reached the fixture's settings store, defaults, stored
 * profile and rollover counter. Page assembles a view model from the fixture's settings, profiles,
 * login item and day boundary, hands it to a GeneralSection, and settles the store so its pending
 * reads are done before anything is checked. The helpers choose, needsApproval and pickTime stand
 * for a menu pick, a refused login item and a set time. Theme and language are process-wide shared
 * objects, so cleanup puts both back after every case.
 */
#include "GeneralPagesFixture.h"
#include "GuiTestMain.h"
#include "app/interface/widgets/NerloDropdown.h"
#include "app/interface/widgets/NerloStyle.h"
#include "app/interface/widgets/Theme.h"
#include "app/interface/widgets/TimePickerControl.h"
#include "app/interface/widgets/TokenLabel.h"
#include "app/settings/controls/SettingsChoiceTile.h"
#include "app/settings/controls/SettingsLabel.h"
#include "app/settings/controls/SettingsSwitch.h"
#include "app/settings/pages/general/GeneralLookGroup.h"
#include "app/settings/pages/general/GeneralSection.h"
#include "app/settings/pages/general/LocalizationController.h"
#include "app/settings/pages/general/MenuBarStripPreview.h"
#include "platform/core/LocalizedBundle.h"
#include "tests/interface/AccessibleWalk.h"
#include "tests/shell/statusitem/FakeStatusItem.h"

#include <QMenu>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>
#include <QTimeEdit>

using namespace Nerlo;
using namespace Nerlo::Testing;

namespace {

// Owns one GeneralSection built over a fixture. Each case declares the fixture before the Page, so
// the fixture outlives the page built over it.
struct Page {
    // A null trayItem builds the page without a status item; theTilesSayWhereTheTextShows expects
    // the caption to read as text beside the icons then. Tests that need no special effects take
    // liveLookEffects.
    explicit Page(GeneralPagesFixture& f, LookEffects effects = liveLookEffects(), StatusItem* trayItem = nullptr) {
        auto model = std::make_unique<GeneralSectionViewModel>(f.settings, f.profiles, f.loginItem, f.dayBoundary.get(),
                                                               std::move(effects));
        section = std::make_unique<GeneralSection>(f.settings, std::move(model), trayItem);
        // Gives the section a definite size before any case shows it or measures its rows.
        section->resize(680, 900);
        // Lets the store finish what opening the page started, such as reading the profile whose
        // unit the samples use, so no case sees a half-loaded page.
        settle(f.store);
    }
    // Looks a widget up by object name inside this section only.
    template <typename Widget> Widget* find(const char* name) { return Testing::find<Widget>(section.get(), name); }
    std::unique_ptr<GeneralSection> section;
};

// Picks the option with this value as a person does: open the menu, choose the entry.
void choose(NerloDropdown* dropdown, const QString& value) {
    dropdown->openMenu();
    QVERIFY(dropdown->menu());
    // Relies on the menu's actions being in the same order as options(): the option found at index
    // i triggers actions[i]. A value with no option triggers nothing.
    const QList<QAction*> actions = dropdown->menu()->actions();
    for (int i = 0; i < dropdown->options().size(); ++i) {
        if (dropdown->options()[i].value.toString() == value) {
            actions[i]->trigger();
            break;
        }
    }
    // Triggering may already have closed and dropped the menu, so it is checked again before
    // closing.
    if (dropdown->menu())
        dropdown->menu()->close();
    QCoreApplication::processEvents(); // a language choice is applied from the event loop
}

// What the desktop's store of login items reports when the user must approve the item first.
std::unique_ptr<Failure> needsApproval() {
    // The page maps this error from the login-item domain to the approval message that
    // aLoginItemErrorShowsUntilASuccess expects.
    return std::make_unique<QuendrelKit::LaunchAtLoginSystemError>(QuendrelKit::LaunchAtLogin::errorDomain, 1,
                                                                   QStringLiteral("approval needed"));
}

// Sets the time on the editor directly rather than through keystrokes. The callers settle the
// store afterwards to see what was saved.
void pickTime(TimePickerControl* picker, QTime time) {
    picker->editor()->setTime(time);
}

} // namespace

class GeneralSectionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() {
        // The theme and the language are the process's own; put them back for the next case.
        Theme::shared().setPreference(QStringLiteral("auto"));
        LocalizationController::shared().setLanguage(QStringLiteral("en"));
    }

    // The spies exist before the Page is built, so any write made while the page opens would be
    // counted.
    void openingThePageShowsTheStoreAndWritesNothing() {
        GeneralPagesFixture f(UnitSystem::oz);
        f.settings.setThemePreference(QStringLiteral("sepia"));
        f.settings.setAppLanguage(QStringLiteral("pt"));
        QSignalSpy willChange(&f.settings, &SettingsStore::objectWillChange);
        QSignalSpy saves(&f.store, &PersistenceController::didSave);
        Page page(f);

        QCOMPARE(willChange.count(), 0);
        QCOMPARE(saves.count(), 0);
        // Opening the page must not reschedule the day boundary either.
        QCOMPARE(f.rollover->setCount(), 0);
        // A stored theme or language that names no option leaves the desktop's choice in force.
        QCOMPARE(page.find<NerloDropdown>("settings.general.theme")->selection(), QVariant(QStringLiteral("auto")));
        QCOMPARE(page.find<NerloDropdown>("settings.general.language")->selection(),
                 QVariant(QStringLiteral("system")));
        QVERIFY(!page.find<SettingsSwitch>("settings.general.launch_at_login")->isChecked());
        // No stored mode reads as off; the samples follow the profile's unit once it is read.
        QVERIFY(page.section->tile(MenuBarTextMode::off)->isSelected());
        QVERIFY(!page.section->tile(MenuBarTextMode::percent)->isSelected());
        // The amount sample uses the fixture's ounce unit, and the off tile has no sample text at
        // all.
        QCOMPARE(page.section->tilePreview(MenuBarTextMode::amount)->text(), std::optional(QStringLiteral("44 oz")));
        QCOMPARE(page.section->tilePreview(MenuBarTextMode::off)->text(), std::nullopt);
        // With no hour stored, the picker starts at 04:00.
        QCOMPARE(page.section->dayStartPicker()->editor()->time(), QTime(4, 0));
    }

    // The menu names the theme the application shows, whatever text the settings file holds.
    void theThemeMenuShowsTheThemeInForce_data() {
        // An empty optional skips setThemePreference, unlike the "empty" row, which stores an
        // empty string. Matching is case-sensitive, so "Dark" falls back to auto just as "sepia"
        // does.
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("nothing stored") << std::optional<QString>() << QStringLiteral("auto");
        QTest::newRow("dark") << std::optional(QStringLiteral("dark")) << QStringLiteral("dark");
        QTest::newRow("light") << std::optional(QStringLiteral("light")) << QStringLiteral("light");
        QTest::newRow("unknown") << std::optional(QStringLiteral("sepia")) << QStringLiteral("auto");
        QTest::newRow("another case") << std::optional(QStringLiteral("Dark")) << QStringLiteral("auto");
        QTest::newRow("empty") << std::optional(QString()) << QStringLiteral("auto");
    }
    void theThemeMenuShowsTheThemeInForce() {
        QFETCH(std::optional<QString>, stored);
        QFETCH(QString, shown);
        GeneralPagesFixture f;
        if (stored)
            f.settings.setThemePreference(*stored);
        Page page(f);
        auto* theme = page.find<NerloDropdown>("settings.general.theme");
        QCOMPARE(theme->selection(), QVariant(shown));
        // The label key differs from the value only for auto, which uses the ".system" key. dark,
        // for example, reads settings.general.theme.dark.
        QCOMPARE(theme->selectedText(),
                 localizedString(shown == QLatin1String("auto") ? QStringLiteral("settings.general.theme.system")
                                                                : QStringLiteral("settings.general.theme.") + shown));
    }

    void theSampleGlyphIsRenderedOnce() {
        GeneralPagesFixture f;
        // The key is taken before either page exists, so this first call renders the glyph. An
        // equal key after two pages means neither page rendered it again.
        const qint64 key = MenuBarStripPreview::sampleGlyph().cacheKey();
        Page first(f);
        Page second(f);
        QCOMPARE(MenuBarStripPreview::sampleGlyph().cacheKey(), key);
        QVERIFY(!MenuBarStripPreview::sampleGlyph().isNull());
    }

    void aTileStoresItsModeAtOnce() {
        GeneralPagesFixture f;
        Page page(f);
        // No settle is needed here, because a tile click writes to the defaults at once.
        page.section->tile(MenuBarTextMode::percent)->click();
        QCOMPARE(f.defaults->value(QStringLiteral("settings.menuBarTextMode")), QVariant(QStringLiteral("percent")));
        QVERIFY(page.section->tile(MenuBarTextMode::percent)->isSelected());
        QVERIFY(!page.section->tile(MenuBarTextMode::off)->isSelected());
        // Written elsewhere (the first run, another window): shown at once, nothing written back.
        QSignalSpy willChange(&f.settings, &SettingsStore::objectWillChange);
        // Setting the mode from outside the page selects its tile. The single willChange is this
        // call's own; a write back from the page would add a second one.
        f.settings.setMenuBarTextMode(MenuBarTextMode::amount);
        QVERIFY(page.section->tile(MenuBarTextMode::amount)->isSelected());
        QCOMPARE(willChange.count(), 1);
    }

    // Only where the running tray has no room beside its icons do the tiles say the text is in the tooltip.
    void theTilesSayWhereTheTextShows() {
        GeneralPagesFixture f;
        const QString beside = localizedString(QStringLiteral("settings.general.menubar_text_caption"));
        const QString inToolTip = localizedString(QStringLiteral("settings.general.menubar_text_caption_tooltip"));
        // The English caption must mention a tooltip, so the comparisons below really tell the two
        // captions apart.
        QVERIFY(inToolTip.contains(QStringLiteral("tooltip")));
        QCOMPARE(Page(f).section->textCaption()->text(), beside);

        FakeStatusItem trayItem;
        // A fake whose button is false still gets the beside caption until appear(false) is
        // called.
        trayItem.button = false;
        Page page(f, liveLookEffects(), &trayItem);
        QCOMPARE(page.section->textCaption()->text(), beside);
        trayItem.appear(false);
        QCOMPARE(page.section->textCaption()->text(), inToolTip);
        // The caption is retranslated on the open page without rebuilding it; cleanup sets English
        // back.
        LocalizationController::shared().setLanguage(QStringLiteral("de"));
        QCOMPARE(page.section->textCaption()->text(),
                 localizedString(QStringLiteral("settings.general.menubar_text_caption_tooltip")));
        QVERIFY(page.section->textCaption()->text().contains(QStringLiteral("Tooltip")));

        FakeStatusItem statusNotifierItem;
        // A fake left at its defaults keeps the beside caption.
        QCOMPARE(Page(f, liveLookEffects(), &statusNotifierItem).section->textCaption()->text(),
                 localizedString(QStringLiteral("settings.general.menubar_text_caption")));
    }

    void darkIsStoredAndApplied() {
        GeneralPagesFixture f;
        Page page(f);
        auto* theme = page.find<NerloDropdown>("settings.general.theme");
        // One pick both stores the value and applies it to the shared Theme, and the dropdown's
        // label follows.
        choose(theme, QStringLiteral("dark"));
        QCOMPARE(f.settings.themePreference(), QStringLiteral("dark"));
        QCOMPARE(Theme::shared().appearance(), Appearance::dark);
        QCOMPARE(theme->selectedText(), localizedString(QStringLiteral("settings.general.theme.dark")));
        choose(theme, QStringLiteral("light"));
        QCOMPARE(Theme::shared().appearance(), Appearance::light);
    }

    void theLanguageSwitchesEnglishGermanJapanese() {
        GeneralPagesFixture f;
        Page page(f);
        page.section->show();
        auto* language = page.find<NerloDropdown>("settings.general.language");
        // The section starts in English, because cleanup reset the language after the previous
        // case.
        QCOMPARE(page.section->lookGroup()->title()->text(), QStringLiteral("Look and behaviour"));

        choose(language, QStringLiteral("de"));
        QCOMPARE(f.settings.appLanguage(), QStringLiteral("de"));
        QCOMPARE(LocalizedBundle::shared().currentLanguage(), QStringLiteral("de"));
        QCOMPARE(page.section->lookGroup()->title()->text(), QStringLiteral("Aussehen und Verhalten"));
        // The sample is reformatted with the German decimal comma as soon as the language changes.
        QCOMPARE(page.section->tilePreview(MenuBarTextMode::amount)->text(), std::optional(QStringLiteral("1,3 L")));

        choose(language, QStringLiteral("ja"));
        QCOMPARE(f.settings.appLanguage(), QStringLiteral("ja"));
        QCOMPARE(page.section->lookGroup()->title()->text(), QStringLiteral("外観と動作"));
        QCOMPARE(language->selection(), QVariant(QStringLiteral("ja")));

        choose(language, QStringLiteral("system"));
        // Choosing system removes the key instead of storing the word "system".
        QVERIFY(!f.defaults->contains(QStringLiteral("settings.appLanguage")));
    }

    // The languages follow an order a person can see: the system's choice first, then each language under its
    // own name, sorted as the interface language sorts.
    void theLanguagesAreSortedByTheirOwnNames() {
        GeneralPagesFixture f;
        Page page(f);
        auto* language = page.find<NerloDropdown>("settings.general.language");
        QStringList titles;
        // The menu titles are gathered in the order the dropdown holds its options.
        for (const NerloDropdown::Option& option : language->options())
            titles.append(NerloDropdown::titleText(option));
        const QStringList expected{QStringLiteral("System"),  QStringLiteral("Deutsch"),  QStringLiteral("English"),
                                   QStringLiteral("Español"), QStringLiteral("Français"), QStringLiteral("Türkçe"),
                                   QStringLiteral("日本語")};
        // System comes first; the rest sort by their own names in the English interface, with the
        // Japanese name after the Latin ones.
        QCOMPARE(titles, expected);
    }

    // Each language is named in its own script, and each row of the menu keeps the same room above and below
    // its name: "日本語", drawn from a taller face than the Latin names, gets a taller row, not a cut one.
    void theLanguageMenuRowsFitEachName() {
        // The application's own style sizes the rows.
        const QString before = QApplication::style()->name();
        // QApplication takes ownership of the new style, so it is never deleted here.
        QApplication::setStyle(new NerloStyle);
        GeneralPagesFixture f;
        Page page(f);
        page.section->show();
        auto* language = page.find<NerloDropdown>("settings.general.language");
        language->openMenu();
        QMenu* menu = language->menu();
        QVERIFY(menu);
        // Maps each name to its row height minus its ceiled line height. For example, a 24 px row
        // holding a 17.2 px line gives 24 - 18 = 6 px of room.
        QMap<QString, int> room;
        for (QAction* action : menu->actions()) {
            QTextLayout layout(action->text(), menu->font());
            layout.beginLayout();
            QTextLine textLine = layout.createLine();
            // A line has a height only once it is laid out.
            textLine.setLineWidth(10000);
            const qreal line = textLine.height();
            layout.endLayout();
            room.insert(action->text(), menu->actionGeometry(action).height() - int(std::ceil(line)));
        }
        menu->close();
        // The style is put back before any check, because a failing QVERIFY returns early and
        // would otherwise leave NerloStyle in place for later cases.
        QApplication::setStyle(before);
        QVERIFY(room.contains(QStringLiteral("日本語")));
        const int latin = room.value(QStringLiteral("English"));
        // English needs at least 4 px of room, so that equal but zero room cannot pass.
        QVERIFY(latin >= 4);
        // Every name, the Japanese one included, must have at least as much room as English.
        for (auto it = room.cbegin(); it != room.cend(); ++it)
            QVERIFY2(it.value() >= latin, qPrintable(QStringLiteral("\"%1\" has %2 px of room, \"English\" %3")
                                                         .arg(it.key())
                                                         .arg(it.value())
                                                         .arg(latin)));
    }

    void aLoginItemErrorShowsUntilASuccess() {
        GeneralPagesFixture f;
        Page page(f);
        auto* toggle = page.find<SettingsSwitch>("settings.general.launch_at_login");
        TokenLabel* error = page.section->lookGroup()->loginItemErrorLabel();
        QVERIFY(error->isHidden());

        // With a failure set, the click leaves the switch off, matching the system, and shows the
        // approval message.
        f.loginBackend.failure = needsApproval();
        toggle->click();
        QVERIFY(!error->isHidden());
        QCOMPARE(error->text(), localizedString(QStringLiteral("settings.general.login_item_error_approval")));
        QVERIFY(!toggle->isChecked()); // where the system stands

        // Once the failure is cleared, the next click succeeds, hides the error and stores the
        // choice.
        f.loginBackend.failure.reset();
        toggle->click();
        QVERIFY(error->isHidden());
        QVERIFY(toggle->isChecked());
        QVERIFY(f.settings.launchAtLogin());
    }

    void theFirstRunsBindingEditsItsOwnChoice() {
        GeneralPagesFixture f;
        // The model gets no day boundary and no look effects; this case only needs the group.
        GeneralSectionViewModel model(f.settings, f.profiles, f.loginItem, nullptr, {});
        bool pending = true;
        GeneralLookGroup group(
            QStringLiteral("onboarding.preferences"), f.settings, model,
            GeneralLookGroup::LaunchAtLoginBinding{[&] { return pending; }, [&](bool on) { pending = on; }});
        auto* toggle = find<SettingsSwitch>(&group, "onboarding.preferences.launch_at_login");
        QVERIFY(find<NerloDropdown>(&group, "onboarding.preferences.theme"));
        QVERIFY(toggle->isChecked());
        f.loginBackend.failure = needsApproval();
        // The backend would fail, but the click only changes pending. Nothing is registered, and
        // the group has no error label to show.
        toggle->click();
        QVERIFY(!pending);
        QVERIFY(!f.loginBackend.registered);
        QCOMPARE(group.loginItemErrorLabel(), nullptr);
    }

    void theDayStartPickerKeepsToThreeToSix_data() {
        QTest::addColumn<QTime>("typed");
        QTest::addColumn<QTime>("shown");
        QTest::addColumn<int>("storedHour");
        // Only the hour is stored, and the picker shows what is stored: the hour, on the hour.
        QTest::newRow("02:30 becomes 03:00") << QTime(2, 30) << QTime(3, 0) << 3;
        QTest::newRow("07:15 becomes 06:00") << QTime(7, 15) << QTime(6, 0) << 6;
        QTest::newRow("05:40 stores 5") << QTime(5, 40) << QTime(5, 0) << 5;
    }
    void theDayStartPickerKeepsToThreeToSix() {
        QFETCH(QTime, typed);
        QFETCH(QTime, shown);
        QFETCH(int, storedHour);
        GeneralPagesFixture f;
        Page page(f);
        // The spy is made after the page opens, so only the pick's own save is counted.
        QSignalSpy saves(&f.store, &PersistenceController::didSave);
        pickTime(page.section->dayStartPicker(), typed);
        settle(f.store);
        QCOMPARE(page.section->dayStartPicker()->editor()->time(), shown);
        QCOMPARE(f.storedProfile()->dayStartHour, storedHour);
        // Exactly one save for the pick.
        QCOMPARE(saves.count(), 1);
        // A reschedule seals ended days before it sets the deadline: a few store reads after the save.
        QTRY_COMPARE(f.rollover->setCount(), 1);
    }

    // The hour stepped with the arrow keys past either end of the range: the picker shows the hour stored, on
    // the hour, and a page opened again shows the same.
    void theStepsPastTheRangeShowWhatIsStored_data() {
        QTest::addColumn<int>("storedHour");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("key");
        QTest::addColumn<QTime>("shown");
        // Starting from 5, three Up presses reach 6 and stay there. Starting from 4, three Down
        // presses reach 3 and stay there.
        QTest::newRow("up past 06") << 5 << int(QDateTimeEdit::HourSection) << int(Qt::Key_Up) << QTime(6, 0);
        QTest::newRow("down past 03") << 4 << int(QDateTimeEdit::HourSection) << int(Qt::Key_Down) << QTime(3, 0);
    }
    void theStepsPastTheRangeShowWhatIsStored() {
        QFETCH(int, storedHour);
        QFETCH(int, section);
        QFETCH(int, key);
        QFETCH(QTime, shown);
        GeneralPagesFixture f;
        // The hour is stored and settled before the page opens, so the page reads it on
        // construction.
        await(f.profiles.update([storedHour](UserProfile& profile) { profile.dayStartHour = storedHour; }));
        settle(f.store);
        Page page(f);
        page.section->show();
        page.section->activateWindow();
        // Key clicks only reach the editor once its window is active.
        QVERIFY(QTest::qWaitForWindowActive(page.section.get()));
        QTimeEdit* editor = page.section->dayStartPicker()->editor();
        editor->setFocus(Qt::TabFocusReason);
        for (int press = 0; press < 3; ++press) {
            // The hour section is selected again before each press, so every press steps the hour.
            editor->setCurrentSection(QDateTimeEdit::Section(section));
            QTest::keyClick(editor, Qt::Key(key));
            settle(f.store);
        }
        QCOMPARE(editor->time(), shown);
        QCOMPARE(f.storedProfile()->dayStartHour, shown.hour());

        // A newly built page reads the stored hour, not anything left over in the first editor.
        Page again(f);
        QCOMPARE(again.section->dayStartPicker()->editor()->time(), shown);
    }

    // Only whole hours are kept, so the picker offers the hour alone: its minutes are no field to focus, and
    // Up and a typed digit move the hour. Its caption and its error say so in every language.
    void theDayStartPickerOffersTheHourOnly_data() {
        QTest::addColumn<QString>("language");
        for (const char* language : {"en", "de", "fr", "es", "ja", "tr"})
            QTest::newRow(language) << QString::fromLatin1(language);
    }
    void theDayStartPickerOffersTheHourOnly() {
        QFETCH(QString, language);
        // The language is set before the page is built. The scope guard puts English back even if
        // a check below returns early.
        LocalizationController::shared().setLanguage(language);
        const auto english = qScopeGuard([] { LocalizationController::shared().setLanguage(QStringLiteral("en")); });
        GeneralPagesFixture f;
        Page page(f);
        page.section->show();
        page.section->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page.section.get()));
        for (const char* key : {"settings.general.day_start_caption", "settings.profile.error.day_start"}) {
            const QString text = localizedString(QLatin1String(key));
            // Both texts must name 6:00 as the end of the range and carry no ":59" minutes, in
            // every listed language.
            QVERIFY2(!text.contains(QLatin1String(":59")) && text.contains(QLatin1String("6:00")), qPrintable(text));
        }
        QTimeEdit* editor = page.section->dayStartPicker()->editor();
        // The editor has one section, the hour, so Tab can never land on minutes.
        QCOMPARE(editor->sectionCount(), 1);
        QCOMPARE(editor->sectionAt(0), QDateTimeEdit::HourSection);
        QCOMPARE(editor->text(), QStringLiteral("04:00"));
        editor->setFocus(Qt::TabFocusReason);
        // Up moves the stored hour from 4 to 5.
        QTest::keyClick(editor, Qt::Key_Up);
        settle(f.store);
        QCOMPARE(f.storedProfile()->dayStartHour, 5);
        QCOMPARE(editor->text(), QStringLiteral("05:00"));
        editor->setSelectedSection(QDateTimeEdit::HourSection);
        // Typing "03" and confirming with Return stores 3.
        QTest::keyClicks(editor, QStringLiteral("03"));
        QTest::keyClick(editor, Qt::Key_Return);
        settle(f.store);
        QCOMPARE(f.storedProfile()->dayStartHour, 3);
        QCOMPARE(editor->text(), QStringLiteral("03:00"));
    }

    void everyControlIsNamedAndReachedByTab() {
        GeneralPagesFixture f;
        Page page(f);
        page.section->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.section.get()));
        QList<QWidget*> controls;
        // Each interactive element seen by assistive technology must have a name and a role; the
        // message names the class and object on failure.
        for (QAccessibleInterface* element : accessibleElements(page.section.get())) {
            if (!isInteractive(element))
                continue;
            QVERIFY2(!element->text(QAccessible::Name).isEmpty(),
                     qPrintable(QStringLiteral("%1 %2 (role %3) has no name")
                                    .arg(QString::fromLatin1(element->object()->metaObject()->className()),
                                         element->object()->objectName())
                                    .arg(int(element->role()))));
            QVERIFY(element->role() != QAccessible::NoRole);
        }
        for (const char* name : {"settings.general.theme", "settings.general.language",
                                 "settings.general.launch_at_login", "settings.general.menubar_text.off",
                                 "settings.general.menubar_text.amount", "settings.general.menubar_text.percent"})
            controls << page.find<QWidget>(name);
        // The last control is the hour editor inside the picker, since that is what takes focus.
        controls << page.section->dayStartPicker()->editor();

        QSet<QWidget*> reached;
        page.section->activateWindow();
        controls.first()->setFocus(Qt::TabFocusReason);
        // Starting from the theme menu, Tab is pressed at most 20 times, so a focus cycle that
        // skips a control ends instead of looping. The loop stops early once all seven controls
        // are reached.
        for (int i = 0; i < 20 && reached.size() < controls.size(); ++i) {
            // Focus may rest on widgets outside the list; only listed controls count as reached.
            if (QWidget* focused = QApplication::focusWidget(); controls.contains(focused))
                reached.insert(focused);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(reached.size(), controls.size());
    }
};

NERLO_TEST_GUI_MAIN(GeneralSectionTest)
#include "tst_generalsection.moc"
