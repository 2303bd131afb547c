/*
 * Checks the user settings pages against two accessibility rules: each visible interactive control
 * must expose a non-blank accessible name and a role, and Tab must reach each visible, enabled,
 * tab-focusable control. Each test shows a page as the active window so that focus and key clicks
 * work, then runs both checks on it. The drinks test then opens the preset editor and its icon
 * picker and repeats the checks on each, adding a focus trap check and a check of the picker's
 * selected cell. Failures list the offending controls by object name and class.
 */
#include "GuiTestMain.h"
#include "SettingsPagesFixture.h"
#include "app/interface/widgets/NerloButton.h"
#include "app/interface/widgets/NerloTextField.h"
#include "app/interface/widgets/PlainButton.h"
#include "app/settings/pages/user/DrinkEditorDialog.h"
#include "app/settings/pages/user/DrinkPresetRow.h"
#include "app/settings/pages/user/EmojiPicker.h"
#include "app/settings/pages/user/MyDrinksSection.h"
#include "app/settings/pages/user/ProfileSection.h"

#include <QAccessible>
#include <QLineEdit>

using namespace Nerlo;

namespace {

// Every element a person acts on under `root` has a name and a role; the names of those that lack one.
QStringList unnamedControls(QWidget* root) {
    QStringList missing;
    for (QAccessibleInterface* element : Testing::accessibleElements(root)) {
        QWidget* widget = qobject_cast<QWidget*>(element->object());
        if (!widget || !widget->isVisible() || !Testing::isInteractive(element))
            continue;
        if (element->text(QAccessible::Name).trimmed().isEmpty() || element->role() == QAccessible::NoRole)
            missing.append(QStringLiteral("%1 (%2)").arg(widget->objectName(), widget->metaObject()->className()));
    }
    return missing;
}

// The focusable controls under `root` that Tab, pressed from `start` once around, never reaches.
QStringList unreachedByTab(QWidget* root, QWidget* start) {
    // Widgets with a focus proxy are left out of the expected stops, because focus set on them
    // goes to the proxy; the proxy is counted on its own if it qualifies.
    QList<QWidget*> expected;
    for (QWidget* widget : root->findChildren<QWidget*>())
        if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
            !widget->focusProxy())
            expected.append(widget);
    start->setFocus(Qt::TabFocusReason);
    QSet<QWidget*> reached;
    // The number of presses is capped at three rounds of the expected controls plus three, e.g. 15
    // presses for 4 controls. The loop therefore ends even if Tab also cycles through controls
    // outside the expected set, and it stops early if no widget has focus.
    for (int i = 0; i < 3 * expected.size() + 3; ++i) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused)
            break;
        reached.insert(focused);
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    QStringList missing;
    for (QWidget* widget : std::as_const(expected))
        if (!reached.contains(widget))
            missing.append(QStringLiteral("%1 (%2)").arg(widget->objectName(), widget->metaObject()->className()));
    return missing;
}

void expectNone(const QStringList& controls) {
    // On failure the message lists every offending control. QVERIFY2 returns only from this
    // helper, so the calling test goes on to its next check.
    QVERIFY2(controls.isEmpty(), qPrintable(controls.join(QStringLiteral(", "))));
}

void showActive(QWidget* page) {
    // A fixed size gives every run the same layout. The page must be the active window, or there
    // is no focus widget and the Tab walk stops at once.
    page->resize(760, 1100);
    page->show();
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page));
}

} // namespace

class UserPagesAccessibilityTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Accessibility is switched on once, before any page is built, so the interfaces the checks
    // query are active.
    void initTestCase() { QAccessible::setActive(true); }

    void profilePage() {
        Testing::SettingsPagesFixture f;
        Testing::storeDefaultProfile(f.store);
        ProfileSection page(f.profiles, f.goals);
        showActive(&page);
        Testing::settle(f.store);
        expectNone(unnamedControls(&page));
        // The Tab walk starts from the weight field.
        expectNone(unreachedByTab(&page, page.findChild<QWidget*>(QStringLiteral("settings.profile.weight"))));
    }

    void myDrinksPageEditorAndPicker() {
        Testing::SettingsPagesFixture f;
        f.addPreset(QStringLiteral("Water"), 250, DrinkKind::water, true);
        f.addPreset(QStringLiteral("Coffee"), 200, DrinkKind::coffee);
        MyDrinksSection page(f.presets, f.profiles, f.settings);
        showActive(&page);
        Testing::settle(f.store);
        expectNone(unnamedControls(&page));
        expectNone(unreachedByTab(&page, page.addButton()));

        // Opens the editor on the last row, the coffee preset added above.
        page.rows().last()->editButton()->click();
        DrinkEditorDialog* editor = page.editor();
        QVERIFY(editor);
        expectNone(unnamedControls(editor));
        expectNone(unreachedByTab(editor, editor->iconButton()));
        // Tab stays inside the card while it is open.
        editor->saveButton()->setFocus(Qt::TabFocusReason);
        // One Tab from the save button must leave focus on a widget that the editor contains.
        QTest::keyClick(editor->saveButton(), Qt::Key_Tab);
        QVERIFY(editor->isAncestorOf(QApplication::focusWidget()));

        editor->iconButton()->click();
        // The picker may appear only after events are processed, so its visibility is polled.
        QTRY_VERIFY(editor->emojiPicker()->isVisible());
        expectNone(unnamedControls(editor->emojiPicker()));
        expectNone(unreachedByTab(editor->emojiPicker(), editor->emojiPicker()->cells().first()));
        // Cell 4 must give its character as its accessible name and report the checked state,
        // which is how assistive tools tell the selected cell apart.
        QAccessibleInterface* selected = QAccessible::queryAccessibleInterface(editor->emojiPicker()->cells().at(4));
        QCOMPARE(selected->text(QAccessible::Name), QString::fromUtf8("\u2615"));
        QVERIFY(selected->state().checked);
    }
};

NERLO_TEST_GUI_MAIN(UserPagesAccessibilityTest)
#include "tst_userpagesaccessibility.moc"
