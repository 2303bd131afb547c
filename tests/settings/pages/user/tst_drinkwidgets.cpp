/*
 * Tests the drink editor dialog, its emoji picker and the rows that list drink presets, using
 * either unsaved presets or the repository of a SettingsPagesFixture. EditorHarness stands in for
 * the page's model: each change the dialog reports is applied to the harness's own draft and
 * handed back through setDraft, so the fields show the same draft the test checks, and commits,
 * cancels and deletes are counted. Rows are built straight from a preset, with edit and delete
 * callbacks that count their calls. Language and formatter locale are shared between tests, so
 * cleanup and the tests that switch them put English back.
 */
#include "GuiTestMain.h"
#include "SettingsPagesFixture.h"
#include "app/interface/formatting/FormatterCache.h"
#include "app/interface/widgets/ConfirmModal.h"
#include "app/interface/widgets/NerloButton.h"
#include "app/interface/widgets/NerloDropdown.h"
#include "app/interface/widgets/NerloTextField.h"
#include "app/interface/widgets/NumericStepper.h"
#include "app/interface/widgets/PlainButton.h"
#include "app/records/store/DrinkChoice.h"
#include "app/settings/pages/user/DrinkEditorDialog.h"
#include "app/settings/pages/user/DrinkPresetRow.h"
#include "app/settings/pages/user/EmojiPicker.h"

#include <QLineEdit>
#include <QMenu>
#include <QStyleOptionMenuItem>

using namespace Nerlo;
using Testing::click;

namespace {

// The icon a draft gets from the coffee kind and from the fifth emoji cell.
const QString coffeeIcon = QString::fromUtf8("\u2615");

// The dialog with an owner that keeps the draft, as the page's model does, and counts the calls.
struct EditorHarness {
    // Places the dialog inside a 640×640 host at 400 wide, with the height it asks for at that
    // width, and waits until the host is active so that key and focus events reach the fields.
    explicit EditorHarness(DrinkDraft start = DrinkDraft::newDrink(), UnitSystem unit = UnitSystem::ml,
                           bool deletable = false)
        : draft(start) {
        host.resize(640, 640);
        // The change callback applies the change to the harness's draft and pushes the result back
        // into the dialog, as the owner would.
        DrinkEditorDialog::Callbacks callbacks{[this](const DrinkEditorDialog::Change& change) {
                                                   change(draft);
                                                   dialog->setDraft(draft);
                                               },
                                               [this] { ++commits; },
                                               [this] { ++cancels; },
                                               {}};
        if (deletable)
            callbacks.onDelete = [this] {
                // Records whether the confirmation had already gone by the time delete ran.
                confirmationGoneBeforeDelete = dialog->confirmation() == nullptr;
                ++deletes;
            };
        // The host is the parent, so it owns and destroys the dialog.
        dialog = new DrinkEditorDialog(draft, true, unit, std::nullopt, true, callbacks, &host);
        dialog->setGeometry(100, 40, 400, dialog->heightForWidth(400));
        host.show();
        host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host));
    }

    void type(QLineEdit* field, const QString& text) {
        field->setFocus(Qt::TabFocusReason);
        // Selecting everything first makes the typed text replace the field's content.
        field->selectAll();
        QTest::keyClicks(field, text);
        // Leaving the field commits what was typed.
        dialog->nameField()->lineEdit()->setFocus(Qt::TabFocusReason);
    }

    QWidget host;
    // Set in the constructor; the host owns the dialog this points to.
    DrinkEditorDialog* dialog = nullptr;
    DrinkDraft draft;
    // Counts of each callback; confirmationGoneBeforeDelete changes only when delete runs.
    int commits = 0;
    int cancels = 0;
    int deletes = 0;
    bool confirmationGoneBeforeDelete = false;
};

// An unsaved preset with a fresh id and the kind's default icon; nothing is written to a store.
DrinkPreset preset(const QString& name, DrinkKind kind, double coefficient, double volumeMl = 250) {
    DrinkPreset result;
    result.id = QUuid::createUuid();
    result.name = name;
    result.volumeMl = volumeMl;
    result.icon = DrinkKinds::defaultIcon(kind);
    result.drinkKind = kind;
    result.hydrationCoefficient = coefficient;
    return result;
}

} // namespace

class DrinkWidgetsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test and sets the language back to English for the next one.
    void cleanup() { Testing::setLanguage(QStringLiteral("en")); }

    void kindAndCaffeineFollowTheDraft() {
        // A custom 300 ml drink with factor 1.2 and no caffeine, so choosing coffee has something
        // to change.
        EditorHarness h(
            DrinkDraft{QStringLiteral("Brew"), 300, DrinkDraft::newDrinkIcon(), DrinkKind::custom, 1.2, std::nullopt});
        const QList<NerloDropdown::Option> kinds = h.dialog->kindField()->options();
        // Nine kinds, water first and custom last.
        QCOMPARE(kinds.size(), 9);
        QCOMPARE(kinds.first().titleKey, QStringLiteral("drink_kind.water"));
        QCOMPARE(kinds.last().titleKey, QStringLiteral("drink_kind.custom"));

        // setSelection shows coffee; emitting selectionChosen stands in for the user picking it.
        h.dialog->kindField()->setSelection(QVariant::fromValue(int(DrinkKind::coffee)));
        Q_EMIT h.dialog->kindField()->selectionChosen(QVariant::fromValue(int(DrinkKind::coffee)));
        QCOMPARE(h.draft.icon, coffeeIcon);
        // Coffee resets the factor to 1.0, shown as 100.
        QCOMPARE(h.draft.hydrationCoefficient, 1.0);
        QCOMPARE(h.dialog->factorField()->displayText(), QStringLiteral("100"));
        QCOMPARE(h.dialog->caffeineField()->displayText(), QStringLiteral("114")); // 300 ml × 38 / 100

        // 120 mg typed for the 300 ml drink is stored per 100 ml: 120 × 100 / 300 = 40.
        h.type(h.dialog->caffeineField()->field(), QStringLiteral("120"));
        QCOMPARE(h.draft.caffeineMgPer100Ml, std::optional<double>(40));
        h.type(h.dialog->volumeField()->field(), QStringLiteral("150"));
        // The caffeine shown follows the volume from the stored 40 per 100 ml: 150 × 40 / 100 =
        // 60.
        QCOMPARE(h.dialog->caffeineField()->displayText(), QStringLiteral("60"));
        h.type(h.dialog->factorField()->field(), QStringLiteral("85"));
        // 85 typed as a percentage is stored as 0.85.
        QCOMPARE(h.draft.hydrationCoefficient, 0.85);

        // The kind already chosen resets the factor and drops the typed caffeine.
        Q_EMIT h.dialog->kindField()->selectionChosen(QVariant::fromValue(int(DrinkKind::coffee)));
        QCOMPARE(h.draft.hydrationCoefficient, 1.0);
        QCOMPARE(h.draft.caffeineMgPer100Ml, std::nullopt);
    }

    void ounceVolume_data() {
        QTest::addColumn<double>("startMl");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("steps");
        QTest::addColumn<double>("storedMl");
        QTest::addColumn<QString>("shown");
        // 250 ml shows as 8.5 oz; retyping that shown text must keep exactly 250, not a value
        // converted back from 8.5.
        QTest::newRow("untouched 250 ml stays") << 250.0 << QString() << 0 << 250.0 << QStringLiteral("8.5");
        // From 100 ml five steps down end on the 50 ml floor, 1.7 oz, and from 1990 ml three steps
        // up end on the 2000 ml ceiling, 67.6 oz.
        QTest::newRow("stepping down ends at 50 ml") << 100.0 << QString() << -5 << 50.0 << QStringLiteral("1.7");
        QTest::newRow("stepping up ends at 2000 ml") << 1990.0 << QString() << 3 << 2000.0 << QStringLiteral("67.6");
        // Typed ounces are stored as ml, divided by fluidOuncesPerMl; a comma is taken as the
        // decimal mark, and 99 oz, past the ceiling, is clamped to 2000 ml.
        QTest::newRow("typed 10") << 250.0 << QStringLiteral("10") << 0 << 10 / fluidOuncesPerMl
                                  << QStringLiteral("10.0");
        QTest::newRow("typed with a comma")
            << 250.0 << QStringLiteral("8,5") << 0 << 8.5 / fluidOuncesPerMl << QStringLiteral("8.5");
        QTest::newRow("typed beyond the end") << 250.0 << QStringLiteral("99") << 0 << 2000.0 << QStringLiteral("67.6");
    }

    void ounceVolume() {
        QFETCH(double, startMl);
        QFETCH(QString, typed);
        QFETCH(int, steps);
        QFETCH(double, storedMl);
        QFETCH(QString, shown);
        DrinkDraft start = DrinkDraft::newDrink();
        start.volumeMl = startMl;
        EditorHarness h(start, UnitSystem::oz);
        NumericStepper* volume = Testing::find<NumericStepper>(h.dialog, QStringLiteral("settings.drinks.volume"));
        QVERIFY(volume);
        if (!typed.isEmpty())
            h.type(volume->field(), typed);
        else
            h.type(volume->field(), volume->displayText()); // typed as shown: no edit
        // A number beyond the range is shown corrected and taken as shown at once; the next commit has
        // nothing more to take.
        if (volume->correction() != NumericStepper::Correction::none)
            QCOMPARE(volume->commitDraft(), NumericStepper::Commit::unchanged);
        // Steps come after the typing; the sign of steps picks increment or decrement and its size
        // the count.
        for (int i = 0; i < std::abs(steps); ++i)
            steps > 0 ? volume->increment() : volume->decrement();
        // The draft holds ml whatever the unit; only the stepper's text is in ounces.
        QCOMPARE(h.draft.volumeMl, storedMl);
        QCOMPARE(volume->displayText(), shown);
    }

    void returnSavesAndEscapeCancels() {
        EditorHarness h;
        // The name reaches the draft while it is typed, without the field being left.
        QTest::keyClicks(h.dialog->nameField()->lineEdit(), QStringLiteral("Tea"));
        QCOMPARE(h.draft.name, QStringLiteral("Tea"));
        // A number still in its field is part of what Return saves.
        h.dialog->volumeField()->field()->setFocus(Qt::TabFocusReason);
        h.dialog->volumeField()->field()->selectAll();
        QTest::keyClicks(h.dialog->volumeField()->field(), QStringLiteral("330"));
        QTest::keyClick(h.dialog->volumeField()->field(), Qt::Key_Return);
        // Return saves once and takes the 330 still in the volume field into the draft.
        QCOMPARE(h.commits, 1);
        QCOMPARE(h.draft.volumeMl, 330.0);

        // With save disabled, Return saves nothing and the button stays off.
        h.dialog->setSaveEnabled(false);
        QTest::keyClick(h.dialog->nameField()->lineEdit(), Qt::Key_Return);
        QCOMPARE(h.commits, 1);
        QVERIFY(!h.dialog->saveButton()->isEnabled());

        // Escape cancels once.
        QTest::keyClick(h.dialog->nameField()->lineEdit(), Qt::Key_Escape);
        QCOMPARE(h.cancels, 1);
    }

    // Return with a volume beyond the range shows it corrected, with why, and takes it into the draft, but
    // saves nothing before it has been seen; the next Return saves it.
    void aCorrectedVolumeWaitsForASecondSave() {
        EditorHarness h;
        QLineEdit* field = h.dialog->volumeField()->field();
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        // 5000 is above the 2000 ml ceiling.
        QTest::keyClicks(field, QStringLiteral("5000"));
        QTest::keyClick(field, Qt::Key_Return);
        // The first Return corrects the value, shows it with its thousands separator and the note,
        // but commits nothing.
        QCOMPARE(h.commits, 0);
        QCOMPARE(h.draft.volumeMl, 2000.0);
        QCOMPARE(field->text(), QStringLiteral("2,000"));
        QVERIFY(Testing::find<QLabel>(h.dialog, QStringLiteral("settings.drinks.volume.note"))->isVisible());
        // The second Return finds nothing left to correct and saves.
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(h.commits, 1);
        QCOMPARE(h.draft.volumeMl, 2000.0);
    }

    // The dialog as a window of its own, closed by its destruction over a volume typed beyond the range: the
    // focus the closing takes from the field commits nothing, into neither the draft nor the owner, both gone
    // by then.
    void destroyedOverACorrectionReportsNothing() {
        int updates = 0;
        // Only updates are counted; commit and cancel do nothing and delete is left empty.
        DrinkEditorDialog::Callbacks callbacks{
            [&updates](const DrinkEditorDialog::Change&) { ++updates; }, [] {}, [] {}, {}};
        // No parent: the dialog is a window of its own, and the unique_ptr alone decides when it
        // goes.
        auto dialog = std::make_unique<DrinkEditorDialog>(DrinkDraft::newDrink(), false, UnitSystem::ml, std::nullopt,
                                                          true, callbacks);
        dialog->show();
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        QLineEdit* field = dialog->volumeField()->field();
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("5000"));
        // The uncorrected 5000 is still in the field, and the field has the focus.
        QVERIFY(field->hasFocus());
        // Destroys the dialog while the field still has the focus; no update may reach the
        // callback.
        dialog.reset();
        QCOMPARE(updates, 0);
    }

    void emojiPickerStaysOpenWhilePicking() {
        EditorHarness h;
        PlainButton* iconButton = Testing::find<PlainButton>(h.dialog, QStringLiteral("settings.drinks.icon_button"));
        // Clicking the icon button opens the popup; QTRY waits for it to become visible.
        click(iconButton);
        EmojiPicker* picker = h.dialog->emojiPicker();
        QTRY_VERIFY(picker->isVisible());
        QCOMPARE(picker->windowType(), Qt::Popup);
        // The popup's top is at or below the button's bottom edge in global coordinates.
        QVERIFY(picker->geometry().top() >= iconButton->mapToGlobal(QPoint(0, iconButton->height())).y());
        QCOMPARE(picker->cells().size(), 10);
        QVERIFY(picker->cells().at(0)->isChecked()); // the new drink's glass of milk

        // Each pick updates the draft at once, and the popup stays open for the next one.
        click(picker->cells().at(4));
        QCOMPARE(h.draft.icon, coffeeIcon);
        click(picker->cells().at(2));
        QCOMPARE(h.draft.icon, EmojiPicker::emoji().at(2));
        QVERIFY(picker->isVisible());
        // Only the cell picked last is checked.
        for (int i = 0; i < picker->cells().size(); ++i)
            QCOMPARE(picker->cells().at(i)->isChecked(), i == 2);

        // Escape closes the popup, not the editor.
        QTest::keyClick(picker->cells().at(2), Qt::Key_Escape);
        QTRY_VERIFY(!picker->isVisible());
        QCOMPARE(h.cancels, 0);

        // An icon that is not among the cells leaves every cell unchecked.
        picker->setIcon(QStringLiteral("drop.fill"));
        for (PlainButton* cell : picker->cells())
            QVERIFY(!cell->isChecked());
    }

    void deleteAsksFirst() {
        EditorHarness plain;
        // Without onDelete the dialog has no delete button at all.
        QVERIFY(!plain.dialog->findChild<QWidget*>(QStringLiteral("settings.drinks.editor_delete")));

        EditorHarness h(DrinkDraft{QStringLiteral("Oat latte"), 250, coffeeIcon, DrinkKind::coffee, 1.0, {}},
                        UnitSystem::ml, true);
        // The delete button only opens a confirmation that names the drink; nothing is deleted
        // yet.
        click(Testing::find(h.dialog, QStringLiteral("settings.drinks.editor_delete")));
        ConfirmModal* confirmation = h.dialog->confirmation();
        QVERIFY(confirmation);
        QVERIFY(confirmation->isVisible());
        QVERIFY(confirmation->findChild<QLabel*>() != nullptr);
        bool namesTheDrink = false;
        for (QLabel* label : confirmation->findChildren<QLabel*>())
            namesTheDrink |= label->text().contains(QStringLiteral("Oat latte"));
        QVERIFY(namesTheDrink);
        click(confirmation->cancelButton());
        // Cancel removes the confirmation, QTRY allowing it to go later than the click, and leaves
        // the editor open.
        QTRY_COMPARE(h.dialog->confirmation(), nullptr);
        QCOMPARE(h.deletes, 0);
        QVERIFY(h.dialog->isVisible());

        click(h.dialog->deleteButton());
        QVERIFY(h.dialog->confirmation());
        // Confirming deletes once, and the confirmation is already gone when onDelete runs.
        click(h.dialog->confirmation()->confirmButton());
        QCOMPARE(h.deletes, 1);
        QVERIFY(h.confirmationGoneBeforeDelete);
    }

    void caffeineRowAndErrorLine() {
        EditorHarness h;
        QVERIFY(h.dialog->caffeineField()->isVisibleTo(h.dialog));
        // Hiding the caffeine row leaves the draft untouched, still a new drink.
        h.dialog->setShowsCaffeine(false);
        QVERIFY(!h.dialog->caffeineField()->isVisibleTo(h.dialog));
        QCOMPARE(h.draft, DrinkDraft::newDrink());

        QWidget* error = Testing::find(h.dialog, QStringLiteral("settings.drinks.editor_error"));
        QVERIFY(!error->isVisibleTo(h.dialog));
        // German is set before the error is shown, and the error's accessible name comes out in
        // German.
        Testing::setLanguage(QStringLiteral("de"));
        h.dialog->setValidationError(DrinkValidationError::maxReached);
        QVERIFY(error->isVisibleTo(h.dialog));
        QCOMPARE(error->accessibleName(),
                 QStringLiteral("Du kannst bis zu 8 Getränke anlegen. Lösche eines, um ein neues hinzuzufügen."));
        // Clearing the error hides the line again.
        h.dialog->setValidationError(std::nullopt);
        QVERIFY(!error->isVisibleTo(h.dialog));
    }

    void rowBadges_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("coefficient");
        QTest::addColumn<bool>("tracking");
        QTest::addColumn<QString>("factor");
        QTest::addColumn<QString>("caffeine");
        const int water = int(DrinkKind::water);
        const int coffee = int(DrinkKind::coffee);
        const QString en = QStringLiteral("en");
        // At 100 % the factor badge is hidden, which reads as an empty string; 0.875 rounds up to
        // 88 %.
        QTest::newRow("water at 100 %") << en << water << 1.0 << true << QString() << QString();
        QTest::newRow("95 %") << en << water << 0.95 << true << QStringLiteral("95%") << QString();
        QTest::newRow("120 %") << en << water << 1.2 << true << QStringLiteral("120%") << QString();
        QTest::newRow("87.5 % rounds up") << en << water << 0.875 << true << QStringLiteral("88%") << QString();
        // The percentage in the language's own form, as every percentage is written.
        QTest::newRow("de: 95 %") << "de" << water << 0.95 << true << QStringLiteral("95\u00A0%") << QString();
        QTest::newRow("tr: 95 %") << "tr" << water << 0.95 << true << QStringLiteral("%95") << QString();
        // Coffee's 95 mg for 250 ml is 38 mg per 100 ml × 2.5; the badge shows only while caffeine
        // is tracked.
        QTest::newRow("coffee") << en << coffee << 1.0 << true << QString() << QStringLiteral("95 mg");
        QTest::newRow("coffee untracked") << en << coffee << 1.0 << false << QString() << QString();
    }

    void rowBadges() {
        QFETCH(QString, language);
        QFETCH(int, kind);
        QFETCH(double, coefficient);
        QFETCH(bool, tracking);
        QFETCH(QString, factor);
        QFETCH(QString, caffeine);
        Testing::SettingsPagesFixture f;
        // The shared formatter takes the row's language, and is set back to English before any
        // compare, so a failing check does not leave it switched.
        FormatterCache::shared().reloadLocale(language);
        // A row for an unsaved 250 ml preset; tracking decides whether the caffeine badge may
        // show.
        DrinkPresetRow row(preset(QStringLiteral("Mine"), DrinkKind(kind), coefficient), UnitSystem::ml, f.presets,
                           false, tracking, {}, {});
        // A hidden badge reads as an empty string, matching an empty column.
        const QString shownFactor = row.factorBadge()->isVisibleTo(&row) ? row.factorBadge()->text() : QString();
        FormatterCache::shared().reloadLocale(QStringLiteral("en"));
        QCOMPARE(shownFactor, factor);
        QCOMPARE(row.caffeineBadge()->isVisibleTo(&row) ? row.caffeineBadge()->text() : QString(), caffeine);
    }

    void rowNamesAndMenu() {
        Testing::SettingsPagesFixture f;
        // Seeds the default presets into the fixture's store and settles it before they are read
        // back.
        Testing::await(f.presets.seedDefaultsIfNeeded());
        Testing::settle(f.store);
        const QList<DrinkPreset> seeded = f.stored();
        const auto glass = std::find_if(seeded.begin(), seeded.end(),
                                        [](const DrinkPreset& p) { return p.name == QStringLiteral("Glass"); });
        QVERIFY(glass != seeded.end());
        QVERIFY(glass->isDefault);

        // German from here on, so the default's name must come out translated.
        Testing::setLanguage(QStringLiteral("de"));
        int edits = 0;
        int deletes = 0;
        DrinkPresetRow defaultRow(
            *glass, UnitSystem::oz, f.presets, false, true, [&] { ++edits; }, [&] { ++deletes; });
        // A default preset shows its localized name, not the stored one.
        QCOMPARE(defaultRow.nameLabel()->text(), localizedDrinkName(QStringLiteral("Glass")));
        QVERIFY(defaultRow.nameLabel()->text() != QStringLiteral("Glass"));
        QVERIFY(defaultRow.defaultBadge()->isVisibleTo(&defaultRow));
        // The detail is the volume and the kind joined by a middle dot, U+00B7.
        QCOMPARE(defaultRow.detailLabel()->text(), format(UnitSystem::oz, glass->volumeMl) +
                                                       QStringLiteral(" \u00B7 ") +
                                                       localizedString(DrinkKinds::localizationKey(glass->drinkKind)));
        // A default preset's menu holds a single action, and that action edits.
        std::unique_ptr<QMenu> defaultMenu(defaultRow.makeContextMenu(nullptr));
        QCOMPARE(defaultMenu->actions().size(), 1);
        defaultMenu->actions().first()->trigger();
        QCOMPARE(edits, 1);

        DrinkPresetRow ownRow(
            preset(QStringLiteral("Glass of mine"), DrinkKind::water, 1.0), UnitSystem::oz, f.presets, false, true,
            [&] { ++edits; }, [&] { ++deletes; });
        // An own preset keeps its name as typed and has no default badge.
        QCOMPARE(ownRow.nameLabel()->text(), QStringLiteral("Glass of mine"));
        QVERIFY(!ownRow.defaultBadge()->isVisibleTo(&ownRow));
        // 250 ml shows as 8.5 oz, and the kind is translated.
        QCOMPARE(ownRow.detailLabel()->text(), QStringLiteral("8.5 oz \u00B7 Wasser"));
        std::unique_ptr<QMenu> menu(ownRow.makeContextMenu(nullptr));
        // Its menu has a second action, which deletes.
        QCOMPARE(menu->actions().size(), 2);
        QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("Löschen"));
        menu->actions().at(1)->trigger();
        QCOMPARE(deletes, 1);
    }

    void openEditorStopsTheRow() {
        Testing::SettingsPagesFixture f;
        int edits = 0;
        QWidget host;
        // Owned by host; 480 wide leaves room for the short name.
        auto* row = new DrinkPresetRow(
            preset(QStringLiteral("Mine"), DrinkKind::water, 1.0), UnitSystem::ml, f.presets, false, true,
            [&] { ++edits; }, {}, &host);
        row->setGeometry(0, 0, 480, 56);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // With room to spare the name is not cut.
        QVERIFY(row->nameLabel()->width() >= row->nameLabel()->sizeHint().width());
        // A click on the row and one on its edit button each edit: two in all.
        click(row);
        click(row->editButton());
        QCOMPARE(edits, 2);

        // With the editor open, a click on the row edits nothing and the edit button is disabled.
        row->setEditorOpen(true);
        click(row);
        QVERIFY(!row->editButton()->isEnabled());
        // A highlight already on stays until the pointer leaves; a new one is refused.
        QEvent leave(QEvent::Leave);
        // Leave first so no earlier highlight remains, then Enter, which is refused while the
        // editor is open.
        QApplication::sendEvent(row, &leave);
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), row->mapToGlobal(QPointF(10, 10)));
        QApplication::sendEvent(row, &enter);
        QVERIFY(!row->isHovering());
        QCOMPARE(edits, 2);

        row->setEditorOpen(false);
        // Once the editor closes, the same Enter highlights the row.
        QApplication::sendEvent(row, &enter);
        QVERIFY(row->isHovering());
    }
};

NERLO_TEST_GUI_MAIN(DrinkWidgetsTest)
#include "tst_drinkwidgets.moc"
