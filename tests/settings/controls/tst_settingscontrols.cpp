/*
 * Tests the settings controls as a user would drive them. Each slot builds a control, usually
 * inside a shown and active Window, then sends mouse clicks and key presses and checks signals,
 * checked state, accessibility roles and names, and geometry. The switch and tile tests count
 * QAbstractButton::clicked to tell user actions from programmatic sets, and the segmented test
 * counts selectionChosen. Several tests pin exact pixel constants (segment padding 28 and 4,
 * heights 30 and 34, page inset 24, row padding 12), so changing those in the controls means
 * updating these numbers too.
 */
#include "DrawnText.h"
#include "GuiTestMain.h"
#include "app/interface/widgets/NerloTextField.h"
#include "app/settings/controls/SettingsCard.h"
#include "app/settings/controls/SettingsChoiceTile.h"
#include "app/settings/controls/SettingsGroup.h"
#include "app/settings/controls/SettingsLabel.h"
#include "app/settings/controls/SettingsRow.h"
#include "app/settings/controls/SettingsSectionHeader.h"
#include "app/settings/controls/SettingsSectionScaffold.h"
#include "app/settings/controls/SettingsSegmented.h"
#include "app/settings/controls/SettingsSwitch.h"

#include <QAccessible>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>

using namespace Nerlo;

namespace {

// A shown, active top-level holding the widget under test and a spare focus target.
struct Window {
    // Declared before elsewhere so elsewhere is destroyed first and detaches itself from root;
    // widgets passed to add() are heap-allocated, reparented to root by the layout, and deleted
    // with it.
    QWidget root;
    QLineEdit elsewhere;
    // Initialised after root because members are built in declaration order; the layout is owned
    // by root.
    QVBoxLayout* layout = new QVBoxLayout(&root);

    // elsewhere sits first in the layout and gives the key tests a focus target that is not the
    // control under test.
    Window() { layout->addWidget(&elsewhere); }
    template <typename W> W* add(W* widget) {
        layout->addWidget(widget);
        return widget;
    }
    // The height comes from the size hint, so the window is only as tall as its content; at width
    // 300 rows must wrap. Returns whether the window became active, which key and focus events
    // need.
    bool show(int width = 480) {
        root.resize(width, root.sizeHint().height());
        root.show();
        root.activateWindow();
        return QTest::qWaitForWindowActive(&root);
    }
};

// Callers dereference the result without a null check, so every widget passed here must have an
// accessible interface.
QAccessibleInterface* accessible(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

// Values light, dark and auto sit at indices 0, 1 and 2, which the segmented tests below rely on.
QList<SettingsSegmented::Segment> threeSegments() {
    return {{QStringLiteral("light"), QStringLiteral("settings.general.theme.light")},
            {QStringLiteral("dark"), QStringLiteral("settings.general.theme.dark")},
            {QStringLiteral("auto"), QStringLiteral("settings.general.theme.system")}};
}

} // namespace

class TestSettingsControls : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A click on the track checks the switch and emits clicked(true); the knob then animates to
    // 1.0.
    void switchFlipsOnClickAndOnSpaceOnlyWithFocus() {
        Window window;
        auto* toggle = new SettingsSwitch;
        window.add(new SettingsRow(QStringLiteral("Launch at login"), std::nullopt, toggle));
        QVERIFY(window.show());
        QSignalSpy clicked(toggle, &QAbstractButton::clicked);

        // Aimed at the centre of the track rect, because a click outside the capsule is ignored
        // (see the next test).
        QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->trackRect().center().toPoint());
        QVERIFY(toggle->isChecked());
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.last().first().toBool(), true);
        // QTRY polls because the knob moves by animation and reaches 1.0 only after time passes.
        QTRY_COMPARE(toggle->knobPosition(), 1.0);

        // Space elsewhere leaves the switch alone; with focus it flips it.
        window.elsewhere.setFocus();
        QTest::keyClick(&window.elsewhere, Qt::Key_Space);
        QVERIFY(toggle->isChecked());
        toggle->setFocus(Qt::TabFocusReason);
        QTest::keyClick(toggle, Qt::Key_Space);
        QVERIFY(!toggle->isChecked());
        QCOMPARE(clicked.count(), 2);

        // A model's blocked set moves the knob and is no click.
        {
            // Blocking signals makes setChecked act like a model pushing stored state: the knob
            // still moves, but clicked stays at 2.
            const QSignalBlocker blocker(toggle);
            toggle->setChecked(true);
        }
        QTRY_COMPARE(toggle->knobPosition(), 1.0);
        QCOMPARE(clicked.count(), 2);

        // A disabled switch takes no clicks, so it stays checked and the count stays at 2.
        toggle->setEnabled(false);
        QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->trackRect().center().toPoint());
        QVERIFY(toggle->isChecked());
        QCOMPARE(clicked.count(), 2);
    }

    // The switch has no accessible name of its own; the checked name equals the row's title text.
    void switchIsACheckBoxNamedAfterItsRow() {
        Window window;
        auto* toggle = new SettingsSwitch;
        window.add(new SettingsRow(QStringLiteral("Launch at login"), std::nullopt, toggle));
        QVERIFY(window.show());
        QAccessibleInterface* element = accessible(toggle);
        QCOMPARE(element->role(), QAccessible::CheckBox);
        QCOMPARE(element->text(QAccessible::Name), QStringLiteral("Launch at login"));
        QVERIFY(!element->state().checked);
        toggle->setChecked(true);
        QVERIFY(element->state().checked);
        QVERIFY(element->state().focusable);
        // Outside the capsule is not the switch.
        QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(1, 1));
        QVERIFY(toggle->isChecked());
    }

    // One row starts on a stored value at index 1; the other starts on a value no segment has,
    // shown as index -1.
    void segmentedWritesEveryPickAndShowsNoMatchAsNothing_data() {
        QTest::addColumn<QVariant>("initial");
        QTest::addColumn<int>("shownIndex");
        QTest::newRow("matching") << QVariant(QStringLiteral("dark")) << 1;
        QTest::newRow("no match") << QVariant(QStringLiteral("sepia")) << -1;
    }
    void segmentedWritesEveryPickAndShowsNoMatchAsNothing() {
        QFETCH(QVariant, initial);
        QFETCH(int, shownIndex);
        Window window;
        auto* control = window.add(new SettingsSegmented(threeSegments()));
        control->setAccessibleName(QStringLiteral("Theme"));
        QSignalSpy chosen(control, &SettingsSegmented::selectionChosen);
        // Set before showing; the zero count below shows that a programmatic selection emits no
        // selectionChosen.
        control->setSelection(initial);
        QVERIFY(window.show());
        QCOMPARE(chosen.count(), 0);
        QCOMPARE(control->selectedIndex(), shownIndex);
        for (int i = 0; i < 3; ++i) {
            QAccessibleInterface* segment = accessible(control->segmentButton(i));
            QCOMPARE(segment->role(), QAccessible::RadioButton);
            // Only the shown index is checked; with -1, no segment is checked.
            QCOMPARE(segment->state().checked, i == shownIndex);
            QVERIFY(!segment->text(QAccessible::Name).isEmpty());
        }

        // Picking the chosen segment again writes it again; picking another moves the selection.
        QTest::mouseClick(control->segmentButton(1), Qt::LeftButton);
        QTest::mouseClick(control->segmentButton(1), Qt::LeftButton);
        QTest::mouseClick(control->segmentButton(2), Qt::LeftButton);
        // Three emissions: clicking the already selected "dark" still emits, so every pick is
        // written.
        QCOMPARE(chosen.count(), 3);
        QCOMPARE(chosen.at(0).first(), QVariant(QStringLiteral("dark")));
        QCOMPARE(chosen.at(1).first(), QVariant(QStringLiteral("dark")));
        QCOMPARE(chosen.at(2).first(), QVariant(QStringLiteral("auto")));
        QCOMPARE(control->selectedIndex(), 2);
        QVERIFY(!control->segmentButton(1)->isChecked());

        // From the keyboard: Space on a focused segment chooses it.
        control->segmentButton(0)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(control->segmentButton(0), Qt::Key_Space);
        QCOMPARE(chosen.last().first(), QVariant(QStringLiteral("light")));
        // Tab enters the group once; the arrows reach the other segments.
        QTest::keyClick(control->segmentButton(0), Qt::Key_Right);
        // Right arrow moves focus from segment 0 to segment 1 without choosing it; the Space that
        // follows does the choosing.
        QCOMPARE(QApplication::focusWidget(), control->segmentButton(1));
        QTest::keyClick(control->segmentButton(1), Qt::Key_Space);
        QCOMPARE(chosen.last().first(), QVariant(QStringLiteral("dark")));
    }

    // Never shown, only adjustSize'd. Each segment hint is its text advance in the emphasis font
    // plus 28, by 30 high; the control is their sum plus 4, by 34. Example: advances 40, 38 and 50
    // give segments 68, 66 and 78, and a control of 216 by 34.
    void segmentedIsSizedFromItsTexts() {
        SettingsSegmented control(threeSegments());
        control.adjustSize();
        int segments = 0;
        for (int i = 0; i < 3; ++i) {
            const QFontMetrics metrics(NerloFont::settingsControlEmphasis.font());
            QCOMPARE(control.segmentButton(i)->sizeHint(),
                     QSize(metrics.horizontalAdvance(control.segmentButton(i)->text()) + 28, 30));
            segments += control.segmentButton(i)->sizeHint().width();
        }
        QCOMPARE(control.sizeHint(), QSize(segments + 4, 34));
    }

    // Checked right after construction, without showing: the row marks its control and the
    // NerloTextField nested inside it, but not itself.
    void rowMarksItsControlAsASettingsField() {
        auto* inner = new NerloTextField;
        auto* control = new QWidget;
        auto* layout = new QVBoxLayout(control);
        layout->addWidget(inner);
        SettingsRow row(QStringLiteral("Name"), std::nullopt, control);
        QVERIFY(inner->isSettingsField());
        QVERIFY(control->property(SettingsRow::settingsFieldProperty).toBool());
        QVERIFY(inner->property(SettingsRow::settingsFieldProperty).toBool());
        QVERIFY(!row.property(SettingsRow::settingsFieldProperty).toBool());
    }

    // Shown 300 wide so the long title and caption must wrap while the switch keeps its hinted
    // size.
    void rowWrapsItsTextsAndKeepsItsControlWhole() {
        Window window;
        auto* shortRow = window.add(new SettingsRow(QStringLiteral("Short"), std::nullopt, new SettingsSwitch));
        const QString longText =
            QStringLiteral("A title long enough that it has to wrap onto several lines in a narrow window row");
        auto* longRow = window.add(new SettingsRow(longText, longText, new SettingsSwitch));
        QVERIFY(window.show(300));

        // No caption: the taller of title and control, plus 12 above and below.
        const int tallest = std::max(shortRow->title()->sizeHint().height(), shortRow->control()->sizeHint().height());
        QCOMPARE(shortRow->height(), tallest + 24);
        // The control is neither stretched nor squeezed by the wrapping texts.
        QCOMPARE(longRow->control()->size(), longRow->control()->sizeHint());
        // Taller than two font lines means the title wrapped onto three or more lines.
        QVERIFY(longRow->title()->height() > 2 * QFontMetrics(longRow->title()->font()).height());
        QVERIFY(longRow->caption()->geometry().top() > longRow->title()->geometry().bottom());
        QVERIFY(longRow->title()->geometry().right() < longRow->control()->geometry().left());
        QVERIFY(longRow->height() > longRow->caption()->geometry().bottom());
    }

    // The scaffold is its own top-level at 600 by 500; its last argument, 16, is the gap checked
    // below between the header and the first group.
    void scaffoldStartsTopLeftAndScrollsWhenTall() {
        SettingsSectionScaffold scaffold(QStringLiteral("settings.permissions.title"), std::nullopt, std::nullopt, 16);
        auto* group = new SettingsGroup(QStringLiteral("Group"));
        auto* card = new SettingsCard;
        card->addRow(new SettingsRow(QStringLiteral("One"), std::nullopt, new SettingsSwitch));
        card->addRow(new SettingsRow(QStringLiteral("Two"), std::nullopt, new SettingsSwitch));
        group->addContent(card);
        scaffold.addContent(group);
        scaffold.resize(600, 500);
        scaffold.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scaffold));

        // A header without an identifier still carries one, the empty text.
        QCOMPARE(scaffold.header()->title()->objectName(), QString());
        // The header sits 24 pixels in from the page's top-left corner.
        QCOMPARE(scaffold.header()->mapTo(scaffold.page(), QPoint(0, 0)), QPoint(24, 24));
        // The +1 is needed because QRect::bottom is top + height - 1.
        QCOMPARE(group->geometry().top(), scaffold.header()->geometry().bottom() + 1 + 16);
        // A group without footnote ends with its content, 8 below its title.
        QCOMPARE(card->geometry().top(), group->title()->geometry().bottom() + 1 + 8);
        // The card's last pixel row is the group's last row, so nothing follows the content.
        QCOMPARE(card->geometry().bottom(), group->height() - 1);
        // Two rows, one divider between them.
        QCOMPARE(card->findChildren<SettingsDivider*>().size(), 1);
        // True when any scroll bar among the scaffold's descendants is visible.
        const auto barShown = [&] {
            for (const QScrollBar* bar : scaffold.findChildren<QScrollBar*>())
                if (bar->isVisible())
                    return true;
            return false;
        };
        QVERIFY(!barShown());
        const int width = scaffold.page()->width();
        // With no bar, the page fills the full scaffold width of 600.
        QCOMPARE(width, 600);

        // Taller than the view, it scrolls: the bar lies over the page's padding, and the page keeps its width.
        for (int i = 0; i < 12; ++i)
            scaffold.addContent(new SettingsGroup(QStringLiteral("More")));
        // QTRY because layout and scroll-bar visibility update through posted events.
        QTRY_VERIFY(barShown());
        // Width unchanged means the bar overlays the page rather than narrowing it.
        QCOMPARE(scaffold.page()->width(), width);
        QCOMPARE(scaffold.header()->mapTo(scaffold.page(), QPoint(0, 0)), QPoint(24, 24));
    }

    // The third argument becomes the title's objectName; a caption exists only when one is passed,
    // and it word-wraps.
    void headerNamesItsTitleAndShowsACaptionOnlyWhenGiven() {
        SettingsSectionHeader plain(QStringLiteral("settings.sidebar.about"), std::nullopt,
                                    QStringLiteral("settings.about.root"));
        QCOMPARE(plain.title()->objectName(), QStringLiteral("settings.about.root"));
        QVERIFY(plain.caption() == nullptr);
        SettingsSectionHeader captioned(QStringLiteral("settings.permissions.title"),
                                        QStringLiteral("settings.permissions.caption"), std::nullopt);
        QVERIFY(captioned.caption() != nullptr);
        QVERIFY(captioned.caption()->wordWrap());
    }

    // The dots of an "Ü" stand over the title face's ascent: the title's own height must hold them.
    void headerTitleHoldsTheAccentsOverItsCapitals() {
        // The stretch below the header keeps the header at its own height, so any clipping of the
        // accents comes from the title itself.
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* header = new SettingsSectionHeader(QStringLiteral("settings.sidebar.about"), std::nullopt,
                                                 QStringLiteral("settings.about.root"));
        header->title()->setText(QStringLiteral("Über Nerlo"));
        layout->addWidget(header);
        layout->addStretch(1);
        window.resize(400, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // drawWindow renders the window and textFaults returns descriptions of text faults found
        // under the label "header"; an empty list passes, otherwise the list is printed.
        const QStringList faults =
            Nerlo::Testing::textFaults(&window, Nerlo::Testing::drawWindow(&window), QStringLiteral("header"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The tile emits clicked on a mouse click and on Space, but it reports selection only after
    // setSelected.
    void tileRunsItsActionAndReportsSelection() {
        Window window;
        auto* tile = window.add(new SettingsChoiceTile);
        tile->contentLayout()->addWidget(
            new SettingsLabel(QStringLiteral("Smart"), NerloFont::body, ColorToken::TextPrimary));
        QVERIFY(window.show());
        QSignalSpy clicked(tile, &QAbstractButton::clicked);
        QTest::mouseClick(tile, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        // The owner decides what is selected.
        QVERIFY(!tile->isSelected());
        QAccessibleInterface* element = accessible(tile);
        QCOMPARE(element->role(), QAccessible::RadioButton);
        // The accessible name equals the text of the SettingsLabel placed in the tile's content
        // layout.
        QCOMPARE(element->text(QAccessible::Name), QStringLiteral("Smart"));
        QVERIFY(!element->state().checked);
        tile->setSelected(true);
        QVERIFY(element->state().checked);
        tile->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tile, Qt::Key_Space);
        QCOMPARE(clicked.count(), 2);
    }
};

NERLO_TEST_GUI_MAIN(TestSettingsControls)
#include "tst_settingscontrols.moc"
