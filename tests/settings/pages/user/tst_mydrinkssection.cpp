/*
 * GUI tests for the drinks settings page, each built through a fixture that creates the page over
 * the fixture's presets, profiles and settings, shows it and lets the store settle. Tests then
 * click, type, open menus or send drag events, and compare what the store holds with what the page
 * and its editor show. Every read of stored values comes after Testing::settle. Inside a StoreHold
 * scope, tests inspect the page while a save is still pending.
 */
#include "GuiTestMain.h"
#include "LogCapture.h"
#include "SettingsPagesFixture.h"
#include "app/interface/drinks/PresetChip.h"
#include "app/interface/widgets/ConfirmModal.h"
#include "app/interface/widgets/EmptyStateView.h"
#include "app/interface/widgets/ModalBackdrop.h"
#include "app/interface/widgets/NerloButton.h"
#include "app/interface/widgets/NerloTextField.h"
#include "app/interface/widgets/NumericStepper.h"
#include "app/interface/widgets/PlainButton.h"
#include "app/settings/pages/user/DrinkEditorDialog.h"
#include "app/settings/pages/user/DrinkPresetRow.h"
#include "app/settings/pages/user/MyDrinksSection.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

using namespace Nerlo;
using Testing::click;
using Testing::find;

namespace {

// Adds the page and its helpers to the shared settings fixture. The page sits in a unique_ptr so a
// test can destroy it mid-test with reset().
struct PageFixture : Testing::SettingsPagesFixture {
    // Key clicks need the active window, so a page that never activates only logs a warning and
    // the test's own checks then fail. The final settle lets the page's first load land before
    // tests read rows().
    MyDrinksSection& makePage() {
        page = std::make_unique<MyDrinksSection>(presets, profiles, settings);
        page->resize(760, 900);
        page->show();
        page->activateWindow();
        if (!QTest::qWaitForWindowActive(page.get()))
            qWarning("the page never became active");
        Testing::settle(store);
        return *page;
    }
    // Keeps the order of stored(), so reorder tests can compare whole sequences.
    QList<QUuid> storedIds() {
        QList<QUuid> ids;
        for (const DrinkPreset& preset : stored())
            ids.append(preset.id);
        return ids;
    }
    // Returns page->editor() after the click, which stays null when the page refuses to open one,
    // as at the eight-drink limit.
    DrinkEditorDialog* openNew() {
        click(find(page.get(), QStringLiteral("settings.mydrinks.add_button")));
        return page->editor();
    }
    // A drag carrying `text` entering, then dropped on, the row.
    static void dragOnto(DrinkPresetRow* row, const QString& text, bool drop) {
        // The mime data lives on the stack; both events are sent synchronously with sendEvent, so
        // it outlives them.
        QMimeData data;
        data.setText(text);
        // The row gets the same enter-then-drop event sequence a real drag delivers, without any
        // QDrag running.
        QDragEnterEvent enter(row->rect().center(), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(row, &enter);
        if (drop) {
            QDropEvent dropped(row->rect().center(), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(row, &dropped);
        }
    }

    std::unique_ptr<MyDrinksSection> page;
};

} // namespace

class MyDrinksSectionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Testing::setLanguage(QStringLiteral("en")); }

    // The first Return starts a save that StoreHold keeps pending, and the second Return arrives
    // while it is still in flight; exactly one drink, with the surrounding spaces trimmed, must
    // result.
    void twoReturnsMakeOneDrink() {
        PageFixture f;
        f.makePage();
        DrinkEditorDialog* editor = f.openNew();
        QVERIFY(editor);
        // While the editor is open, the page's add button is disabled.
        QVERIFY(!f.page->addButton()->isEnabled());
        QTest::keyClicks(editor->nameField()->lineEdit(), QStringLiteral("  Soup  "));
        {
            Testing::StoreHold hold(f.store);
            QTest::keyClick(editor->nameField()->lineEdit(), Qt::Key_Return);
            // With the first save pending, Save is already disabled, so the second Return cannot
            // start another save.
            QVERIFY(!editor->saveButton()->isEnabled());
            QTest::keyClick(editor->nameField()->lineEdit(), Qt::Key_Return);
        }
        Testing::settle(f.store);
        QCOMPARE(f.storedNames(), QStringList{QStringLiteral("Soup")});
        QTRY_VERIFY(!f.page->editor());
        QVERIFY(f.page->addButton()->isEnabled());
        // After the editor closes, the add button comes back and the list shows the single new
        // row.
        QCOMPARE(f.page->rows().size(), 1);
    }

    // A volume typed in English with a thousands comma, then saved from the keyboard or with a click on
    // Save (which takes no focus): the number typed is what is stored.
    void typedVolumeIsSaved_data() {
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("Return") << true;
        QTest::newRow("click") << false;
    }
    void typedVolumeIsSaved() {
        QFETCH(bool, byKeyboard);
        PageFixture f;
        f.makePage();
        DrinkEditorDialog* editor = f.openNew();
        QTest::keyClicks(editor->nameField()->lineEdit(), QStringLiteral("Jug"));
        QLineEdit* volume = editor->volumeField()->field();
        volume->setFocus(Qt::TabFocusReason);
        volume->selectAll();
        // In English, "1,000" carries a thousands comma and must parse as 1000, not as 1.
        QTest::keyClicks(volume, QStringLiteral("1,000"));
        if (byKeyboard)
            QTest::keyClick(volume, Qt::Key_Return);
        else
            click(editor->saveButton());
        Testing::settle(f.store);
        QCOMPARE(f.stored().size(), 1);
        QCOMPARE(f.stored().first().volumeMl, 1000.0);
        QTRY_VERIFY(!f.page->editor());
    }

    void ounceEndsSaveExactly_data() {
        QTest::addColumn<int>("steps");
        QTest::addColumn<double>("storedMl");
        // Twenty steps down and eighty up are meant to reach the volume range's ends. The stored
        // value must be the exact millilitre end (50 or 2000), not a value rounded through ounces.
        QTest::newRow("lower end") << -20 << 50.0;
        QTest::newRow("upper end") << 80 << 2000.0;
    }

    void ounceEndsSaveExactly() {
        QFETCH(int, steps);
        QFETCH(double, storedMl);
        PageFixture f;
        // The profile is switched to ounces before the page exists, so the editor opens in ounces.
        Testing::storeDefaultProfile(f.store);
        UserProfile profile = *Testing::await(f.profiles.load());
        profile.unitSystem = UnitSystem::oz;
        Testing::await(f.profiles.save(profile));
        f.makePage();
        DrinkEditorDialog* editor = f.openNew();
        QTest::keyClicks(editor->nameField()->lineEdit(), QStringLiteral("Jug"));
        for (int i = 0; i < std::abs(steps); ++i)
            steps > 0 ? editor->volumeField()->increment() : editor->volumeField()->decrement();
        click(editor->saveButton());
        Testing::settle(f.store);
        QCOMPARE(f.stored().size(), 1);
        QCOMPARE(f.stored().first().volumeMl, storedMl);
        // Reaching a range end through steps must leave no validation error behind.
        QCOMPARE(f.page->viewModel().validationError(), std::nullopt);
    }

    void addIsRefusedAtEight() {
        PageFixture f;
        // Seven drinks put the page one below its limit of eight.
        for (int i = 0; i < 7; ++i)
            f.addPreset(QStringLiteral("Drink %1").arg(i));
        f.makePage();
        PlainButton* add = f.page->addButton();
        QVERIFY(add->isEnabled());
        QVERIFY(add->toolTip().isEmpty());
        QLabel* caption = nullptr;
        // The caption is found by its text; if no label matches, caption stays null and the
        // QVERIFY fails.
        for (QLabel* label : f.page->findChildren<QLabel*>())
            if (label->text() == QStringLiteral("7 of 8 drinks"))
                caption = label;
        QVERIFY(caption);

        // An eighth drink made elsewhere while the editor is open: Save reports the limit, the draft stays.
        DrinkEditorDialog* editor = f.openNew();
        QTest::keyClicks(editor->nameField()->lineEdit(), QStringLiteral("Ninth"));
        // The eighth drink is stored behind the page's back after the editor opened, so the limit
        // is only met at save time.
        f.addPreset(QStringLiteral("Elsewhere"));
        QTest::keyClick(editor->nameField()->lineEdit(), Qt::Key_Return);
        Testing::settle(f.store);
        // A refused save keeps the same editor open, with its draft ("Ninth") untouched.
        QCOMPARE(f.page->editor(), editor);
        QWidget* error = find(editor, QStringLiteral("settings.drinks.editor_error"));
        QVERIFY(error->isVisible());
        QCOMPARE(error->accessibleName(), localizedString(QStringLiteral("settings.drinks.max_limit_error")));
        QCOMPARE(editor->nameField()->text(), QStringLiteral("Ninth"));
        // Eight stored, the eighth being "Elsewhere"; the ninth was not added.
        QCOMPARE(f.stored().size(), 8);

        click(editor->cancelButton());
        QTRY_VERIFY(!f.page->editor());
        // Once the editor closes, the page sees eight drinks and disables add, with the limit
        // message as its tooltip.
        QVERIFY(!add->isEnabled());
        QCOMPARE(add->toolTip(), localizedString(QStringLiteral("settings.drinks.max_limit_error")));
        QCOMPARE(caption->text(), QStringLiteral("8 of 8 drinks"));
        // A click on the disabled button must open no editor.
        click(add);
        QVERIFY(!f.page->editor());
    }

    void deleteFromTheMenuAsksOnce() {
        PageFixture f;
        f.addPreset(QStringLiteral("Keep"));
        const DrinkPreset gone = f.addPreset(QStringLiteral("Gone"));
        f.makePage();
        // Rows follow insertion order here, so index 1 is "Gone", as the pendingDeletion check
        // below confirms.
        DrinkPresetRow* row = f.page->rows().at(1);
        // The menu has no parent, so the unique_ptr owns it and deletes it at the end of the test.
        std::unique_ptr<QMenu> menu(row->makeContextMenu(nullptr));
        QAction* remove = menu->findChild<QAction*>(QStringLiteral("settings.drinks.menu_delete"));
        QVERIFY(remove);

        // The first trigger is cancelled and must delete nothing; the same action is then
        // triggered again to confirm.
        remove->trigger();
        QVERIFY(f.page->deleteConfirmation());
        click(f.page->deleteConfirmation()->cancelButton());
        QTRY_VERIFY(!f.page->deleteConfirmation());
        Testing::settle(f.store);
        QCOMPARE(f.stored().size(), 2);

        remove->trigger();
        ConfirmModal* confirmation = f.page->deleteConfirmation();
        QVERIFY(confirmation);
        // The pending deletion names the row the menu came from.
        QCOMPARE(f.page->viewModel().pendingDeletion()->id, gone.id);
        click(confirmation->confirmButton());
        Testing::settle(f.store);
        QCOMPARE(f.storedNames(), QStringList{QStringLiteral("Keep")});
        QTRY_VERIFY(!f.page->deleteConfirmation());
        QCOMPARE(f.page->rows().size(), 1);
    }

    void deleteFromTheEditorAndDefaults() {
        PageFixture f;
        // The seeded defaults come first; "Own" is added after them, so it is the last row.
        Testing::await(f.presets.seedDefaultsIfNeeded());
        Testing::settle(f.store);
        const DrinkPreset own = f.addPreset(QStringLiteral("Own"));
        f.makePage();
        // The count taken here includes the defaults and "Own", so exactly one fewer is expected
        // after the delete.
        const int before = int(f.stored().size());

        // A default drink offers Delete nowhere.
        DrinkPresetRow* defaultRow = f.page->rows().first();
        QVERIFY(defaultRow->preset().isDefault);
        std::unique_ptr<QMenu> menu(defaultRow->makeContextMenu(nullptr));
        QVERIFY(!menu->findChild<QAction*>(QStringLiteral("settings.drinks.menu_delete")));
        click(defaultRow->editButton());
        QVERIFY(f.page->editor());
        // For a default drink, the editor has no delete button at all (null), not merely a
        // disabled one.
        QVERIFY(!f.page->editor()->deleteButton());
        click(f.page->editor()->cancelButton());
        QTRY_VERIFY(!f.page->editor());

        // From the editor: one confirmation there, none from the list.
        click(f.page->rows().last()->editButton());
        DrinkEditorDialog* editor = f.page->editor();
        QVERIFY(editor->deleteButton());
        click(editor->deleteButton());
        // The confirmation here belongs to the editor; the page's own deleteConfirmation must stay
        // empty.
        click(editor->confirmation()->confirmButton());
        QTRY_VERIFY(!f.page->editor());
        QVERIFY(!f.page->deleteConfirmation());
        Testing::settle(f.store);
        QCOMPARE(int(f.stored().size()), before - 1);
        QVERIFY(!f.storedIds().contains(own.id));
    }

    // A card veils the whole window behind it, the sidebar beside the page included; the question over
    // the editor leaves the editor's buttons inactive until it is answered.
    void cardsVeilTheWindowAndTheEditorUnderAQuestion() {
        PageFixture f;
        f.addPreset(QStringLiteral("Own"));
        QWidget window;
        // A 200 px sidebar beside the page, both inside one window, lets the test check that the
        // backdrop spans more than the page.
        auto* columns = new QHBoxLayout(&window);
        auto* sidebar = new QWidget;
        sidebar->setFixedWidth(200);
        columns->addWidget(sidebar);
        auto* page = new MyDrinksSection(f.presets, f.profiles, f.settings);
        columns->addWidget(page);
        window.resize(960, 900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Testing::settle(f.store);

        click(page->rows().last()->editButton());
        DrinkEditorDialog* editor = page->editor();
        QVERIFY(editor);
        auto* backdrop = qobject_cast<ModalBackdrop*>(editor->parentWidget());
        QVERIFY(backdrop);
        // The backdrop that parents the editor covers the whole window rect, sidebar included.
        QCOMPARE(backdrop->geometry(), window.rect());

        click(editor->deleteButton());
        ConfirmModal* question = editor->confirmation();
        QVERIFY(question);
        // While the question is open, the editor's Save, Cancel and Delete are all disabled; only
        // the question's buttons act.
        for (QWidget* button : QList<QWidget*>{editor->saveButton(), editor->cancelButton(), editor->deleteButton()})
            QVERIFY(!button->isEnabled());
        QVERIFY(question->confirmButton()->isEnabled());
        click(question->cancelButton());
        // Cancelling the question removes it and re-enables the editor's buttons.
        QVERIFY(!editor->confirmation());
        QVERIFY(editor->saveButton()->isEnabled());
        QVERIFY(editor->deleteButton()->isEnabled());
    }

    void dragReordersWhileEntering() {
        PageFixture f;
        const QUuid a = f.addPreset(QStringLiteral("a")).id;
        const QUuid b = f.addPreset(QStringLiteral("b")).id;
        const QUuid c = f.addPreset(QStringLiteral("c")).id;
        f.makePage();
        QList<DrinkPresetRow*> rows = f.page->rows();

        std::optional<QUuid> draggedDuring;
        QString carried;
        // The runner stands in for the drag's execution and is called from inside startDrag. It
        // drops onto the first row while the page still reports the dragged drink.
        f.page->setDragRunner([&](QDrag* drag) {
            draggedDuring = f.page->draggedPresetID();
            carried = drag->mimeData()->text();
            // Dropping c's id text on the first row (a) moves c in front: a,b,c becomes c,a,b.
            PageFixture::dragOnto(rows.first(), carried, true);
            return Qt::MoveAction;
        });
        f.page->startDrag(c);
        Testing::settle(f.store);
        QCOMPARE(draggedDuring, std::optional<QUuid>(c));
        QCOMPARE(carried, c.toString(QUuid::WithoutBraces));
        QCOMPARE(f.storedIds(), (QList<QUuid>{c, a, b}));
        QCOMPARE(f.page->rows().first()->preset().id, c);
        // After the drag ends, no dragged drink remains.
        QCOMPARE(f.page->draggedPresetID(), std::nullopt);

        // A drag that ends without a drop (Escape) leaves no dragged drink behind, so a later text drag
        // from elsewhere moves nothing.
        rows = f.page->rows();
        // Returning IgnoreAction is how a drag that ends without a drop (Escape) looks to the
        // page.
        f.page->setDragRunner([](QDrag*) { return Qt::IgnoreAction; });
        f.page->startDrag(b);
        QCOMPARE(f.page->draggedPresetID(), std::nullopt);
        // The carried text matches b's id, yet with no dragged drink recorded the drop must not
        // move anything.
        PageFixture::dragOnto(rows.first(), b.toString(QUuid::WithoutBraces), true);
        Testing::settle(f.store);
        QCOMPARE(f.storedIds(), (QList<QUuid>{c, a, b}));
    }

    void quickAddPreview() {
        PageFixture f;
        f.addPreset(QStringLiteral("loose"));
        f.makePage();
        QWidget* preview = find(f.page.get(), QStringLiteral("settings.mydrinks.quick_add_preview"));
        // With one drink added without the trailing flag, the preview shows its empty hint.
        QVERIFY(find(preview, QStringLiteral("settings.drinks.quick_add_empty")));
        for (int i = 0; i < 4; ++i)
            f.addPreset(QStringLiteral("pinned %1").arg(i), 250, DrinkKind::water, true);
        QCOMPARE(MyDrinksSection::quickAddRows(f.page->quickAddPresets()).size(), 2);
        const QList<PresetChip*> chips = preview->findChildren<PresetChip*>();
        QCOMPARE(chips.size(), 4);
        QCOMPARE(chips.at(0)->geometry().top(), chips.at(2)->geometry().top());
        QVERIFY(chips.at(3)->geometry().top() > chips.at(0)->geometry().bottom());
        // Chips in the preview are disabled, so they only show and cannot be used from here.
        QVERIFY(!chips.first()->isEnabled());
        QVERIFY(!preview->findChild<QWidget*>(QStringLiteral("settings.drinks.quick_add_empty")));
    }

    void emptyListOffersTheEditor() {
        PageFixture f;
        f.makePage();
        auto* empty = find<EmptyStateView>(f.page.get(), QStringLiteral("settings.drinks.empty_state"));
        QVERIFY(empty->isVisible());
        click(empty->actionButton());
        QVERIFY(f.page->editor());
        // The empty state's button opens the editor in create mode with a fresh draft, just as the
        // add button does.
        QCOMPARE(f.page->viewModel().editorState(), DrinkEditorState::creating(DrinkDraft::newDrink()));
    }

    void caffeineSettings() {
        PageFixture f;
        // A stored limit of 0 is shown as 400 in a 100–1000 stepper, and one increment stores 425.
        f.settings.setCaffeineDailyLimitMg(0);
        f.addPreset(QStringLiteral("Coffee"), 250, DrinkKind::coffee);
        f.makePage();
        auto* limit = find<IntegerStepper>(f.page.get(), QStringLiteral("settings.drinks.caffeine_limit"));
        QCOMPARE(limit->intValue(), 400);
        QCOMPARE(limit->lower(), 100.0);
        QCOMPARE(limit->upper(), 1000.0);
        limit->increment();
        QCOMPARE(f.settings.caffeineDailyLimitMg(), 425);
        DrinkPresetRow* row = f.page->rows().first();
        QVERIFY(row->caffeineBadge()->isVisible());
        // The comma operator clicks edit first, then reads the editor it opened.
        DrinkEditorDialog* editor = (click(row->editButton()), f.page->editor());
        QVERIFY(editor->caffeineField()->isVisible());

        // Turning caffeine off hides the limit, the row badge and the open editor's caffeine field
        // at once.
        click(find(f.page.get(), QStringLiteral("settings.drinks.caffeine_toggle")));
        QCOMPARE(f.settings.caffeineTrackingEnabled(), false);
        QVERIFY(!limit->isVisible());
        QVERIFY(!row->caffeineBadge()->isVisible());
        QVERIFY(!editor->caffeineField()->isVisible());
    }

    // The page as a window of its own, with the editor open, closed by its destruction over a limit typed
    // beyond the range: the focus the closing takes from the field stores nothing, and nothing comes back
    // through the settings into the page's members, already gone by then.
    void destroyedOverACorrectionStoresNothing() {
        PageFixture f;
        f.addPreset(QStringLiteral("Coffee"), 250, DrinkKind::coffee);
        f.makePage();
        click(f.page->rows().first()->editButton());
        QVERIFY(f.page->editor());
        auto* limit = find<IntegerStepper>(f.page.get(), QStringLiteral("settings.drinks.caffeine_limit"));
        limit->field()->setFocus(Qt::TabFocusReason);
        limit->field()->selectAll();
        // 2000 is above the limit's upper end of 1000, and the field keeps focus, so the value is
        // typed but not committed.
        QTest::keyClicks(limit->field(), QStringLiteral("2000"));
        QVERIFY(limit->field()->hasFocus());
        // Destroying the page takes focus from the field; that focus loss must neither commit the
        // typed value nor write back into the page's freed members.
        f.page.reset();
        // The setting still reads 400, not the corrected 1000.
        QCOMPARE(f.settings.caffeineDailyLimitMg(), 400);
    }
};

NERLO_TEST_GUI_MAIN(MyDrinksSectionTest)
#include "tst_mydrinkssection.moc"
