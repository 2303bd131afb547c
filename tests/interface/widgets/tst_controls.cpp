/*
 * Qt Test suite for the interface kit's controls. Most slots build their controls in the local
 * `Window`: a shown top-level whose first item is a spare line edit, used as a place to move focus
 * to. Tests drive the controls with synthesized key and mouse events or accessibility actions,
 * then check stored values, emitted signals, accessible text, drawn text runs and painted pixels.
 * Slots ending in `_data` feed rows to the slot with the same name without that suffix. Fake
 * clocks and timers make delays run exactly, and a motion preference switches reduced motion on or
 * off. Pixel checks compare against theme colours using `near` and `blend`, so the theme is
 * installed once before any test.
 */
#include "DrawnText.h"
#include "FakeTime.h"
#include "GuiTestMain.h"
#include "MotionTesting.h"
#include "PixelTesting.h"
#include "app/interface/widgets/AnimatedValue.h"
#include "app/interface/widgets/ButtonRowLayout.h"
#include "app/interface/widgets/ConfirmModal.h"
#include "app/interface/widgets/EmptyStateView.h"
#include "app/interface/widgets/EscClosableWindow.h"
#include "app/interface/widgets/IconButton.h"
#include "app/interface/widgets/IconView.h"
#include "app/interface/widgets/InAppToast.h"
#include "app/interface/widgets/ModalBackdrop.h"
#include "app/interface/widgets/Motion.h"
#include "app/interface/widgets/NerloButton.h"
#include "app/interface/widgets/NerloDropdown.h"
#include "app/interface/widgets/NerloStyle.h"
#include "app/interface/widgets/NerloTextField.h"
#include "app/interface/widgets/NumericStepper.h"
#include "app/interface/widgets/Painting.h"
#include "app/interface/widgets/PlainButton.h"
#include "app/interface/widgets/RadioGroup.h"
#include "app/interface/widgets/StepButton.h"
#include "app/interface/widgets/StepperNote.h"
#include "app/interface/widgets/Theme.h"
#include "app/interface/widgets/TimePickerControl.h"
#include "app/interface/widgets/UnitToggle.h"
#include "app/interface/widgets/VolumeStepper.h"
#include "app/interface/widgets/WidgetTransition.h"
#include "app/records/core/UnitSystem.h"
#include "platform/core/LocalizedBundle.h"
#include "tests/interface/AccessibleWalk.h"

#include <QCloseEvent>
#include <QGraphicsEffect>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTextLayout>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <cmath>

using namespace Nerlo;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// A shown top-level holding the widgets under test, with a spare focus target to leave a field for.
struct Window {
    // The spare line edit is added first, so it comes first in the layout and in the Tab order.
    // Tests focus it to make a field commit as if the user left it.
    QWidget root;
    QLineEdit elsewhere;
    // This initializer runs after `root` is built, because members initialize in declaration
    // order. It must stay declared after `root`. Widgets added through the layout become children
    // of `root` and are deleted with it.
    QVBoxLayout* layout = new QVBoxLayout(&root);

    Window() { layout->addWidget(&elsewhere); }
    // The widget is returned with its own type, so a test can write `auto* x = window.add(new X)`
    // and keep the typed pointer.
    template <typename W> W* add(W* widget) {
        layout->addWidget(widget);
        return widget;
    }
    void show() {
        // The window is 480 px wide, and its height comes from the layout. Waiting until it is
        // active ensures later key events and focus changes reach the widgets.
        root.resize(480, root.sizeHint().height());
        root.show();
        root.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&root));
    }
};

// Types like a keyboard would, one character a key event, accents and combining marks included.
void typeInto(QLineEdit* field, const QString& text) {
    // All existing text is selected first, so the first typed character replaces it. Empty text is
    // typed as Delete, which leaves the field empty.
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Composites `over` onto `under` using only over's alpha, and returns an opaque colour. For
// example, black at alpha 0.08 over white gives 0.92 in each channel, about 235.
QColor blend(const QColor& under, const QColor& over) {
    const double a = over.alphaF();
    return QColor::fromRgbF(under.redF() * (1 - a) + over.redF() * a, under.greenF() * (1 - a) + over.greenF() * a,
                            under.blueF() * (1 - a) + over.blueF() * a);
}

// Compares red, green and blue only; alpha is ignored. The default tolerance of 3 per channel
// absorbs rounding from antialiasing and blending.
bool near(const QColor& a, const QColor& b, int tolerance = 3) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// A plain card with or without a drop shadow of its own, as transitions find them.
class Panel : public QWidget {
public:
    // The size is fixed so both runs of a transition test lay out the same way. The shadow's blur
    // of 16 and offset of (0, 6) are the values the transition test expects to find again
    // afterwards.
    explicit Panel(bool shadow) {
        setFixedSize(200, 60);
        if (shadow) {
            auto* effect = new QGraphicsDropShadowEffect;
            effect->setColor(QColor(0, 0, 0, 31));
            effect->setBlurRadius(16);
            effect->setOffset(0, 6);
            setGraphicsEffect(effect);
        }
    }

protected:
    // The panel is filled with the accent colour so its position and visibility show up in the
    // captured look.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::color(ColorToken::Accent)); }
};

StepButton* stepButton(QWidget* stepper, int which) {
    // Relies on the order of the stepper's StepButton children, as the trailing comment says. Any
    // other index is outside the list.
    return stepper->findChildren<StepButton*>().at(which); // 0 minus, 1 plus
}

class RefusingWindow : public EscClosableWindow {
public:
    // The flag is public so the test can allow the close after the window is shown.
    bool refuse = true;

protected:
    // Ignoring the close event keeps the window open. The test expects Escape to go through this
    // handler rather than hiding the window directly.
    void closeEvent(QCloseEvent* event) override {
        if (refuse)
            event->ignore();
        else
            event->accept();
    }
};

} // namespace

class ControlsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The theme is installed once for the whole suite. Pixel checks later read colours from it.
    void initTestCase() { Theme::shared().install(); }

    // Return in the field stores a number typed inside the range. A number outside it is corrected: the end of
    // the range is stored and shown at once, and a note says why. Text that is no number stores nothing: the
    // field shows the value again, with its note. Either note stays while its number stands.
    void stepperCommitsTypedText_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The enum is stored as an int and compared with `int(correction())` in the test.
        QTest::addColumn<int>("correction"); // NumericStepper::Correction
        QTest::addColumn<double>("expectedMl");
        using C = NumericStepper::Correction;
        QTest::newRow("inside the range") << "500"
                                          << "500" << int(C::none) << 500.0;
        QTest::newRow("off the step") << "333"
                                      << "333" << int(C::none) << 333.0;
        QTest::newRow("comma") << "412,5"
                               << "412" << int(C::none) << 412.5; // printf's half to even: "412"
        QTest::newRow("grouped thousands") << "1,000"
                                           << "1,000" << int(C::none) << 1000.0; // an English window
        // From the test's expectations, this stepper's range is 25 to 2000. An English window
        // shows the clamped value with a group separator, as "2,000".
        QTest::newRow("above the range") << "3000"
                                         << "2,000" << int(C::lowered) << 2000.0;
        QTest::newRow("below the range") << "10"
                                         << "25" << int(C::raised) << 25.0;
        // Infinity is readable and counts as too large, so it is lowered to the top of the range
        // just like 3000.
        QTest::newRow("infinity") << "inf"
                                  << "2,000" << int(C::lowered) << 2000.0;
        QTest::newRow("minus infinity") << "-inf"
                                        << "25" << int(C::raised) << 25.0;
        // Text that cannot be read keeps the previous 250 and shows it again. The test expects no
        // edit signal for these rows.
        QTest::newRow("not a number") << "abc"
                                      << "250" << int(C::unreadable) << 250.0;
        QTest::newRow("nan") << "nan"
                             << "250" << int(C::unreadable) << 250.0;
        // Empty text, typed as Delete, is also unreadable and leaves 250 in place.
        QTest::newRow("empty") << ""
                               << "250" << int(C::unreadable) << 250.0;
    }

    // Types the row's text, presses Return, and checks four things: the field text, the correction
    // kind, whether the note is visible, and the stored amount.
    void stepperCommitsTypedText() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, correction);
        QFETCH(double, expectedMl);
        Window window;
        auto* volume = window.add(new VolumeStepper);
        // The note is tied to this stepper and placed in the same window, so its visibility
        // follows the stepper's correction state.
        auto* note = window.add(new StepperNote(volume->stepper()));
        volume->setAmountMl(250);
        window.show();
        // The lookup uses the English accessible name, and the element found must be the stepper
        // itself, not its line edit.
        QWidget* found = Testing::findAccessible(&window.root, QAccessible::SpinBox, "Amount in millilitres");
        QCOMPARE(found, volume->stepper());
        // The spy counts stored edits. A value inside the range or a corrected value is stored
        // once; an unreadable entry is never stored.
        QSignalSpy edited(volume, &VolumeStepper::amountMlEdited);
        QLineEdit* field = volume->stepper()->field();
        typeInto(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(field->text(), shown);
        QCOMPARE(int(volume->stepper()->correction()), correction);
        // The note is visible exactly when the commit produced a correction.
        QCOMPARE(note->isVisible(), correction != int(NumericStepper::Correction::none));
        if (correction == int(NumericStepper::Correction::none)) {
            QCOMPARE(volume->amountMl(), expectedMl);
            QCOMPARE(edited.size(), 1);
            return;
        }
        // The number shown is the value; the note names it, and assistive technology reads it with the field.
        const bool unreadable = correction == int(NumericStepper::Correction::unreadable);
        QCOMPARE(volume->amountMl(), expectedMl);
        QCOMPARE(edited.size(), unreadable ? 0 : 1);
        // The note text must contain the value shown followed by " ml", for example "2,000 ml" for
        // the "above the range" row.
        QVERIFY2(note->text().contains(shown + QLatin1String(" ml")), qPrintable(note->text()));
        QCOMPARE(note->accessibleName(), note->text());
        // The stepper's accessible description equals the note, so the explanation is read
        // together with the field.
        QCOMPARE(QAccessible::queryAccessibleInterface(volume->stepper())->text(QAccessible::Description),
                 note->text());
        // Return again, or leaving the field, changes nothing.
        QTest::keyClick(field, Qt::Key_Return);
        window.elsewhere.setFocus(Qt::TabFocusReason);
        QCOMPARE(volume->amountMl(), expectedMl);
        QCOMPARE(edited.size(), unreadable ? 0 : 1);
        QCOMPARE(field->text(), shown);
        QVERIFY(note->isVisible());
        // Even for the infinity and NaN rows, the stored amount stays finite.
        QVERIFY(std::isfinite(volume->amountMl()));
    }

    // Typing again after a correction drops its note, and so do a step and a new value from outside; leaving
    // the field corrects as Return does.
    void stepperCorrectionGoesWithTyping() {
        Window window;
        auto* volume = window.add(new VolumeStepper);
        auto* note = window.add(new StepperNote(volume->stepper()));
        volume->setAmountMl(250);
        window.show();
        QLineEdit* field = volume->stepper()->field();
        // 3000 is above the range, so Return stores 2000 and shows the note.
        typeInto(field, QStringLiteral("3000"));
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(note->isVisible());
        // Any edit to the text drops the correction, and with it the note.
        QTest::keyClick(field, Qt::Key_Backspace);
        QVERIFY(!note->isVisible());
        QCOMPARE(volume->stepper()->correction(), NumericStepper::Correction::none);
        typeInto(field, QStringLiteral("5000"));
        // Moving focus away commits the same way Return does: 5000 is stored as 2000 and the note
        // comes back.
        window.elsewhere.setFocus(Qt::TabFocusReason);
        QCOMPARE(volume->amountMl(), 2000.0);
        QCOMPARE(field->text(), QStringLiteral("2,000"));
        QVERIFY(note->isVisible());
        // A step from 2000 gives 2000 - 25 = 1975 and clears the note.
        QTest::mouseClick(stepButton(volume->stepper(), 0), Qt::LeftButton);
        QCOMPARE(volume->amountMl(), 1975.0);
        QVERIFY(!note->isVisible());

        // "1" is below the range, so the note returns. A new amount set from outside then clears
        // it and shows "500".
        typeInto(field, QStringLiteral("1"));
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(note->isVisible());
        volume->setAmountMl(500);
        QVERIFY(!note->isVisible());
        QCOMPARE(field->text(), QStringLiteral("500"));
    }

    // The numbers each interface language's users type, through a stepper in a window of that language.
    void stepperReadsTheLanguagesNumbers_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("typed");
        // An invalid variant means the text is refused: the correction is unreadable and the
        // amount stays 250.
        QTest::addColumn<QVariant>("storedMl"); // invalid: refused, the amount stays
        QTest::newRow("en 1,000") << "en"
                                  << "1,000" << QVariant(1000.0);
        // In an English window, "1,5" is read with the comma as a decimal mark. That gives 1.5 ml,
        // which is then raised to the lower bound, 25.
        QTest::newRow("en 1,5") << "en"
                                << "1,5" << QVariant(25.0); // 1.5 ml, raised into the range
        // Mixing separators against the window's language is refused rather than guessed.
        QTest::newRow("en 1.000,5") << "en"
                                    << "1.000,5" << QVariant();
        QTest::newRow("de 1.000") << "de"
                                  << "1.000" << QVariant(1000.0);
        QTest::newRow("de 1.250,5") << "de"
                                    << "1.250,5" << QVariant(1250.5);
        QTest::newRow("de 330") << "de"
                                << "330" << QVariant(330.0);
        QTest::newRow("de 1,000.5") << "de"
                                    << "1,000.5" << QVariant();
        QTest::newRow("fr 1 000") << "fr"
                                  << "1 000" << QVariant(1000.0);
        QTest::newRow("fr 1.500") << "fr"
                                  << "1.500" << QVariant(1500.0);
        QTest::newRow("fr 1 000.5") << "fr"
                                    << "1 000.5" << QVariant();
        QTest::newRow("es 1.500") << "es"
                                  << "1.500" << QVariant(1500.0);
        QTest::newRow("es 1,500.5") << "es"
                                    << "1,500.5" << QVariant();
        QTest::newRow("tr 1.750") << "tr"
                                  << "1.750" << QVariant(1750.0);
        QTest::newRow("tr 1.750,25") << "tr"
                                     << "1.750,25" << QVariant(1750.25);
        QTest::newRow("ja 1,000") << "ja"
                                  << "1,000" << QVariant(1000.0);
        // Full-width digits count as digits, so three of them read as 500.
        QTest::newRow("ja full-width 500") << "ja" << u"\uFF15\uFF10\uFF10"_s << QVariant(500.0);
        QTest::newRow("ja 1.000,5") << "ja"
                                    << "1.000,5" << QVariant();
    }
    void stepperReadsTheLanguagesNumbers() {
        QFETCH(QString, language);
        QFETCH(QString, typed);
        QFETCH(QVariant, storedMl);
        Window window;
        // The locale is set on the root, and the stepper inherits it as a child.
        window.root.setLocale(QLocale(language));
        auto* volume = window.add(new VolumeStepper);
        volume->setAmountMl(250);
        window.show();
        QLineEdit* field = volume->stepper()->field();
        typeInto(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
        // After a refusal, a second Return must not store anything either, so 250 remains.
        if (!storedMl.isValid()) {
            QCOMPARE(volume->stepper()->correction(), NumericStepper::Correction::unreadable);
            QTest::keyClick(field, Qt::Key_Return);
            QCOMPARE(volume->amountMl(), 250.0);
            return;
        }
        QCOMPARE(volume->amountMl(), storedMl.toDouble());
    }

    void stepperInOunces() {
        Window window;
        auto* volume = window.add(new VolumeStepper);
        volume->setAmountMl(250);
        // The unit system is switched after the amount is set, so the field shows the same amount
        // converted to ounces.
        volume->setUnitSystem(UnitSystem::oz);
        window.show();
        auto* stepper = qobject_cast<NumericStepper*>(
            Testing::findAccessible(&window.root, QAccessible::SpinBox, "Amount in fluid ounces"));
        QVERIFY(stepper);
        // 250 ml is about 8.4535 fl oz, which shows with one decimal as "8.5".
        QCOMPARE(stepper->field()->text(), QStringLiteral("8.5"));
        // Plus steps the exact ounces and keeps them: 8.4535 + 1, stored as about 279.6 ml.
        QTest::mouseClick(stepButton(stepper, 1), Qt::LeftButton);
        // The comparison uses a 1e-9 tolerance because the stored millilitres are computed from
        // ounces by division.
        QVERIFY(std::abs(volume->amountMl() - 9.4535 / fluidOuncesPerMl) < 1e-9);
        QCOMPARE(stepper->field()->text(), QStringLiteral("9.5"));

        typeInto(stepper->field(), QStringLiteral("1,5"));
        QTest::keyClick(stepper->field(), Qt::Key_Return);
        // "1,5" in ounces is stored as 1.5 / fluidOuncesPerMl millilitres and shown back as "1.5"
        // in the English window.
        QVERIFY(std::abs(volume->amountMl() - 1.5 / fluidOuncesPerMl) < 1e-9); // about 44.4 ml
        QCOMPARE(stepper->field()->text(), QStringLiteral("1.5"));

        // The window's locale decides the separator shown.
        window.root.setLocale(QLocale(QLocale::German));
        // Changing the locale reformats the shown value with no new value set.
        QCOMPARE(stepper->field()->text(), QStringLiteral("1,5"));
    }

    void stepperLimitsAndButtons() {
        Window window;
        auto* volume = window.add(new VolumeStepper);
        // 2000 is the top of the range, so plus is disabled. Step buttons take no focus, so clicks
        // leave focus where it was.
        volume->setAmountMl(2000);
        window.show();
        NumericStepper* stepper = volume->stepper();
        QVERIFY(!stepButton(stepper, 1)->isEnabled());
        QCOMPARE(stepButton(stepper, 1)->focusPolicy(), Qt::NoFocus);
        QTest::mouseClick(stepButton(stepper, 0), Qt::LeftButton);
        // Minus steps down from the top: 2000 - 25 = 1975.
        QCOMPARE(volume->amountMl(), 1975.0);

        // Below the range from outside: minus is off, plus adds the step to it.
        volume->setAmountMl(10);
        QVERIFY(!stepButton(stepper, 0)->isEnabled());
        QTest::mouseClick(stepButton(stepper, 1), Qt::LeftButton);
        QCOMPARE(volume->amountMl(), 35.0);

        // Assistive technology's increase and decrease are the buttons.
        QAccessibleInterface* element = QAccessible::queryAccessibleInterface(stepper);
        // The accessibility increase action acts like plus: 35 + 25 = 60. The accessible value
        // text then reads "60".
        element->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
        QCOMPARE(volume->amountMl(), 60.0);
        QCOMPARE(element->text(QAccessible::Value), QStringLiteral("60"));
    }

    // Text typed is never overwritten before it is committed: ± (which take no focus) step from it, a change
    // from outside goes underneath it, and focus leaving commits it.
    void stepperDraftAndFocus() {
        Window window;
        auto* volume = window.add(new VolumeStepper);
        volume->setAmountMl(250);
        window.show();
        QLineEdit* field = volume->stepper()->field();
        // The typed draft "999" is not committed before the click. Plus steps from the draft, 999
        // + 25 = 1024, and shows "1,024".
        typeInto(field, QStringLiteral("999"));
        QTest::mouseClick(stepButton(volume->stepper(), 1), Qt::LeftButton);
        QCOMPARE(volume->amountMl(), 1024.0);
        QCOMPARE(field->text(), QStringLiteral("1,024"));
        QVERIFY(field->hasFocus()); // the click took no focus

        // A draft that needs a correction takes no step: the correction shows, and is the value.
        typeInto(field, QStringLiteral("5"));
        QTest::mouseClick(stepButton(volume->stepper(), 0), Qt::LeftButton);
        QCOMPARE(volume->amountMl(), 25.0);
        QCOMPARE(field->text(), QStringLiteral("25"));
        QCOMPARE(volume->stepper()->correction(), NumericStepper::Correction::raised);

        // The outside value 300 goes underneath the draft "400", which stays visible. Leaving the
        // field then commits the draft, so 400 wins.
        typeInto(field, QStringLiteral("400"));
        volume->setAmountMl(300);
        QCOMPARE(field->text(), QStringLiteral("400"));
        window.elsewhere.setFocus(Qt::TabFocusReason);
        QCOMPARE(volume->amountMl(), 400.0);

        // A value chosen with another control replaces what was typed.
        typeInto(field, QStringLiteral("700"));
        // Unlike setAmountMl, replaceAmountMl discards the draft and shows the new value straight
        // away.
        volume->replaceAmountMl(500);
        QCOMPARE(field->text(), QStringLiteral("500"));
        QVERIFY(!volume->stepper()->hasDraft());

        // Up and Down step from the keyboard.
        field->setFocus(Qt::TabFocusReason);
        // Arrow keys step by 25: Up gives 500 + 25 = 525, and Down twice gives 525 - 50 = 475.
        QTest::keyClick(field, Qt::Key_Up);
        QCOMPARE(volume->amountMl(), 525.0);
        QTest::keyClick(field, Qt::Key_Down);
        QTest::keyClick(field, Qt::Key_Down);
        QCOMPARE(volume->amountMl(), 475.0);
    }

    // A correction shown after a long number typed starts at its first digit: the field does not keep the
    // long text's scroll.
    void stepperShowsACorrectionFromItsStart_data() {
        QTest::addColumn<bool>("compact");
        // In the form rows, the static commitDrafts on the root commits the draft. The test
        // expects it to return false when the draft needed a correction.
        QTest::addColumn<bool>("byForm"); // the form's submit commits it, rather than Return
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The typed number is far above 250, so it is lowered to 250. The one-decimal formatter
        // shows this as "250.0".
        QTest::newRow("settings field") << true << false << "25000000000000000"
                                        << "250.0";
        QTest::newRow("settings field, form") << true << true << "25000000000000000"
                                              << "250.0";
    }
    void stepperShowsACorrectionFromItsStart() {
        QFETCH(bool, compact);
        QFETCH(bool, byForm);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Window window;
        auto* stepper = window.add(new NumericStepper);
        stepper->setSettingsField(compact);
        stepper->setFillsWidth(!compact);
        // The formatter turns each value into the display text, here with one decimal.
        stepper->setFormatter([](double value) { return formatDecimal(1, value); });
        stepper->setRange(30, 250);
        stepper->setValue(70);
        window.show();
        QLineEdit* field = stepper->field();
        typeInto(field, typed);
        if (byForm)
            QVERIFY(!NumericStepper::commitDrafts(&window.root));
        else
            QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(field->text(), shown);
        // The drawn text is checked twice: once with focus still in the field, and once after
        // focus moves away.
        for (bool focused : {true, false}) {
            if (!focused)
                window.elsewhere.setFocus(Qt::TabFocusReason);
            // drawWindow records each text run it paints, with the run's full box and the part
            // actually seen. The run painted by the field is the one under test.
            const Testing::DrawnWindow drawn = Testing::drawWindow(&window.root);
            const auto text = std::find_if(drawn.texts.cbegin(), drawn.texts.cend(),
                                           [field](const Testing::DrawnText& run) { return run.widget == field; });
            QVERIFY(text != drawn.texts.cend());
            QCOMPARE(text->text, shown);
            // The visible part must start within half a pixel of the box's start, so the number is
            // not scrolled off to the left.
            QVERIFY2(text->visible.left() <= text->box.left() + 0.5,
                     qPrintable(QStringLiteral("\"%1\" is cut at its start (%2 of %3 px seen)")
                                    .arg(text->text)
                                    .arg(text->visible.width())
                                    .arg(text->box.width())));
        }
    }

    // Every stepper's field holds the widest number of its range whole, with room before its unit: in a
    // settings row, on the first run's form and filling a card's width; with a point or a comma.
    void stepperFieldHoldsItsWidestNumber_data() {
        QTest::addColumn<int>("look"); // 0 settings row, 1 form, 2 filling the width
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("digits");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<QString>("suffixKey");
        const QString kg = QStringLiteral("onboarding.profile.weight_unit_kg");
        const QString lb = QStringLiteral("onboarding.profile.weight_unit_lb");
        const QString ml = QStringLiteral("unit.suffix.ml");
        const QString oz = QStringLiteral("unit.suffix.floz");
        QTest::newRow("settings, kg") << 0 << "en" << 1 << 30.0 << 250.0 << kg;
        QTest::newRow("settings, kg, German") << 0 << "de" << 1 << 30.0 << 250.0 << kg;
        QTest::newRow("settings, lb") << 0 << "en" << 0 << 67.0 << 550.0 << lb;
        QTest::newRow("settings, goal in ml") << 0 << "en" << 0 << 1000.0 << 6000.0 << ml;
        // The French row with one decimal uses a comma as the decimal mark, so the widest number
        // here is "202,9".
        QTest::newRow("settings, goal in oz") << 0 << "fr" << 1 << 33.8 << 202.9 << oz;
        QTest::newRow("settings, caffeine") << 0 << "en" << 0 << 100.0 << 1000.0 << QStringLiteral("unit.suffix.mg");
        QTest::newRow("first run, kg") << 1 << "en" << 1 << 30.0 << 250.0 << kg;
        QTest::newRow("first run, age") << 1 << "ja" << 0 << 13.0 << 100.0
                                        << QStringLiteral("onboarding.profile.age_suffix");
        QTest::newRow("card, ml") << 2 << "en" << 0 << 25.0 << 2000.0 << ml;
        QTest::newRow("card, oz") << 2 << "tr" << 1 << 1.0 << 68.0 << oz;
    }
    void stepperFieldHoldsItsWidestNumber() {
        QFETCH(int, look);
        QFETCH(QString, language);
        QFETCH(int, digits);
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(QString, suffixKey);
        Window window;
        window.root.setLocale(QLocale(language));
        auto* stepper = window.add(new NumericStepper);
        stepper->setSettingsField(look == 0);
        stepper->setFillsWidth(look == 2);
        // `digits` is captured by value, so the formatter keeps it after the data row's variable
        // goes away.
        stepper->setFormatter([digits](double value) { return formatDecimal(digits, value); });
        stepper->setSuffixKey(suffixKey);
        stepper->setRange(lower, upper);
        // Starting at the lower bound means typing the upper bound first changes the value.
        stepper->setValue(lower);
        window.show();
        QLineEdit* field = stepper->field();
        // The widest number of the range, and the narrowest, each typed as the language writes it, show whole.
        QLocale written(language);
        // Omitting group separators makes the typed text plain: in English, 6000 is typed as
        // "6000", and in German, 250 with one digit as "250,0".
        written.setNumberOptions(QLocale::OmitGroupSeparator);
        for (const double typed : {upper, lower}) {
            typeInto(field, written.toString(typed, 'f', digits));
            QTest::keyClick(field, Qt::Key_Return);
            // Exact equality holds because both boundaries are typed in full and stored as they
            // are.
            QCOMPARE(stepper->value(), typed);
            for (bool focused : {true, false}) {
                if (focused)
                    field->setFocus(Qt::TabFocusReason);
                else
                    window.elsewhere.setFocus(Qt::TabFocusReason);
                const Testing::DrawnWindow drawn = Testing::drawWindow(&window.root);
                const auto number =
                    std::find_if(drawn.texts.cbegin(), drawn.texts.cend(),
                                 [field](const Testing::DrawnText& run) { return run.widget == field; });
                // The unit run is found by its localized text, excluding any run painted by the
                // field itself.
                const QString unit = localizedString(suffixKey);
                const auto suffix = std::find_if(drawn.texts.cbegin(), drawn.texts.cend(), [&](const auto& run) {
                    return run.widget != field && run.text == unit;
                });
                QVERIFY(number != drawn.texts.cend() && suffix != drawn.texts.cend());
                // The field's drawn run must equal the stepper's display text, so what is measured
                // is what the stepper shows.
                QCOMPARE(number->text, stepper->displayText());
                // Both edges of the number must be visible within half a pixel, so neither the
                // first nor the last digit is cut off.
                QVERIFY2(number->visible.left() <= number->box.left() + 0.5 &&
                             number->visible.right() >= number->box.right() - 0.5,
                         qPrintable(QStringLiteral("\"%1\" is cut (%2 of %3 px seen)")
                                        .arg(number->text)
                                        .arg(number->visible.width())
                                        .arg(number->box.width())));
                // At least 3 px must separate the end of the number from the start of the unit.
                QVERIFY2(suffix->box.left() - number->box.right() >= 3,
                         qPrintable(QStringLiteral("\"%1\" is %2 px from \"%3\"")
                                        .arg(number->text)
                                        .arg(suffix->box.left() - number->box.right())
                                        .arg(unit)));
            }
        }
    }

    // Zero typed with a minus sign, in a field whose range starts at 0 (a drink's caffeine), is zero: stored
    // and shown without the sign.
    void stepperShowsNegativeZeroAsZero_data() {
        QTest::addColumn<bool>("whole");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole number") << true << "-0"
                                      << "0";
        QTest::newRow("decimal") << false << "-0"
                                 << "0.0";
        QTest::newRow("decimal with a fraction") << false << "-0.0"
                                                 << "0.0";
    }
    void stepperShowsNegativeZeroAsZero() {
        QFETCH(bool, whole);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Window window;
        // Rows with `whole` true use an integer stepper; the others use a decimal stepper with a
        // one-decimal formatter.
        NumericStepper* stepper = whole ? new IntegerStepper : new NumericStepper;
        window.add(stepper);
        if (!whole)
            stepper->setFormatter([](double value) { return formatDecimal(1, value); });
        stepper->setRange(0, 1000);
        stepper->setValue(12);
        window.show();
        QSignalSpy edited(stepper, &NumericStepper::valueEdited);
        typeInto(stepper->field(), typed);
        QTest::keyClick(stepper->field(), Qt::Key_Return);
        QCOMPARE(stepper->field()->text(), shown);
        QCOMPARE(stepper->correction(), NumericStepper::Correction::none);
        QCOMPARE(edited.size(), 1);
        // signbit tells −0 from +0, which compare equal. Both the emitted value and the stored
        // value must be +0.
        QVERIFY(!std::signbit(edited.first().first().toDouble()));
        QVERIFY(!std::signbit(stepper->value()));
    }

    void integerStepperReadsWholeNumbersOnly() {
        // The helper's default locale is used here. A leading minus is accepted, but decimals,
        // exponents, infinity, a lone sign and leading blanks are refused.
        QCOMPARE(NumericStepper::parseInteger(u"42"), std::optional<double>(42));
        QCOMPARE(NumericStepper::parseInteger(u"-7"), std::optional<double>(-7));
        QVERIFY(!NumericStepper::parseInteger(u"4.5"));
        QVERIFY(!NumericStepper::parseInteger(u"1e3"));
        QVERIFY(!NumericStepper::parseInteger(u"inf"));
        QVERIFY(!NumericStepper::parseInteger(u"-"));
        QVERIFY(!NumericStepper::parseInteger(u" 4"));
        // With a German locale, "1.000" is read as a grouped 1000. "4,5" has a decimal comma and
        // is not a whole number, so it is refused.
        QCOMPARE(NumericStepper::parseInteger(u"1.000", QLocale(QLocale::German)), std::optional<double>(1000));
        QVERIFY(!NumericStepper::parseInteger(u"4,5", QLocale(QLocale::German)));
    }

    void timePickerClamp_data() {
        QTest::addColumn<QTime>("picked");
        QTest::addColumn<QTime>("expected");
        // Times before 06:00 are raised to 06:00. Times after the last allowed hour are lowered to
        // 22:59, the last minute of hour 22.
        QTest::newRow("before the first hour") << QTime(5, 40) << QTime(6, 0);
        QTest::newRow("05:59") << QTime(5, 59) << QTime(6, 0);
        QTest::newRow("inside") << QTime(22, 30) << QTime(22, 30);
        QTest::newRow("after the last hour") << QTime(23, 15) << QTime(22, 59);
    }

    void timePickerClamp() {
        QFETCH(QTime, picked);
        QFETCH(QTime, expected);
        Window window;
        auto* picker = window.add(new TimePickerControl);
        picker->setAllowedHourRange(std::pair{6, 22});
        // The starting time has 45 seconds, while the expected times have none. The date must
        // survive the time change.
        picker->setDateTime(QDateTime(QDate(2027, 5, 10), QTime(12, 0, 45)));
        window.show();
        QSignalSpy edited(picker, &TimePickerControl::dateTimeEdited);
        // setTime on the editor counts as a user change, so exactly one dateTimeEdited is
        // expected, carrying the clamped time.
        picker->editor()->setTime(picked); // what the editor does for the user's change
        QCOMPARE(edited.count(), 1);
        QCOMPARE(picker->dateTime(), QDateTime(QDate(2027, 5, 10), expected));
        // The editor itself must show the clamped time, not the time that was picked.
        QCOMPARE(picker->editor()->time(), expected);
    }

    void timePickerKeyboardAndOutsideSets() {
        Window window;
        auto* picker = window.add(new TimePickerControl);
        picker->setAllowedHourRange(std::pair{6, 22});
        // Outside the range from the start: shown as it is, and setting it reports nothing back.
        QSignalSpy edited(picker, &TimePickerControl::dateTimeEdited);
        // Setting the time from outside emits nothing and shows 04:00:30 unclamped, seconds
        // included.
        picker->setDateTime(QDateTime(QDate(2027, 5, 10), QTime(4, 0, 30)));
        window.show();
        QCOMPARE(edited.count(), 0);
        QCOMPARE(picker->editor()->time(), QTime(4, 0, 30));
        QVERIFY(Testing::findAccessible(&window.root, QAccessible::SpinBox, "Time"));

        // Up on the hour section, from the keyboard: 04:00 → 05:00, clamped to 06:00, seconds zeroed.
        picker->editor()->setFocus(Qt::TabFocusReason);
        picker->editor()->setCurrentSection(QDateTimeEdit::HourSection);
        // Up on the hour section gives 04:00 → 05:00. That is still outside the range, so it is
        // clamped to 06:00, and the seconds are dropped.
        QTest::keyClick(picker->editor(), Qt::Key_Up);
        QCOMPARE(edited.count(), 1);
        QCOMPARE(picker->dateTime(), QDateTime(QDate(2027, 5, 10), QTime(6, 0)));
        // Right moves on to the minutes.
        for (int i = 0; i < 5 && picker->editor()->currentSection() != QDateTimeEdit::MinuteSection; ++i)
            QTest::keyClick(picker->editor(), Qt::Key_Right);
        QCOMPARE(picker->editor()->currentSection(), QDateTimeEdit::MinuteSection);
        // Up on the minute section steps 06:00 to 06:01, inside the range, so no clamp applies.
        QTest::keyClick(picker->editor(), Qt::Key_Up);
        QCOMPARE(picker->dateTime(), QDateTime(QDate(2027, 5, 10), QTime(6, 1)));
    }

    // Typing an allowed two-digit hour writes it once, not clamped half-way ("2" of "21" is outside 6...22).
    void timePickerTypedHour() {
        Window window;
        auto* picker = window.add(new TimePickerControl);
        picker->setAllowedHourRange(std::pair{6, 22});
        picker->setDateTime(QDateTime(QDate(2027, 5, 10), QTime(12, 30)));
        window.show();
        QSignalSpy edited(picker, &TimePickerControl::dateTimeEdited);
        picker->editor()->setFocus(Qt::TabFocusReason);
        picker->editor()->setSelectedSection(QDateTimeEdit::HourSection);
        // After "2" alone the hour would be outside the range. The test expects one edit, with the
        // final 21:30, and no clamped value in between.
        QTest::keyClicks(picker->editor(), QStringLiteral("21"));
        QTest::keyClick(picker->editor(), Qt::Key_Return);
        QCOMPARE(picker->dateTime(), QDateTime(QDate(2027, 5, 10), QTime(21, 30)));
        QCOMPARE(edited.count(), 1);
    }

    // Europe/Berlin: 2027-03-28 skips 02:00–03:00, 2027-10-31 repeats it.
    void wallClockInstantOnDaylightSavingDays_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QDateTime>("expectedUtc");
        QTest::newRow("ordinary") << QDate(2027, 3, 27) << QTime(2, 30)
                                  << QDateTime(QDate(2027, 3, 27), QTime(1, 30), Qt::UTC);
        QTest::newRow("skipped: next existing minute")
            << QDate(2027, 3, 28) << QTime(2, 30) << QDateTime(QDate(2027, 3, 28), QTime(1, 0), Qt::UTC);
        QTest::newRow("before the gap") << QDate(2027, 3, 28) << QTime(1, 59)
                                        << QDateTime(QDate(2027, 3, 28), QTime(0, 59), Qt::UTC);
        QTest::newRow("repeated: first occurrence")
            << QDate(2027, 10, 31) << QTime(2, 30) << QDateTime(QDate(2027, 10, 31), QTime(0, 30), Qt::UTC);
        QTest::newRow("after the repeat")
            << QDate(2027, 10, 31) << QTime(3, 0) << QDateTime(QDate(2027, 10, 31), QTime(2, 0), Qt::UTC);
    }

    void wallClockInstantOnDaylightSavingDays() {
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        QFETCH(QDateTime, expectedUtc);
        // The zone is looked up by its IANA id, so the test needs the system's time-zone data.
        // Berlin is UTC+1 in winter and UTC+2 in summer. On the spring day, a local 02:30 does not
        // exist, so the next existing minute is used: 03:00 at UTC+2, which is 01:00 UTC. On the
        // autumn day, 02:30 occurs twice, and the first occurrence, at UTC+2, gives 00:30 UTC.
        const QTimeZone berlin("Europe/Berlin");
        QCOMPARE(TimePickerControl::wallClockInstant(date, time, berlin).toUTC(), expectedUtc);
    }

    void timePickerClampIntoTheSpringGap() {
        Window window;
        auto* picker = window.add(new TimePickerControl);
        // Allowing hour 2 lets a clamp land inside the skipped hour. The 01:15 pick is raised to
        // 02:00, which is stored as the next existing instant, 01:00 UTC. The editor shows that
        // instant as 03:00.
        picker->setAllowedHourRange(std::pair{2, 22});
        picker->setDateTime(QDateTime(QDate(2027, 3, 28), QTime(12, 0)));
        window.show();
        picker->editor()->setTime(QTime(1, 15)); // 02:00 does not exist that day
        QCOMPARE(picker->dateTime().toUTC(), QDateTime(QDate(2027, 3, 28), QTime(1, 0), Qt::UTC));
        QCOMPARE(picker->editor()->time(), QTime(3, 0));
    }

    void dropdown() {
        Window window;
        auto* dropdown = window.add(new NerloDropdown);
        dropdown->setAccessibleName(QStringLiteral("Drink"));
        // Each option has an id, a label key, an optional icon and an optional literal text.
        dropdown->setOptions({{1, QStringLiteral("drink_kind.water"), u"\U0001F4A7"_s, std::nullopt},
                              {2, QStringLiteral("drink_kind.tea"), std::nullopt, std::nullopt},
                              {3, QStringLiteral("drink_kind.coffee"), std::nullopt, QStringLiteral("Flat white")}});
        dropdown->setSelection(1);
        window.show();
        QCOMPARE(Testing::findAccessible(&window.root, QAccessible::ComboBox, "Drink"), dropdown);
        // The selected text is the icon, two spaces, then the localized label.
        QCOMPARE(dropdown->selectedText(), u"\U0001F4A7  Water"_s);
        QCOMPARE(NerloDropdown::optionText(dropdown->options()[1]), QStringLiteral("Tea"));
        // When an option has a literal text, that text is shown instead of its key's translation.
        QCOMPARE(NerloDropdown::optionText(dropdown->options()[2]), QStringLiteral("Flat white"));

        QSignalSpy chosen(dropdown, &NerloDropdown::selectionChosen);
        dropdown->setFocus(Qt::TabFocusReason);
        // Space opens the menu. menu() returns it only while it is open.
        QTest::keyClick(dropdown, Qt::Key_Space);
        QVERIFY(dropdown->menu());
        QList<QAction*> actions = dropdown->menu()->actions();
        QCOMPARE(actions.size(), 3);
        QCOMPARE(actions[0]->text(), u"\U0001F4A7  Water"_s);
        // The checkmark follows the current selection.
        QVERIFY(actions[0]->isChecked());
        QVERIFY(!actions[1]->isChecked() && !actions[2]->isChecked());
        // Picking the chosen entry again writes it again.
        actions[0]->trigger();
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0), QVariant(1));
        dropdown->menu()->close();
        // The test polls until the menu pointer is null, since it only becomes null some time
        // after the close.
        QTRY_VERIFY(!dropdown->menu());

        // A selection that matches nothing shows no text and checks nothing; Return opens the menu too.
        dropdown->setSelection(99);
        QCOMPARE(dropdown->selectedText(), QString());
        QTest::keyClick(dropdown, Qt::Key_Return);
        QVERIFY(dropdown->menu());
        for (QAction* action : dropdown->menu()->actions())
            QVERIFY(!action->isChecked());
        // Triggering the second action selects id 2, even though nothing was checked before.
        dropdown->menu()->actions()[1]->trigger();
        QCOMPARE(dropdown->selection(), QVariant(2));
        dropdown->menu()->close();
    }

    void unitToggle() {
        Window window;
        auto* toggle = window.add(UnitToggle::forUnitSystem());
        toggle->setSelection(QVariant::fromValue(UnitSystem::ml));
        window.show();
        QCOMPARE(Testing::findAccessible(&window.root, QAccessible::ComboBox, "Units"), toggle);
        QAccessibleInterface* element = QAccessible::queryAccessibleInterface(toggle);
        // The accessible value is the selected option's label, not its id.
        QCOMPARE(element->text(QAccessible::Value), QStringLiteral("Metric (ml)"));

        QSignalSpy chosen(toggle, &UnitToggle::selectionChosen);
        // Clicking the centre of the second segment's rect selects ounces. A second click on the
        // same segment emits again.
        QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->optionRect(1).center());
        QCOMPARE(toggle->selection(), QVariant::fromValue(UnitSystem::oz));
        QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->optionRect(1).center());
        QCOMPARE(chosen.count(), 2); // a re-click writes again
        QCOMPARE(element->text(QAccessible::Value), QStringLiteral("Imperial (oz)"));

        toggle->setFocus(Qt::TabFocusReason);
        // Left arrow moves the selection one segment back, to millilitres.
        QTest::keyClick(toggle, Qt::Key_Left);
        QCOMPARE(toggle->selection(), QVariant::fromValue(UnitSystem::ml));

        // A value that matches no segment sets the index to -1 and empties the accessible value.
        toggle->setSelection(QVariant(QStringLiteral("gallons")));
        QCOMPARE(toggle->selectedIndex(), -1);
        QCOMPARE(element->text(QAccessible::Value), QString());
    }

    void radioGroup_data() {
        QTest::addColumn<RadioGroupVariant>("variant");
        QTest::addColumn<RadioGroupAxis>("axis");
        QTest::newRow("standard column") << RadioGroupVariant::standard << RadioGroupAxis::vertical;
        QTest::newRow("standard row") << RadioGroupVariant::standard << RadioGroupAxis::horizontal;
        QTest::newRow("cards") << RadioGroupVariant::card << RadioGroupAxis::vertical;
    }

    void radioGroup() {
        QFETCH(RadioGroupVariant, variant);
        QFETCH(RadioGroupAxis, axis);
        Window window;
        // String ids are used here, so selection() returns a string variant.
        auto* group = window.add(new RadioGroup(
            {{QStringLiteral("a"), QStringLiteral("drink_kind.water"), QStringLiteral("drink_kind.tea"), true},
             {QStringLiteral("b"), QStringLiteral("drink_kind.milk"), std::nullopt, false},
             {QStringLiteral("c"), QStringLiteral("drink_kind.juice"), std::nullopt, false}},
            variant, axis));
        // A selection matching no id leaves every button unchecked.
        group->setSelection(QStringLiteral("none of them"));
        window.show();
        for (RadioOptionButton* button : group->buttons())
            QVERIFY(!button->isChecked());

        auto* milk = Testing::findAccessible(&window.root, QAccessible::RadioButton, "Milk");
        QVERIFY(milk);
        QSignalSpy chosen(group, &RadioGroup::selectionChosen);
        // Clicking the same option twice emits twice, and the checked state follows the selection.
        QTest::mouseClick(milk, Qt::LeftButton);
        QTest::mouseClick(milk, Qt::LeftButton);
        QCOMPARE(chosen.count(), 2);
        QCOMPARE(group->selection(), QVariant(QStringLiteral("b")));
        QVERIFY(QAccessible::queryAccessibleInterface(milk)->state().checked);
        QVERIFY(!QAccessible::queryAccessibleInterface(group->buttons()[0])->state().checked);

        // Arrows move the choice and the focus; Space picks the focused one.
        milk->setFocus(Qt::TabFocusReason);
        // The arrow key follows the group's axis: Down for a column, Right for a row. It moves
        // both the selection and the focus to the next option.
        QTest::keyClick(milk, axis == RadioGroupAxis::vertical ? Qt::Key_Down : Qt::Key_Right);
        QCOMPARE(group->selection(), QVariant(QStringLiteral("c")));
        QVERIFY(group->buttons()[2]->hasFocus());
        QTest::keyClick(group->buttons()[2], Qt::Key_Up);
        // Space on the second button selects it, whichever option Up left selected.
        QTest::keyClick(group->buttons()[1], Qt::Key_Space);
        QCOMPARE(group->selection(), QVariant(QStringLiteral("b")));
        QCOMPARE(group->buttons()[1]->isChecked(), true);
    }

    void confirmPhrase_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enabled");
        // The phrase must match exactly apart from Unicode composition: the decomposed é is
        // accepted. Case differences and extra blanks at either end are refused.
        QTest::newRow("exact") << u"Supprim\u00E9"_s << true;
        QTest::newRow("decomposed é") << u"Supprime\u0301"_s << true;
        QTest::newRow("small letters") << u"supprim\u00E9"_s << false;
        QTest::newRow("leading blank") << u" Supprim\u00E9"_s << false;
        QTest::newRow("trailing blank") << u"Supprim\u00E9 "_s << false;
        QTest::newRow("one short") << u"Supprim"_s << false;
    }

    void confirmPhrase() {
        QFETCH(QString, typed);
        QFETCH(bool, enabled);
        Window window;
        auto* card = window.add(new ConfirmModal({QStringLiteral("t"), QStringLiteral("m"), QStringLiteral("c")}, true,
                                                 u"Supprim\u00E9"_s));
        window.show();
        QSignalSpy confirmed(card, &ConfirmModal::confirmed);
        QSignalSpy cancelled(card, &ConfirmModal::cancelled);
        // Confirm starts disabled whenever a phrase is required.
        QVERIFY(!card->confirmButton()->isEnabled());
        typeInto(card->phraseField()->lineEdit(), typed);
        QCOMPARE(card->confirmButton()->isEnabled(), enabled);
        // Return confirms only when the phrase enabled Confirm. Escape cancels whatever was typed.
        QTest::keyClick(card->phraseField()->lineEdit(), Qt::Key_Return);
        QCOMPARE(confirmed.count(), enabled ? 1 : 0);
        QTest::keyClick(card->phraseField()->lineEdit(), Qt::Key_Escape);
        QCOMPARE(cancelled.count(), 1);
    }

    // A disabled destructive Confirm is the neutral disabled look, not a faded red; enabled it is Danger.
    void disabledDestructiveButtonIsNeutral() {
        Window window;
        auto* card = window.add(new ConfirmModal({QStringLiteral("t"), QStringLiteral("m"), QStringLiteral("c")}, true,
                                                 QStringLiteral("DELETE")));
        window.show();
        const auto sample = [&] {
            // The sample point is 5 px in from the button's left edge at mid-height, mapped into
            // the card's coordinates.
            const QPoint at = card->confirmButton()->mapTo(card, QPoint(5, card->confirmButton()->height() / 2));
            // The card's graphics effect is switched off during the grab and back on afterwards,
            // so the sampled pixel is the button's own fill.
            card->graphicsEffect()->setEnabled(false);
            const QColor colour = card->grab().toImage().pixelColor(at);
            card->graphicsEffect()->setEnabled(true);
            return colour;
        };
        const QColor surface = Theme::color(ColorToken::SurfaceElevated);
        // The disabled look is TextPrimary at 8% alpha blended over SurfaceElevated.
        QVERIFY(near(sample(), blend(surface, Theme::color(ColorToken::TextPrimary, 0.08))));
        typeInto(card->phraseField()->lineEdit(), QStringLiteral("DELETE"));
        // Typing the phrase enables the button, and its fill becomes Danger.
        QVERIFY(near(sample(), Theme::color(ColorToken::Danger)));
    }

    // Typed text starts where the placeholder's text started, 8 px in, in both looks.
    void placeholderAndTextShareTheirStart() {
        for (const bool settings : {false, true}) {
            Window window;
            auto* field = window.add(new NerloTextField);
            field->setSettingsField(settings);
            // The same placeholder and text, "H", are used so their glyphs line up and can be
            // compared pixel for pixel.
            field->setPlaceholderKey(QStringLiteral("H")); // an unknown key reads as itself
            window.show();
            const auto firstInkColumn = [&] {
                const QImage image = field->grab().toImage();
                // The fill colour is sampled at mid-width on row 3, just inside the frame.
                const QColor fill = image.pixelColor(image.width() / 2, 3);
                for (int x = 3; x < image.width() / 2; ++x) {
                    for (int y = 3; y < image.height() - 3; ++y) {
                        // The first column whose pixel differs from the fill by more than 40 per
                        // channel marks where the ink starts. −1 means no ink was found.
                        if (!near(image.pixelColor(x, y), fill, 40))
                            return x;
                    }
                }
                return -1;
            };
            const int placeholder = firstInkColumn();
            field->setText(QStringLiteral("H"));
            const int text = firstInkColumn();
            QCOMPARE(text, placeholder);
            // The expected column is 9, with one pixel of tolerance either way.
            QVERIFY2(std::abs(text - 9) <= 1, qPrintable(QString::number(text))); // 8 px plus the glyph's bearing
        }
    }

    void invalidBorderSitsInside() {
        Window window;
        auto* field = window.add(new NerloTextField);
        field->setSettingsField(true);
        window.show();
        const QSize before = field->size();
        // The settings look is 34 px high. Turning on the invalid flag must not change the field's
        // size.
        QCOMPARE(before.height(), 34);
        field->setInvalid(true);
        const QImage image = field->grab().toImage();
        QCOMPARE(field->size(), before);
        // At mid-height, column 0 is the Danger border and column 4 is already the background, so
        // the border is drawn inside the field's rect.
        QVERIFY(near(image.pixelColor(0, 17), Theme::color(ColorToken::Danger), 10));
        QVERIFY(near(image.pixelColor(4, 17), Theme::color(ColorToken::Background)));
    }

    void confirmCardInBackdrop() {
        QWidget host;
        host.resize(500, 400);
        // Passing false and no phrase builds a card with no phrase field, so Confirm is enabled
        // from the start.
        auto* card = new ConfirmModal({QStringLiteral("t"), QStringLiteral("m"), QStringLiteral("c")}, false, {});
        auto* backdrop = new ModalBackdrop(&host, card);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const QColor bare = host.palette().color(QPalette::Window);
        backdrop->present();
        // The host around the card is dimmed.
        QVERIFY(host.grab().toImage().pixelColor(5, 5).lightness() < bare.lightness() - 10);
        QSignalSpy outside(backdrop, &ModalBackdrop::tapOutside);
        QSignalSpy cancelled(card, &ConfirmModal::cancelled);
        QSignalSpy confirmed(card, &ConfirmModal::confirmed);
        QVERIFY(card->confirmButton()->isEnabled()); // no phrase: enabled from the start
        QVERIFY(!card->phraseField());

        // A click outside the card emits tapOutside. A click on the card does not.
        QTest::mouseClick(backdrop, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(outside.count(), 1);
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, 10));
        QCOMPARE(outside.count(), 1);

        // Keys go to the innermost first: Escape is the card's Cancel, not the backdrop's dismiss.
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus && card->isAncestorOf(focus));
        QTest::keyClick(card, Qt::Key_Escape);
        QCOMPARE(cancelled.count(), 1);
        QCOMPARE(outside.count(), 1);
        QTest::keyClick(card, Qt::Key_Return);
        QCOMPARE(confirmed.count(), 1);
        // Escape with nothing inside to take it dismisses.
        QTest::keyClick(backdrop, Qt::Key_Escape);
        QCOMPARE(outside.count(), 2);
        // Not an element to act on.
        QAccessibleInterface* element = QAccessible::queryAccessibleInterface(backdrop);
        // The backdrop offers no accessibility actions and is not focusable, so the walk does not
        // treat it as a control.
        QVERIFY(element->actionInterface() == nullptr || element->actionInterface()->actionNames().isEmpty());
        QVERIFY(!element->state().focusable);
    }

    // A card's buttons first give up some of their side padding, then take more lines as the card narrows,
    // and never less than their labels need.
    void buttonRowWrapsRatherThanCut_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("shortBy");
        QTest::newRow("side by side") << 1 << 0;
        QTest::newRow("side by side, a little short") << 1 << 12;
        QTest::newRow("the trailing pair below") << 2 << 0;
        QTest::newRow("one a line") << 3 << 0;
    }
    void buttonRowWrapsRatherThanCut() {
        QFETCH(int, lines);
        QFETCH(int, shortBy);
        QWidget card;
        auto* row = new ButtonRowLayout(&card);
        auto* remove = new NerloButton(NerloButton::Look::plain, QStringLiteral("Delete"));
        auto* cancel = new NerloButton(NerloButton::Look::plain, QStringLiteral("Abbrechen"));
        auto* save = new NerloButton(NerloButton::Look::primary, QStringLiteral("Sichern"));
        row->addLeading(remove);
        row->addTrailing(cancel);
        row->addTrailing(save);
        // The trailing pair's natural width includes an 8 px gap between the two buttons.
        const int trailing = cancel->sizeHint().width() + 8 + save->sizeHint().width();
        // The card width sets how many lines are needed. One line is all three buttons plus gaps,
        // less `shortBy`. Two lines is just the trailing pair, which pushes Delete onto its own
        // line. Three lines is the wider of the two trailing buttons.
        const int width = lines == 1   ? remove->sizeHint().width() + 8 + trailing - shortBy
                          : lines == 2 ? trailing
                                       : std::max(cancel->sizeHint().width(), save->sizeHint().width());
        // The height comes from heightForWidth, so every line of buttons fits.
        card.resize(width, row->heightForWidth(width));
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QSet<int> tops;
        QList<QRect> areas;
        for (NerloButton* button : {remove, cancel, save}) {
            QCOMPARE(button->height(), button->sizeHint().height());
            // A button may shrink below its size hint when short, but never below tightWidth.
            QVERIFY(button->width() >= button->tightWidth());
            // A button's width equals its size hint exactly when the row is not short.
            QCOMPARE(button->width() == button->sizeHint().width(), shortBy == 0);
            QVERIFY(card.rect().contains(button->geometry()));
            for (const QRect& other : std::as_const(areas))
                QVERIFY(!other.intersects(button->geometry()));
            areas.append(button->geometry());
            // Each distinct centre height counts as one line of buttons.
            tops.insert(button->geometry().center().y());
        }
        QCOMPARE(int(tops.size()), lines);
        // Save keeps the trailing edge.
        QCOMPARE(save->geometry().right(), card.rect().right());
    }

    void toastDelays_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<bool>("dismisses");
        QTest::newRow("3 s") << 3.0 << true;
        QTest::newRow("zero") << 0.0 << false;
        QTest::newRow("negative") << -1.0 << false;
        QTest::newRow("NaN") << std::nan("") << false;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << false;
        QTest::newRow("beyond the timer") << 1e10 << false;
    }

    void toastDelays() {
        QFETCH(double, seconds);
        QFETCH(bool, dismisses);
        // The fake clock and timer factory are passed to the toast, so advance() drives its
        // countdown.
        Testing::FakeMonotonicClock clock;
        Testing::FakeTimerFactory timers(clock);
        // Only the 3 s row counts down. Zero, negative, NaN, infinite and the 1e10 row must leave
        // the toast shown.
        InAppToast toast(QStringLiteral("toast.dismiss"), InAppToastKind::success, seconds, nullptr, timers);
        QSignalSpy changed(&toast, &InAppToast::presentedChanged);
        toast.setPresented(true);
        QCOMPARE(toast.isCountingDown(), dismisses);
        // Nothing changes at 2999 ms. At exactly 3000 ms, the 3 s toast hides.
        timers.advance(2999ms);
        QCOMPARE(changed.count(), 0);
        timers.advance(1ms);
        QCOMPARE(changed.count(), dismisses ? 1 : 0);
        QCOMPARE(toast.isPresented(), !dismisses);
        if (dismisses)
            QCOMPARE(changed.at(0).at(1).toBool(), true); // animated
    }

    void toastCloseAndRestart() {
        Testing::FakeMonotonicClock clock;
        Testing::FakeTimerFactory timers(clock);
        Window window;
        auto* toast =
            window.add(new InAppToast(QStringLiteral("toast.dismiss"), InAppToastKind::info, 3, nullptr, timers));
        window.show();
        QSignalSpy changed(toast, &InAppToast::presentedChanged);

        // Off and on again a second before the end: another full delay.
        toast->setPresented(true);
        // Turning the toast off and on again after 2 s restarts the full 3 s. It is still shown 2
        // s later and hides after one more second. The spy records only that timed hide, none of
        // the setPresented calls.
        timers.advance(2s);
        toast->setPresented(false);
        toast->setPresented(true);
        timers.advance(2s);
        QVERIFY(toast->isPresented());
        timers.advance(1s);
        QVERIFY(!toast->isPresented());
        QCOMPARE(changed.count(), 1);

        // The close button hides at once, and the pending delay does nothing afterwards.
        toast->setPresented(true);
        auto* close =
            qobject_cast<IconButton*>(Testing::findAccessible(&window.root, QAccessible::PushButton, "Dismiss"));
        QVERIFY(close);
        // The close button hides the toast with the animated flag false. A later advance of 10 s
        // emits nothing, so the earlier countdown is cancelled.
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(!toast->isPresented());
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(1).at(1).toBool(), false);
        timers.advance(10s);
        QCOMPARE(changed.count(), 2);
        // Space presses it from the keyboard.
        toast->setPresented(true);
        close->setFocus(Qt::TabFocusReason);
        // Space on the focused close button hides the toast, just as a click does.
        QTest::keyClick(close, Qt::Key_Space);
        QVERIFY(!toast->isPresented());
    }

    // A value glides to each target on its curve, from wherever it is; under reduced motion it is there at once.
    void animatedValueGlidesOrJumps() {
        Testing::AnimationClock clock;
        // With ease-in-out over 200 ms, the value is about 0.5 at 100 ms, the curve's midpoint.
        AnimatedValue value(0, 200ms, Motion::easeInOut());
        QSignalSpy finished(&value, &AnimatedValue::finished);
        value.animateTo(1);
        clock.advance(100ms);
        QVERIFY(qAbs(value.value() - 0.5) < 0.01);
        QCOMPARE(value.target(), 1.0);
        // The new target is approached from the current value. 50 ms in, the value lies between 0
        // and 0.5. After 150 ms more, it is exactly 0, and finished has fired once, for this
        // second glide only.
        value.animateTo(0);
        clock.advance(50ms);
        QVERIFY(value.value() > 0 && value.value() < 0.5);
        clock.advance(150ms);
        QCOMPARE(value.value(), 0.0);
        QCOMPARE(finished.count(), 1);

        // Under reduced motion, animateTo jumps to the target and emits finished at once.
        Testing::MotionPreference reduced(true);
        value.animateTo(1);
        QCOMPARE(value.value(), 1.0);
        QCOMPARE(finished.count(), 2);
    }

    void transitionsEndAsWithoutMotion_data() {
        QTest::addColumn<bool>("shadow");
        QTest::addColumn<bool>("leaving");
        QTest::newRow("card comes") << false << false;
        QTest::newRow("card goes") << false << true;
        QTest::newRow("toast comes") << true << false;
        QTest::newRow("toast goes") << true << true;
    }
    // Coming and going, a widget ends exactly as it would without motion: shown or gone, its own shadow
    // on, no picture or effect of the motion left; under reduced motion it ends so at once.
    void transitionsEndAsWithoutMotion() {
        QFETCH(bool, shadow);
        QFETCH(bool, leaving);
        // A shadowed panel uses the toast transition; a plain one uses the card transition.
        const WidgetTransition transition = shadow ? InAppToast::transition() : WidgetTransition::card();
        // Each run builds a fresh window with its own clock and motion preference, then records
        // the final look in `look`.
        const auto run = [&](bool reduced, Testing::Look& look) {
            Testing::AnimationClock clock;
            Testing::MotionPreference preference(reduced);
            Window window;
            auto* panel = window.add(new Panel(shadow));
            window.show();
            if (leaving) {
                transition.leave(*panel);
                // When leaving, the panel is hidden right after the leave transition starts.
                panel->hide();
            } else {
                transition.enter(*panel);
            }
            if (!reduced) {
                // Halfway through, exactly one transition is active. finish() then runs it to its
                // end.
                clock.advance(transition.duration / 2);
                QCOMPARE(Testing::transitionsIn(window.root), 1);
                clock.finish();
            }
            QCOMPARE(Testing::transitionsIn(window.root), 0);
            const auto* own = qobject_cast<QGraphicsDropShadowEffect*>(panel->graphicsEffect());
            QCOMPARE(own != nullptr, shadow);
            if (own) {
                // The panel's own shadow must be back, with its blur and offset unchanged.
                QCOMPARE(own->blurRadius(), 16.0);
                QCOMPARE(own->offset(), QPointF(0, 6));
            }
            look = Testing::lookOf(window.root);
        };
        Testing::Look moved, still;
        run(false, moved);
        run(true, still);
        // The animated run must end looking the same as the reduced-motion run.
        NERLO_COMPARE_LOOKS(moved, still);
    }

    void emptyStateButtonNeedsLabelAndAction_data() {
        QTest::addColumn<bool>("label");
        QTest::addColumn<bool>("action");
        QTest::newRow("both") << true << true;
        QTest::newRow("label only") << true << false;
        QTest::newRow("action only") << false << true;
        QTest::newRow("neither") << false << false;
    }

    void emptyStateButtonNeedsLabelAndAction() {
        QFETCH(bool, label);
        QFETCH(bool, action);
        int calls = 0;
        // The content starts with an icon and a title key. The action label and the action are
        // added depending on the row.
        EmptyStateView::Content content{QStringLiteral("drop.fill"), QStringLiteral("drink_kind.water")};
        if (label)
            content.actionLabelKey = QStringLiteral("confirm.cancel");
        if (action)
            content.action = [&calls] { ++calls; };
        EmptyStateView view(content);
        // The button exists only when both a label and an action are given.
        QCOMPARE(view.actionButton() != nullptr, label && action);
        if (view.actionButton()) {
            view.show();
            // The click runs the action exactly once.
            QTest::mouseClick(view.actionButton(), Qt::LeftButton);
            QCOMPARE(calls, 1);
        }
    }

    void escapeClosesUnlessRefused() {
        RefusingWindow window;
        auto* layout = new QVBoxLayout(&window);
        auto* field = new QLineEdit;
        layout->addWidget(field);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        // Escape is pressed inside a child field. While `refuse` is true, the window stays
        // visible; once it is false, the same key closes it.
        QTest::keyClick(field, Qt::Key_Escape);
        QVERIFY(window.isVisible());
        window.refuse = false;
        QTest::keyClick(field, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    }

    // The rounded rectangle is the hit area: its padding presses the button, the cut corner does not.
    void buttonHitAreaIsTheRoundedRect() {
        Window window;
        auto* button = new NerloButton(NerloButton::Look::primary, QStringLiteral("confirm.cancel"));
        window.layout->addWidget(button, 0, Qt::AlignLeft);
        window.show();
        QSignalSpy pressed(button, &QAbstractButton::clicked);
        // (1, 0) lies in the top-left corner that the rounding cuts away, so the click does not
        // press.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(1, 0)); // (0, 0) would mean "the centre"
        QCOMPARE(pressed.count(), 0);
        // The left edge at mid-height is padding inside the rounded rect, so the click presses.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(1, button->height() / 2));
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
    }

    // The settings look is the 34 px field chrome; elsewhere each control keeps its own frame.
    void settingsAndStandaloneSizes() {
        Window window;
        auto* regular = window.add(new IntegerStepper);
        auto* compact = window.add(new IntegerStepper);
        compact->setSettingsField(true);
        auto* readOnly = window.add(new IntegerStepper);
        readOnly->setReadOnly(true);
        readOnly->setIntValue(7);
        auto* standalone = window.add(new NerloDropdown);
        auto* settings = new NerloDropdown;
        settings->setSettingsField(true);
        settings->setOptions({{1, QStringLiteral("drink_kind.tea")}});
        window.layout->addWidget(settings, 0, Qt::AlignLeft);
        auto* column =
            window.add(new RadioGroup({{1, QStringLiteral("drink_kind.tea")}, {2, QStringLiteral("drink_kind.milk")}},
                                      RadioGroupVariant::standard, RadioGroupAxis::vertical));
        auto* row =
            window.add(new RadioGroup({{1, QStringLiteral("drink_kind.tea")}, {2, QStringLiteral("drink_kind.milk")}},
                                      RadioGroupVariant::standard, RadioGroupAxis::horizontal));
        window.show();
        // In the settings look the stepper is 34 px high and its step buttons are 26 px wide,
        // against 28 px in the regular look.
        QCOMPARE(compact->height(), 34);
        QCOMPARE(stepButton(compact, 0)->width(), 26);
        QCOMPARE(stepButton(regular, 0)->width(), 28);
        // Read-only: the value as text, no buttons, no field.
        QVERIFY(!stepButton(readOnly, 0)->isVisible() && !stepButton(readOnly, 1)->isVisible());
        QVERIFY(!readOnly->field()->isVisible() && readOnly->isVisible());
        // With the field hidden, the accessible value still reads the number.
        QCOMPARE(QAccessible::queryAccessibleInterface(readOnly)->text(QAccessible::Value), QStringLiteral("7"));
        // The standalone dropdown is 44 px high and as wide as the layout's full-width line edit.
        QCOMPARE(standalone->height(), 44);
        QCOMPARE(standalone->width(), window.elsewhere.width());
        QCOMPARE(settings->height(), 34);
        // The settings dropdown is left-aligned, so it keeps its own width: at least 150 px, and
        // narrower than the full row.
        QVERIFY(settings->width() >= 150 && settings->width() < window.elsewhere.width());
        // A column's rows span its width, so a click anywhere on the line selects; a row's options do not.
        QCOMPARE(column->buttons()[0]->width(), column->width());
        QVERIFY(row->buttons()[0]->width() < row->width() / 2);
    }

    // The field is as wide as its widest option needs, whatever script the option is in: a text left
    // unmeasured under the settings field's floor never makes the field narrower than measuring it would.
    void dropdownWidthFollowsWidestOption_data() {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("settingsField");
        QTest::newRow("a language's own name, under the floor") << QStringList{u"English"_s, u"日本語"_s} << true;
        QTest::newRow("wide text past the floor") << QStringList{u"English"_s, u"緑茶と抹茶のラテ"_s} << true;
        QTest::newRow("wide text, no floor") << QStringList{u"日本語"_s} << false;
        QTest::newRow("mixed scripts") << QStringList{u"Grüner Tee 緑茶と抹茶のラテ"_s} << true;
    }
    void dropdownWidthFollowsWidestOption() {
        QFETCH(QStringList, texts);
        QFETCH(bool, settingsField);
        NerloDropdown dropdown;
        dropdown.setSettingsField(settingsField);
        QList<NerloDropdown::Option> options;
        for (const QString& text : texts)
            options.append({text, QString(), std::nullopt, text, std::nullopt});
        dropdown.setOptions(options);
        const QFontMetrics metrics(NerloFont::body.font());
        int widest = 0;
        for (const QString& text : texts)
            widest = std::max(widest, metrics.horizontalAdvance(text));
        const int chevronAndMargins = 48;
        // The expected width is the widest option text plus 48 px, but never below the 150 px
        // floor in the settings look. For example, text 60 px wide in the settings look gives
        // max(150, 108) = 150.
        QCOMPARE(dropdown.sizeHint().width(), std::max(settingsField ? 150 : 0, widest + chevronAndMargins));
    }

    // A language change reaches every text a control holds by key.
    void languageChangeRetranslates() {
        Window window;
        auto* button = window.add(new NerloButton(NerloButton::Look::secondary, QStringLiteral("confirm.cancel")));
        auto* volume = window.add(new VolumeStepper);
        auto* toggle = window.add(UnitToggle::forUnitSystem());
        toggle->setSelection(QVariant::fromValue(UnitSystem::ml));
        window.show();
        // The override switches to German, then a LanguageChange event is sent to every widget
        // directly, making each control re-read its keys.
        LocalizedBundle::shared().setLanguageOverride(QStringLiteral("de"));
        for (QWidget* widget : QApplication::allWidgets()) {
            QEvent change(QEvent::LanguageChange);
            QCoreApplication::sendEvent(widget, &change);
        }
        // The values are read before the override is cleared, and compared only afterwards. That
        // way a failing comparison cannot leave the override set for later tests.
        const QString buttonText = button->text();
        const QString stepperName = QAccessible::queryAccessibleInterface(volume->stepper())->text(QAccessible::Name);
        const QString toggleValue = QAccessible::queryAccessibleInterface(toggle)->text(QAccessible::Value);
        const QString plusName = stepButton(volume->stepper(), 1)->accessibleName();
        LocalizedBundle::shared().setLanguageOverride(QString());
        QCOMPARE(plusName, QStringLiteral("Erhöhen"));
        QCOMPARE(buttonText, QStringLiteral("Abbrechen"));
        QCOMPARE(stepperName, QStringLiteral("Menge in Millilitern"));
        QCOMPARE(toggleValue, QStringLiteral("Metrisch (ml)"));
    }

    // Every control is reached with Tab, and buttons press with Space and Return.
    void keyboardReachesEveryControl() {
        Window window;
        auto* button = window.add(new NerloButton(NerloButton::Look::primary, QStringLiteral("confirm.cancel")));
        auto* volume = window.add(new VolumeStepper);
        auto* dropdown = window.add(new NerloDropdown);
        auto* toggle = window.add(UnitToggle::forUnitSystem());
        auto* radio =
            window.add(new RadioGroup({{1, QStringLiteral("drink_kind.tea")}, {2, QStringLiteral("drink_kind.milk")}},
                                      RadioGroupVariant::standard, RadioGroupAxis::vertical));
        auto* picker = window.add(new TimePickerControl);
        window.show();
        // Tabbing starts from the spare field. Ten presses give enough hops to pass every control,
        // and each focus widget reached is recorded.
        window.elsewhere.setFocus();
        QList<QWidget*> visited;
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget();
        }
        // Each control must be reached at its focusable part: the stepper's line edit, the first
        // radio button, and the picker's editor.
        for (QWidget* expected : QList<QWidget*>{button, volume->stepper()->field(), dropdown, toggle,
                                                 radio->buttons()[0], picker->editor()})
            QVERIFY2(visited.contains(expected), expected->metaObject()->className());

        QSignalSpy pressed(button, &QAbstractButton::clicked);
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
        QTest::keyClick(button, Qt::Key_Return);
        // The test polls until both the Space press and the Return press have been counted as
        // clicks.
        QTRY_COMPARE(pressed.count(), 2);
    }

    // Every drink icon the application ships comes from the colour emoji face, the two the text faces also
    // draw (the hot beverage and the high voltage sign) among them: none is a grey glyph beside colour ones.
    void drinkIconsAreColourEmoji_data() {
        QTest::addColumn<QString>("icon");
        // Whether the text faces have the character too, and would draw it grey.
        QTest::addColumn<bool>("textFaceHasIt");
        // These icons are expected to have no glyph in the text faces, so only the font check
        // applies to them.
        for (const QString& icon : {u"\U0001F95B"_s, u"\U0001F6B0"_s, u"\U0001F4A7"_s, u"\U0001F964"_s, u"\U0001F9C3"_s,
                                    u"\U0001F375"_s, u"\U0001F37A"_s, u"\u270F\uFE0F"_s})
            QTest::newRow(qPrintable(icon)) << icon << false;
        QTest::newRow("hot beverage") << u"\u2615"_s << true;
        QTest::newRow("high voltage") << u"\u26A1"_s << true;
    }
    void drinkIconsAreColourEmoji() {
        QFETCH(QString, icon);
        QFETCH(bool, textFaceHasIt);
        // The variation selector asks for the emoji look and draws nothing of its own.
        QTextLayout layout(QString(icon).remove(QChar(0xFE0F)), IconView::emojiFont(16));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        QVERIFY(!runs.isEmpty());
        for (const QGlyphRun& run : runs)
            QCOMPARE(run.rawFont().familyName(), QStringLiteral("Noto Color Emoji"));

        if (!textFaceHasIt)
            return;
        // As painted: some pixel carries a hue, where a text glyph would be drawn in the pen's grey alone.
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            IconView::paint(painter, icon, 24, QRectF(0, 0, 40, 40), Theme::color(ColorToken::TextPrimary));
        }
        // A pixel counts as coloured when its alpha is above 200 and its saturation above 80. More
        // than 10 such pixels are needed, and a grey text glyph would have none.
        int coloured = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).alpha() > 200 && image.pixelColor(x, y).hsvSaturation() > 80)
                    ++coloured;
        QVERIFY2(coloured > 10, qPrintable(QString::number(coloured)));
    }

    // The focus ring follows the keyboard, never the pointer: a click focuses a control without a ring,
    // Tab and Shift+Tab bring it.
    void focusRingFollowsTheKeyboard_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("plain button") << 0;
        QTest::newRow("text field") << 1;
        QTest::newRow("stepper") << 2;
    }
    void focusRingFollowsTheKeyboard() {
        QFETCH(int, kind);
        Window window;
        // The lambda returns the control whose grab shows the ring and the widget that actually
        // takes focus. For a field, the ring is drawn around the field while focus goes to its
        // line edit.
        const auto make = [&]() -> std::pair<QWidget*, QWidget*> {
            switch (kind) {
            case 0: {
                auto* button = window.add(new PlainButton);
                button->setFixedHint(QSize(60, 32));
                return {button, button};
            }
            case 1: {
                auto* field = window.add(new NerloTextField);
                return {field, field->lineEdit()};
            }
            default: {
                auto* stepper = window.add(new NumericStepper);
                return {stepper, stepper->field()};
            }
            }
        };
        const auto [control, target] = make();
        window.show();
        const auto ringPixels = [&] {
            return Testing::pixelsNear(control->grab().toImage(), Theme::color(ColorToken::Accent));
        };
        // A click at the centre gives focus, but must leave no Accent pixels.
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(target->width() / 2, target->height() / 2));
        QTRY_VERIFY(target->hasFocus());
        QCOMPARE(ringPixels(), 0);
        QTest::mouseClick(&window.elsewhere, Qt::LeftButton);
        QTRY_VERIFY(window.elsewhere.hasFocus());
        // Tab is pressed at most four times to move from the spare field to the target.
        for (int presses = 0; presses < 4 && !target->hasFocus(); ++presses)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(target->hasFocus());
        // More than 20 Accent pixels mean the ring is drawn.
        QVERIFY(ringPixels() > 20);
        // A click anywhere takes the ring away again, the focus staying where it is.
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(target->width() / 2, target->height() / 2));
        QVERIFY(target->hasFocus());
        QCOMPARE(ringPixels(), 0);
    }

    // The application's menus are rounded like the field they open under: the corner is not the menu's.
    void menusAreRounded() {
        // The current style's name is saved and set again at the end, so later tests run with the
        // style they had.
        const QString before = QApplication::style()->name();
        QApplication::setStyle(new NerloStyle);
        Window window;
        auto* dropdown = window.add(new NerloDropdown);
        dropdown->setOptions({{1, QStringLiteral("drink_kind.water"), u"\U0001F4A7"_s, std::nullopt},
                              {2, QStringLiteral("drink_kind.tea"), u"\U0001F375"_s, std::nullopt}});
        window.show();
        dropdown->openMenu();
        QMenu* menu = dropdown->menu();
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(!menu->mask().isEmpty());
        // The menu's mask must be non-empty, leave out the top-left corner and include the centre.
        // That shows the corners are cut away.
        QVERIFY(!menu->mask().contains(QPoint(0, 0)));
        QVERIFY(menu->mask().contains(QPoint(menu->width() / 2, menu->height() / 2)));
        // Every row keeps its icon in one column: the rows are as high as one another.
        const QList<QAction*> actions = menu->actions();
        // Both rows have icons here, and they must be exactly as tall as each other.
        QCOMPARE(menu->actionGeometry(actions[0]).height(), menu->actionGeometry(actions[1]).height());
        menu->close();
        QApplication::setStyle(before);
    }
};

NERLO_TEST_GUI_MAIN(ControlsTest)
#include "tst_controls.moc"
