/*
 * Drives the first-run window through its five steps with the mouse and keyboard. The tests check
 * size, layout, focus, language, motion, accessibility and what reaches the store and settings.
 * Each test builds a WindowFixture, which puts a real OnboardingWindow over the fixture's model,
 * shows it and makes it active. On destruction the fixture drops any hold left on the shared
 * activation-policy coordinator, so no test sees another's hold. goTo moves forward by clicking
 * the primary button, and controls are found by object name. The fake probe, the fake timers and
 * the store's failOperation let tests answer permission requests, run polling and fail a save when
 * they choose.
 */
#include "GuiTestMain.h"
#include "MotionTesting.h"
#include "app/interface/widgets/Contrast.h"
#include "app/interface/widgets/KitAccessibility.h"
#include "app/interface/widgets/NerloButton.h"
#include "app/interface/widgets/NumericStepper.h"
#include "app/interface/widgets/Painting.h"
#include "app/interface/widgets/RadioGroup.h"
#include "app/interface/widgets/Theme.h"
#include "app/interface/widgets/TokenLabel.h"
#include "app/interface/widgets/UnitToggle.h"
#include "app/onboarding/firstrun/OnboardingContainerView.h"
#include "app/onboarding/firstrun/OnboardingStepIndicator.h"
#include "app/onboarding/firstrun/OnboardingWindow.h"
#include "app/onboarding/firstrun/Step2Profile.h"
#include "app/onboarding/firstrun/Step3Permissions.h"
#include "app/settings/controls/PermissionCard.h"
#include "app/settings/controls/SettingsSwitch.h"
#include "app/settings/pages/general/LocalizationController.h"
#include "kit/core/ActivationPolicyCoordinator.h"
#include "platform/core/LocalizedBundle.h"
#include "tests/onboarding/OnboardingFixture.h"

#include <QAccessible>
#include <QLayout>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace Nerlo;
using namespace std::chrono_literals;

// Registered so these enums can be data columns read with QFETCH.
Q_DECLARE_METATYPE(QuendrelKit::UNAuthorizationStatus)
Q_DECLARE_METATYPE(Nerlo::PermissionStatus)

namespace {

// Returns null after a warning naming the type and object name, so a missing control shows up in
// the log before a test dereferences it.
template <typename T> T* findControl(QWidget* root, const QString& name) {
    T* control = root->findChild<T*>(name);
    if (!control)
        qWarning("no %s named \"%s\"", T::staticMetaObject.className(), qPrintable(name));
    return control;
}

// The model, the real window over it, shown and active.
struct WindowFixture : Testing::OnboardingFixture {
    // Termination is replaced by a counter, so a close in a test does not end the process. The
    // wait for activation is needed for focus and key events to reach the window; a failure there
    // is only logged.
    explicit WindowFixture(
        QuendrelKit::UNAuthorizationStatus permission = QuendrelKit::UNAuthorizationStatus::notDetermined)
        : OnboardingFixture(permission) {
        window = std::make_unique<OnboardingWindow>(*model);
        window->setTerminate([this] { ++terminations; });
        window->show();
        QWidget* frame = window->window();
        frame->activateWindow();
        if (!QTest::qWaitForWindowActive(frame))
            qWarning("the window did not become active");
    }
    ~WindowFixture() {
        // Destroyed before the loop, so the loop drops only the holds that remain once the window
        // is gone.
        window.reset();
        // Every test starts from no hold.
        while (QuendrelKit::ActivationPolicyCoordinator::shared().refCount() > 0)
            QuendrelKit::ActivationPolicyCoordinator::shared().release();
    }

    QWidget* frame() const { return window->window(); }
    OnboardingContainerView* container() const { return window->containerView(); }
    NerloButton* primary() const { return container()->primaryButton(); }
    template <typename T> T* find(const QString& name) const { return findControl<T>(frame(), name); }
    // The key goes to whatever holds focus, as a real key press would, and to the frame when
    // nothing does.
    void pressReturn() {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : frame(), Qt::Key_Return);
    }
    // Only moves forward: it clicks Next until the model's step reaches the target, then checks
    // that it landed exactly there.
    void goTo(int step) {
        while (model->currentStep() < step)
            QTest::mouseClick(primary(), Qt::LeftButton);
        QCOMPARE(model->currentStep(), step);
    }
    // The step view's texts, to see whether a language change reached it.
    QString shown(const QString& name) const { return find<QLabel>(name)->text(); }

    std::unique_ptr<OnboardingWindow> window;
    int terminations = 0;
};

// Looks the key up in the language that is current when called, so it follows language switches in
// the tests.
QString text(const char* key) {
    return localizedString(QLatin1String(key));
}

// Empty when the widget has no accessible interface.
QString accessibleText(QWidget* widget, QAccessible::Text which) {
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(widget);
    return element ? element->text(which) : QString();
}

} // namespace

class OnboardingWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Installed once, before any window exists, for the tests that query accessible interfaces.
    void initTestCase() { KitAccessibility::install(); }

    // Equal minimum and maximum sizes fix the frame at 580×460. A second show reuses the same
    // frame and takes no second hold, so the coordinator's count stays at 1.
    void theWindowIsFixedTitledAndShownOnce() {
        WindowFixture f;
        QCOMPARE(f.frame()->size(), QSize(580, 460));
        QCOMPARE(f.frame()->minimumSize(), QSize(580, 460));
        QCOMPARE(f.frame()->maximumSize(), QSize(580, 460));
        QCOMPARE(f.frame()->windowTitle(), text("onboarding.window.title"));
        QVERIFY(f.frame()->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(f.frame()->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(QuendrelKit::ActivationPolicyCoordinator::shared().refCount(), 1);
        QWidget* first = f.frame();
        f.window->show();
        QCOMPARE(f.frame(), first);
        QCOMPARE(QuendrelKit::ActivationPolicyCoordinator::shared().refCount(), 1);
        QVERIFY(f.window->holdsDockPolicy());
    }

    // The close is refused (close() returns false) but calls terminate once, and the window stays
    // visible. orderOut then hides the window without destroying it.
    void theCloseButtonQuitsAndThePutAwayDoesNot() {
        WindowFixture f;
        f.goTo(2);
        QVERIFY(!f.frame()->close());
        QCOMPARE(f.terminations, 1);
        QVERIFY(f.frame()->isVisible());
        f.window->orderOut();
        QVERIFY(!f.frame()->isVisible());
        QVERIFY(f.window->hasWindow());
        QCOMPARE(f.terminations, 1);
        // Nothing was stored by the close.
        f.settle();
        QCOMPARE(f.storedProfile(), std::nullopt);
    }

    // On step 1 Back is hidden but keeps its place. The accessible state marks it invisible, and
    // Next's right edge does not move when Back appears on step 2.
    void theFirstStepKeepsBackInPlaceButHidden() {
        WindowFixture f;
        OnboardingBackButton* back = f.find<OnboardingBackButton>(QStringLiteral("onboarding.back_button"));
        QVERIFY(back);
        QVERIFY(!back->isVisible());
        QVERIFY(QAccessible::queryAccessibleInterface(back)->state().invisible);
        const QRect primaryOnStep1 = f.primary()->geometry();
        QCOMPARE(f.primary()->objectName(), QStringLiteral("onboarding.next_button"));
        // A click where Back will be does nothing.
        QTest::mouseClick(f.container(), Qt::LeftButton, {}, QPoint(40, f.primary()->geometry().center().y()));
        QCOMPARE(f.model->currentStep(), 1);
        f.goTo(2);
        QVERIFY(back->isVisible());
        QCOMPARE(f.primary()->geometry().right(), primaryOnStep1.right());
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(f.model->currentStep(), 1);
    }

    // The steps cross-fade, the indicator glides to its new dot, and then the window looks exactly as it does
    // at once under reduced motion.
    void theStepChangeEndsAsWithoutMotion() {
        // Each run starts with a fresh window under the given motion preference and finishes any
        // start-up animation first. 100 ms after Next, two transitions are running (the cross-fade
        // and the indicator), or none under reduced motion. Once they finish, the frame's look is
        // recorded for comparison.
        const auto run = [&](bool reduced, Testing::Look& look) {
            Testing::AnimationClock clock;
            Testing::MotionPreference preference(reduced);
            WindowFixture f;
            clock.finish();
            QTest::mouseClick(f.primary(), Qt::LeftButton);
            QCOMPARE(f.model->currentStep(), 2);
            clock.advance(100ms);
            QCOMPARE(Testing::transitionsIn(*f.frame()), reduced ? 0 : 2);
            clock.finish();
            QCOMPARE(Testing::transitionsIn(*f.frame()), 0);
            look = Testing::lookOf(*f.frame());
        };
        Testing::Look moved, still;
        run(false, moved);
        run(true, still);
        NERLO_COMPARE_LOOKS(moved, still);
    }

    void theIndicatorReadsTheStep() {
        WindowFixture f;
        auto* indicator = f.find<OnboardingStepIndicator>(QStringLiteral("onboarding.step_indicator"));
        QVERIFY(indicator);
        f.goTo(3);
        QCOMPARE(accessibleText(indicator, QAccessible::Value), QStringLiteral("3 / 5"));
        QCOMPARE(accessibleText(indicator, QAccessible::Name), text("onboarding.step_indicator.label"));
        f.goTo(5);
        QCOMPARE(f.primary()->objectName(), QStringLiteral("onboarding.finish_button"));
        QCOMPARE(f.primary()->text(), text("onboarding.permissions.finish"));
    }

    // The steps other than the current one carry meaning as a graphic does: 3:1 against the window, in
    // both appearances.
    void theOtherStepsStandOutFromTheWindow() {
        // Reduced motion keeps the indicator from animating, so the grab shows its settled dots.
        Testing::MotionPreference reduced(true);
        OnboardingStepIndicator indicator;
        indicator.resize(indicator.sizeHint());
        indicator.setCurrentStep(1);
        for (const char* preference : {"light", "dark"}) {
            Theme::shared().setPreference(QLatin1String(preference));
            const QImage image = indicator.grab().toImage();
            // The last dot, at its centre.
            const QColor dot = image.pixelColor(image.width() - 4, image.height() / 2);
            // Each theme is measured against its own background colour; the preference is set back
            // to auto after both.
            const double ratio = Contrast::ratio(dot, Theme::color(ColorToken::Background));
            QVERIFY2(ratio >= 3, qPrintable(QStringLiteral("%1: %2:1").arg(QLatin1String(preference)).arg(ratio)));
        }
        Theme::shared().setPreference(QStringLiteral("auto"));
    }

    // A weight of 0 put straight into the draft disables Next and shows the invalid-weight helper.
    // Return then does nothing, because it presses only an enabled Next.
    void returnPressesNextOnlyForAValidProfile() {
        WindowFixture f;
        f.goTo(3);
        OnboardingDraft draft = f.model->draft();
        draft.weightKg = 0;
        f.model->setDraft(draft);
        QVERIFY(!f.primary()->isEnabled());
        QCOMPARE(f.shown(QStringLiteral("onboarding.step2.weight_helper")), text("onboarding.profile.weight_invalid"));
        f.pressReturn();
        QCOMPARE(f.model->currentStep(), 3);

        // A weight typed and entered with Return counts, and moves on.
        auto* weight = f.find<NumericStepper>(QStringLiteral("onboarding.step2.weight_field"));
        // Typing 82 and pressing Return both takes the number into the draft and advances to step
        // 4.
        weight->field()->setFocus();
        weight->field()->selectAll();
        QTest::keyClicks(weight->field(), QStringLiteral("82"));
        f.pressReturn();
        QCOMPARE(f.model->draft().weightKg, 82.0);
        QCOMPARE(f.model->currentStep(), 4);
    }

    // The draft always keeps kilograms, and the unit toggle changes only what is shown. 70 kg
    // shows as 154 lb (70 × 2.2046 ≈ 154.3), and the 2300 ml goal shows as 77.8 oz (2300 / 29.57).
    void theProfileStepConvertsPounds() {
        WindowFixture f;
        f.goTo(3);
        auto* weight = f.find<NumericStepper>(QStringLiteral("onboarding.step2.weight_field"));
        auto* units = f.find<UnitToggle>(QStringLiteral("onboarding.step2.units"));
        auto* goal = f.find<QLabel>(QStringLiteral("onboarding.step2.goal_preview"));
        auto* glasses = f.find<QLabel>(QStringLiteral("onboarding.step2.glasses"));
        QVERIFY(weight && units && goal && glasses);
        QCOMPARE(weight->displayText(), QStringLiteral("70.0"));
        // 2310 ml recommended; the goal stored and shown later is rounded to 25 ml.
        QCOMPARE(goal->text(), QStringLiteral("2,300 ml"));
        // The expected glasses text fills the format's placeholder by hand with 9, the count for a
        // 2310 ml goal.
        QCOMPARE(glasses->text(), localizedString(QStringLiteral("onboarding.units.glasses_count %lld"), 9)
                                      .replace(QLatin1String("%lld"), QLatin1String("9")));

        // The second option of the toggle is pounds, the first kilograms.
        QTest::mouseClick(units, Qt::LeftButton, {}, units->optionRect(1).center());
        QCOMPARE(f.model->draft().unitSystem, UnitSystem::oz);
        QCOMPARE(f.model->draft().weightKg, 70.0);
        QCOMPARE(weight->displayText(), QStringLiteral("154"));
        QCOMPARE(goal->text(), QStringLiteral("77.8 oz"));

        weight->field()->setFocus();
        weight->field()->selectAll();
        QTest::keyClicks(weight->field(), QStringLiteral("200"));
        QTest::keyClick(weight->field(), Qt::Key_Tab);
        // 200 lb typed in pounds is stored as the exact quotient by Step2Profile's factor, not as
        // the rounded kilograms later shown (90.7).
        QCOMPARE(f.model->draft().weightKg, 200 / Step2Profile::poundsPerKilogram);

        QTest::mouseClick(units, Qt::LeftButton, {}, units->optionRect(0).center());
        QCOMPARE(weight->displayText(), QStringLiteral("90.7"));
    }

    // Digits typed, then a click on another control of the step, as a person does without Tab. The click
    // takes no focus, so the field never hears of it: the number typed must still be what the draft gets,
    // shows and Next keeps.
    void aTypedNumberSurvivesAClickElsewhere_data() {
        // Two fields times three controls give six rows.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("control");
        const QStringList controls{QStringLiteral("onboarding.step2.sex.male"),
                                   QStringLiteral("onboarding.step2.activity.high"),
                                   QStringLiteral("onboarding.step2.units")};
        for (const QString& field : {QStringLiteral("age"), QStringLiteral("weight")}) {
            for (const QString& control : controls)
                QTest::addRow("%s, then %s", qPrintable(field), qPrintable(control)) << field << control;
        }
    }
    void aTypedNumberSurvivesAClickElsewhere() {
        QFETCH(QString, field);
        QFETCH(QString, control);
        WindowFixture f;
        f.goTo(3);
        const bool age = field == QLatin1String("age");
        auto* stepper = f.find<NumericStepper>(age ? QStringLiteral("onboarding.step2.age_field")
                                                   : QStringLiteral("onboarding.step2.weight_field"));
        stepper->field()->setFocus();
        stepper->field()->selectAll();
        QTest::keyClicks(stepper->field(), age ? QStringLiteral("45") : QStringLiteral("82"));
        // The unit toggle is clicked on its pounds option; the radio buttons are clicked in their
        // middle.
        if (auto* units = qobject_cast<UnitToggle*>(f.find<QWidget>(control)))
            QTest::mouseClick(units, Qt::LeftButton, {}, units->optionRect(1).center());
        else
            QTest::mouseClick(f.find<QWidget>(control), Qt::LeftButton);
        QVERIFY(stepper->field()->hasFocus()); // the click took no focus
        const OnboardingDraft draft = f.model->draft();
        // The field not typed into keeps its default: age 30, weight 70 kg.
        QCOMPARE(draft.age, age ? 45 : 30);
        QCOMPARE(draft.weightKg, age ? 70.0 : 82.0);
        // Shown as the draft has it: in pounds after the unit switch.
        const bool pounds = control == QLatin1String("onboarding.step2.units");
        // 82 kg shows as "181" in pounds (82 × 2.2046 ≈ 180.8) and as "82.0" in kilograms, with
        // one decimal; the age is a whole number.
        QCOMPARE(stepper->field()->text(), age      ? QStringLiteral("45")
                                           : pounds ? QStringLiteral("181")
                                                    : QStringLiteral("82.0"));
        QTest::mouseClick(f.primary(), Qt::LeftButton);
        QCOMPARE(f.model->currentStep(), 4);
        // Next must take the draft exactly as it stood after the click, with no further change.
        QCOMPARE(f.model->draft(), draft);
    }

    // A number that had to be corrected is the value at once, shown with why: the draft and the goal preview
    // have it. The press of Next (or the click on Male) that found it stays on the step, so the user sees it
    // before going on, and the next Next goes on with it.
    void aCorrectedNumberWaitsForASecondNext_data() {
        // Row order matters to the test: the third row is the only one that clicks Male, so only
        // it expects Sex::male at the end.
        QTest::addColumn<int>("first"); // 0 a click on Next, 1 Return, 2 a click on Male
        QTest::newRow("click on Next") << 0;
        QTest::newRow("Return") << 1;
        QTest::newRow("click on Male") << 2;
    }
    // 150 is above the age range and is corrected to 100. Whichever action finds it stays on step
    // 3, shows the note with 100 and keeps focus in the field. The following Return then moves on
    // with 100.
    void aCorrectedNumberWaitsForASecondNext() {
        QFETCH(int, first);
        WindowFixture f;
        f.goTo(3);
        auto* age = f.find<IntegerStepper>(QStringLiteral("onboarding.step2.age_field"));
        auto* note = f.find<QLabel>(QStringLiteral("onboarding.step2.age_field.note"));
        QVERIFY(age && note && !note->isVisible());
        age->field()->setFocus();
        age->field()->selectAll();
        QTest::keyClicks(age->field(), QStringLiteral("150"));
        if (first == 0)
            QTest::mouseClick(f.primary(), Qt::LeftButton);
        else if (first == 1)
            f.pressReturn();
        else
            QTest::mouseClick(f.find<QWidget>(QStringLiteral("onboarding.step2.sex.male")), Qt::LeftButton);
        QCOMPARE(f.model->currentStep(), 3);
        QCOMPARE(f.model->draft().age, 100);
        QCOMPARE(age->field()->text(), QStringLiteral("100"));
        QVERIFY(note->isVisible());
        QVERIFY(note->text().contains(QLatin1String("100")));
        QVERIFY(age->field()->hasFocus());
        f.pressReturn();
        QCOMPARE(f.model->currentStep(), 4);
        QCOMPARE(f.model->draft().age, 100);
        QCOMPARE(f.model->draft().sex, first == 2 ? Sex::male : Sex::female);
    }

    // A weight corrected when its field was left, then text that is no number in the age, then Return: the
    // weight shown is taken, and the age's correction holds the step.
    void aSecondCorrectionHoldsTheStep() {
        // 500 kg is corrected to 250 as soon as focus moves to the age field. Text that is no
        // number resets the age to its default of 30 with a note. That correction holds the step
        // for one Return, while the weight stays at 250.
        WindowFixture f;
        f.goTo(3);
        auto* weight = f.find<NumericStepper>(QStringLiteral("onboarding.step2.weight_field"));
        auto* age = f.find<IntegerStepper>(QStringLiteral("onboarding.step2.age_field"));
        auto* weightNote = f.find<QLabel>(QStringLiteral("onboarding.step2.weight_field.note"));
        auto* ageNote = f.find<QLabel>(QStringLiteral("onboarding.step2.age_field.note"));
        QVERIFY(weightNote && ageNote);
        weight->field()->setFocus();
        weight->field()->selectAll();
        QTest::keyClicks(weight->field(), QStringLiteral("500"));
        age->field()->setFocus();
        QCOMPARE(weight->field()->text(), QStringLiteral("250.0"));
        QVERIFY(weightNote->isVisible());
        QCOMPARE(f.model->draft().weightKg, 250.0);
        age->field()->selectAll();
        QTest::keyClicks(age->field(), QStringLiteral("abc"));
        f.pressReturn();
        QCOMPARE(f.model->currentStep(), 3);
        QCOMPARE(f.model->draft().weightKg, 250.0);
        QVERIFY(ageNote->isVisible());
        QCOMPARE(age->field()->text(), QStringLiteral("30"));
        f.pressReturn();
        QCOMPARE(f.model->currentStep(), 4);
        QCOMPARE(f.model->draft().age, 30);
    }

    // A weight corrected into the range when its field is left is the draft's weight at once, and the goal
    // preview shows its goal, exactly as for the same weight typed inside the range, in kilograms and pounds.
    void aCorrectedWeightMovesTheGoalAtOnce_data() {
        // Each row pairs an out-of-range weight with the end of the range it is corrected to: 999
        // kg to 250, 10 kg to 30, 9999 lb to 550.
        QTest::addColumn<bool>("pounds");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("inRange"); // the end of the range the typed weight is corrected to
        QTest::newRow("kg, above") << false << "999"
                                   << "250";
        QTest::newRow("kg, below") << false << "10"
                                   << "30";
        QTest::newRow("lb, above") << true << "9999"
                                   << "550";
    }
    void aCorrectedWeightMovesTheGoalAtOnce() {
        QFETCH(bool, pounds);
        QFETCH(QString, typed);
        QFETCH(QString, inRange);
        // Each call builds a fresh window, so no run inherits another's draft. Typing an empty
        // string leaves the default weight in place, which gives the untouched baseline.
        const auto goalAfter = [pounds](const QString& weightTyped) {
            WindowFixture f;
            f.goTo(3);
            if (pounds) {
                auto* units = f.find<UnitToggle>(QStringLiteral("onboarding.step2.units"));
                QTest::mouseClick(units, Qt::LeftButton, {}, units->optionRect(1).center());
            }
            auto* weight = f.find<NumericStepper>(QStringLiteral("onboarding.step2.weight_field"));
            weight->field()->setFocus();
            weight->field()->selectAll();
            QTest::keyClicks(weight->field(), weightTyped);
            QTest::keyClick(weight->field(), Qt::Key_Tab);
            return std::pair(f.model->draft().weightKg, f.shown(QStringLiteral("onboarding.step2.goal_preview")));
        };
        const auto [untouchedKg, untouchedGoal] = goalAfter(QString());
        const auto [correctedKg, correctedGoal] = goalAfter(typed);
        const auto [typedKg, typedGoal] = goalAfter(inRange);
        // The corrected weight must differ from the default, so the equality that follows cannot
        // pass just because nothing changed.
        QVERIFY(correctedKg != untouchedKg);
        QCOMPARE(correctedKg, typedKg);
        QVERIFY(correctedGoal != untouchedGoal);
        QCOMPARE(correctedGoal, typedGoal);
    }

    // The rows fit 250 ml glasses rounded half up: 374.9 ml is 1.4996 glasses, giving 1; 375 is
    // 1.5, giving 2; 2375 is 9.5, giving 10; 2310 is 9.24, giving 9.
    void glassesRoundToWholeGlassesAndNeverNone_data() {
        QTest::addColumn<double>("goalMl");
        QTest::addColumn<int>("glasses");
        QTest::newRow("below 375") << 374.9 << 1;
        QTest::newRow("375") << 375.0 << 2;
        QTest::newRow("half a glass rounds up") << 2375.0 << 10;
        QTest::newRow("2310") << 2310.0 << 9;
    }
    void glassesRoundToWholeGlassesAndNeverNone() {
        QFETCH(double, goalMl);
        QFETCH(int, glasses);
        QCOMPARE(Step2Profile::glassesCount(goalMl), glasses);
    }

    // Four edits on the profile step plus one on the reminder step. The age stepper's increment
    // takes the default 30 to 31, and pounds is chosen, so the weight later shows as 154.
    void theDraftSurvivesBackAndForth() {
        WindowFixture f;
        f.goTo(3);
        QTest::mouseClick(f.find<RadioOptionButton>(QStringLiteral("onboarding.step2.sex.male")), Qt::LeftButton);
        QTest::mouseClick(f.find<RadioOptionButton>(QStringLiteral("onboarding.step2.activity.high")), Qt::LeftButton);
        f.find<IntegerStepper>(QStringLiteral("onboarding.step2.age_field"))->increment();
        auto* units = f.find<UnitToggle>(QStringLiteral("onboarding.step2.units"));
        QTest::mouseClick(units, Qt::LeftButton, {}, units->optionRect(1).center());
        f.goTo(5);
        QTest::mouseClick(f.find<RadioOptionButton>(QStringLiteral("onboarding.reminders.mode.silent")),
                          Qt::LeftButton);
        const OnboardingDraft edited = f.model->draft();
        QCOMPARE(edited.sex, Sex::male);
        QCOMPARE(edited.activityLevel, ActivityLevel::high);
        QCOMPARE(edited.age, 31);
        QCOMPARE(edited.reminderMode, ReminderMode::silent);

        auto* back = f.find<OnboardingBackButton>(QStringLiteral("onboarding.back_button"));
        // Four Backs from step 5 reach step 1. Going forward again must find the same draft, the
        // controls still checked and the pound display.
        for (int i = 0; i < 4; ++i)
            QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(f.model->currentStep(), 1);
        f.goTo(5);
        QCOMPARE(f.model->draft(), edited);
        QVERIFY(f.find<RadioOptionButton>(QStringLiteral("onboarding.reminders.mode.silent"))->isChecked());
        // Jumping straight to step 3 through the model rebuilds nothing that loses the sex choice
        // or the unit.
        f.model->setCurrentStep(3);
        QVERIFY(f.find<RadioOptionButton>(QStringLiteral("onboarding.step2.sex.male"))->isChecked());
        QCOMPARE(f.find<NumericStepper>(QStringLiteral("onboarding.step2.weight_field"))->displayText(),
                 QStringLiteral("154"));
    }

    // The profile's labels stand level with what they name, the option rows included, in each language;
    // the step dots keep clear of the window's upper edge.
    void theProfileLabelsStandLevelWithTheirControls_data() {
        // Each row is one language.
        QTest::addColumn<QString>("language");
        for (const char* language : {"en", "de", "ja", "fr", "es", "tr"})
            QTest::newRow(language) << QString::fromLatin1(language);
    }
    void theProfileLabelsStandLevelWithTheirControls() {
        QFETCH(QString, language);
        // The guard sets English back even when a check fails and returns early.
        LocalizationController::shared().setLanguage(language);
        const auto english = qScopeGuard([] { LocalizationController::shared().setLanguage(QStringLiteral("en")); });
        WindowFixture f;
        f.goTo(3);
        // Lets the layout settle before any position is measured.
        QApplication::processEvents();
        // A widget's vertical centre in frame coordinates, so labels and buttons under different
        // parents can be compared.
        const auto middle = [&](QWidget* widget) {
            return widget->mapTo(f.frame(), QPointF(0, widget->height() / 2.0)).y();
        };
        QStringList checked;
        for (const QString& name :
             {QStringLiteral("onboarding.step2.sex"), QStringLiteral("onboarding.step2.activity")}) {
            auto* group = f.find<RadioGroup>(name);
            QVERIFY(group);
            // Only labels whose buddy is the group are measured. `checked` records each match, and
            // the count of 2 below proves that neither group went unchecked.
            for (QLabel* label : f.frame()->findChildren<QLabel*>()) {
                if (label->buddy() != group)
                    continue;
                checked.append(name);
                QVERIFY2(std::abs(middle(label) - middle(group->buttons().first())) <= 1,
                         qPrintable(QStringLiteral("%1's label stands %2 px from its options' line")
                                        .arg(name)
                                        .arg(middle(group->buttons().first()) - middle(label))));
            }
        }
        QCOMPARE(checked.size(), 2);
        auto* indicator = f.find<OnboardingStepIndicator>(QStringLiteral("onboarding.step_indicator"));
        // The indicator's top must sit at least 16 px below the frame's top.
        QVERIFY(indicator->mapTo(f.frame(), QPoint(0, 0)).y() >= 16);
    }

    // Six languages times two weights give twelve rows: 999 is above the range, 10 is below it.
    void theNotesLeaveTheFormWhole_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("typed");
        for (const char* language : {"en", "de", "ja", "fr", "es", "tr"})
            for (const char* typed : {"999", "10"})
                QTest::addRow("%s, %s", language, typed) << QString::fromLatin1(language) << QString::fromLatin1(typed);
    }
    // The profile step in its window of fixed size: a weight corrected as its field is left, and then an age,
    // bring a note each, and the form still shows whole down to its last line, without scrolling. Its rows
    // keep their full spacing where the form has the room.
    void theNotesLeaveTheFormWhole() {
        QFETCH(QString, language);
        QFETCH(QString, typed);
        LocalizationController::shared().setLanguage(language);
        const auto english = qScopeGuard([] { LocalizationController::shared().setLanguage(QStringLiteral("en")); });
        WindowFixture f;
        f.goTo(3);
        auto* weight = f.find<NumericStepper>(QStringLiteral("onboarding.step2.weight_field"));
        auto* age = f.find<NumericStepper>(QStringLiteral("onboarding.step2.age_field"));
        auto* scroll = f.find<QScrollArea>(QStringLiteral("onboarding.step2.scroll"));
        auto* helper = f.find<QLabel>(QStringLiteral("onboarding.step2.weight_helper"));
        QVERIFY(weight && age && scroll && helper);
        QApplication::processEvents();
        // The gap is measured from the bottom of the weight stepper to the top of the age stepper;
        // 12 px is the full row spacing.
        const int gap = age->mapTo(f.frame(), QPoint()).y() - weight->mapTo(f.frame(), QPoint(0, weight->height())).y();
        QVERIFY(gap <= 12);
        // Closer only as far as the form must be: a pixel more between each of its six rows would make it scroll.
        if (gap < 12)
            QVERIFY2(scroll->widget()->layout()->totalHeightForWidth(scroll->viewport()->width()) + 5 >
                         scroll->viewport()->height(),
                     qPrintable(QStringLiteral("%1 px between the rows of a form that has room").arg(gap)));

        // What keeps the form from showing whole once the note under `stepper` is laid out; empty when it shows
        // whole. It settles a turn or two of the event loop after the note shows.
        const auto fault = [&](NumericStepper* stepper) -> QString {
            // The checks run in order, and the first reason found is returned. The note must sit
            // under its field at full text height, and the form must have the height its rows need
            // with no scroll range. The last helper text must have its full height and end inside
            // the viewport.
            auto* note = f.find<QLabel>(stepper->objectName() + QStringLiteral(".note"));
            if (!note->isVisible() ||
                note->y() < stepper->mapTo(note->parentWidget(), QPoint(0, stepper->height())).y() ||
                note->height() < note->heightForWidth(note->width()))
                return QStringLiteral("the note is not laid out under its field");
            QWidget* form = scroll->widget();
            if (const int needs = form->layout()->totalHeightForWidth(form->width()); form->height() < needs)
                return QStringLiteral("the form is %1 px high for rows that take %2").arg(form->height()).arg(needs);
            if (const int scrolls = scroll->verticalScrollBar()->maximum(); scrolls > 0)
                return QStringLiteral("the form scrolls by %1 px").arg(scrolls);
            if (helper->height() < helper->heightForWidth(helper->width()))
                return QStringLiteral("the last text is %1 px high for lines %2 px high")
                    .arg(helper->height())
                    .arg(helper->heightForWidth(helper->width()));
            const int below =
                helper->mapTo(scroll->viewport(), QPoint(0, helper->height())).y() - scroll->viewport()->height();
            if (below > 0)
                return QStringLiteral("the last line reaches %1 px below the form's edge").arg(below);
            return {};
        };
        // The weight gets the typed value and the age gets 5, both outside their ranges, so each
        // brings a note. QTRY retries while the layout catches up.
        for (NumericStepper* stepper : {weight, age}) {
            stepper->field()->setFocus();
            stepper->field()->selectAll();
            QTest::keyClicks(stepper->field(), stepper == weight ? typed : QStringLiteral("5"));
            QTest::keyClick(stepper->field(), Qt::Key_Tab);
            QTRY_VERIFY2(fault(stepper).isEmpty(),
                         qPrintable(stepper->objectName() + QStringLiteral(": ") + fault(stepper)));
        }
    }

    // On step 4, switching language re-reads the title and Next's text from the new language but
    // keeps the step and its permissions view. Switching back restores the English text.
    void aLanguageChangeKeepsTheStep() {
        WindowFixture f;
        LocalizationController& localization = LocalizationController::shared();
        f.goTo(4);
        const QString englishNext = f.primary()->text();
        localization.setLanguage(QStringLiteral("ja"));
        QCOMPARE(f.model->currentStep(), 4);
        QCOMPARE(f.frame()->windowTitle(), text("onboarding.window.title"));
        QCOMPARE(f.frame()->windowTitle(), QStringLiteral("Nerloへようこそ"));
        QCOMPARE(f.primary()->text(), QStringLiteral("次へ"));
        QVERIFY(f.primary()->text() != englishNext);
        QCOMPARE(f.container()->currentStepView()->objectName(), QStringLiteral("onboarding.step.permissions"));
        localization.setLanguage(QStringLiteral("en"));
        QCOMPARE(f.primary()->text(), englishNext);
    }

    // After the store fails, the error label shows, no finish is recorded and Next is enabled
    // again. Return retries the commit, which finishes once; the error label is still visible at
    // that moment.
    void finishShowsAFailedCommitAndTriesAgain() {
        WindowFixture f;
        f.goTo(5);
        auto* error = f.find<TokenLabel>(QStringLiteral("onboarding.commit_error"));
        QVERIFY(!error->isVisible());
        f.store.failOperation(0);
        QTest::mouseClick(f.primary(), Qt::LeftButton);
        QTRY_VERIFY(error->isVisible());
        QCOMPARE(error->text(), text("onboarding.error.save_failed"));
        QCOMPARE(f.finishes, 0);
        QVERIFY(f.primary()->isEnabled());
        f.pressReturn();
        QTRY_COMPARE(f.finishes, 1);
        QVERIFY(error->isVisible());
        QVERIFY(f.settings.hasCompletedOnboarding());
    }

    // Return alone moves through steps 1 to 5. Tab is pressed at most ten times to reach the
    // reminder modes.
    void theStepsWorkFromTheKeyboard() {
        WindowFixture f;
        for (int step = 1; step < 5; ++step) {
            f.pressReturn();
            QCOMPARE(f.model->currentStep(), step + 1);
        }
        // Tab reaches the reminder modes; an arrow picks the other one.
        auto* notification = f.find<RadioOptionButton>(QStringLiteral("onboarding.reminders.mode.notification"));
        for (int i = 0; i < 10 && !notification->hasFocus(); ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f.frame(), Qt::Key_Tab);
        QVERIFY(notification->hasFocus());
        // The Down arrow moves the choice from the notification mode to silent, and finishing
        // stores that mode in the settings.
        QTest::keyClick(notification, Qt::Key_Down);
        QCOMPARE(f.model->draft().reminderMode, ReminderMode::silent);
        f.pressReturn();
        QTRY_COMPARE(f.finishes, 1);
        QCOMPARE(f.settings.reminderMode(), ReminderMode::silent);
    }

    // The launch switch starts on. Turning it off only changes the model's pending choice, and the
    // login item is not called, neither then nor when leaving the step.
    void thePreferencesSwitchOnlyRecordsTheLaunchChoice() {
        WindowFixture f;
        f.goTo(2);
        QVERIFY(f.find<QWidget>(QStringLiteral("onboarding.preferences.theme")));
        QVERIFY(f.find<QWidget>(QStringLiteral("onboarding.preferences.language")));
        auto* launch = f.find<SettingsSwitch>(QStringLiteral("onboarding.preferences.launch_at_login"));
        QVERIFY(launch);
        QVERIFY(launch->isChecked());
        QTest::mouseClick(launch, Qt::LeftButton);
        QVERIFY(!f.model->pendingLaunchAtLogin());
        QVERIFY(!launch->isChecked());
        QCOMPARE(f.loginItem.setCalls, 0);
        f.goTo(3);
        QCOMPARE(f.loginItem.setCalls, 0);
        QVERIFY(!f.loginItem.registered);
        // No login-item error is ever shown here.
        QVERIFY(!f.frame()->findChild<QWidget*>(QStringLiteral("onboarding.preferences.login_item_error")));
    }

    // Each row pairs the probe's status with the status the card must show.
    void thePermissionStepOffersWhatFitsTheStatus_data() {
        QTest::addColumn<QuendrelKit::UNAuthorizationStatus>("status");
        QTest::addColumn<PermissionStatus>("shown");
        QTest::newRow("not asked") << QuendrelKit::UNAuthorizationStatus::notDetermined
                                   << PermissionStatus::notRequested;
        QTest::newRow("allowed") << QuendrelKit::UNAuthorizationStatus::authorized << PermissionStatus::granted;
        QTest::newRow("refused") << QuendrelKit::UNAuthorizationStatus::denied << PermissionStatus::denied;
    }
    void thePermissionStepOffersWhatFitsTheStatus() {
        QFETCH(QuendrelKit::UNAuthorizationStatus, status);
        QFETCH(PermissionStatus, shown);
        WindowFixture f(status);
        f.goTo(4);
        // The fourth step's view is a Step3Permissions, the view named
        // "onboarding.step.permissions" in the language test above.
        PermissionCard* card = static_cast<Step3Permissions*>(f.container()->currentStepView())->card();
        QCOMPARE(card->status(), shown);
        // Allow shows only while the permission has not been asked, and the settings button only
        // when it was refused.
        QCOMPARE(card->allowButton()->isVisible(), shown == PermissionStatus::notRequested);
        QCOMPARE(card->openSettingsButton()->isVisible(), shown == PermissionStatus::denied);
        // Leaving the step may happen whatever the permission.
        QVERIFY(f.primary()->isEnabled());
    }

    // Clicking Allow queues the request, so deliverQueued is needed before the card shows it as
    // requesting. The probe holds the one request until answer() resolves it, after which the card
    // shows granted and stops requesting.
    void allowShowsTheRequestUntilItEnds() {
        WindowFixture f;
        f.goTo(4);
        PermissionCard* card = static_cast<Step3Permissions*>(f.container()->currentStepView())->card();
        QTest::mouseClick(card->allowButton(), Qt::LeftButton);
        Testing::deliverQueued();
        QVERIFY(card->isRequesting());
        QVERIFY(!card->allowButton()->isEnabled() || !card->allowButton()->isVisible());
        QCOMPARE(f.probe->requests.size(), size_t(1));
        f.probe->answer(true);
        QTRY_COMPARE(card->status(), PermissionStatus::granted);
        QVERIFY(!card->isRequesting());
    }

    // Allow pressed from the keyboard goes away under the focus; the ring then stands on the button Return
    // presses, never on Back.
    void afterAllowTheRingShowsWhatReturnDoes_data() {
        QTest::addColumn<bool>("granted");
        QTest::newRow("allowed") << true;
        QTest::newRow("not allowed") << false;
    }
    // Allow is reached by Tab and pressed with Space. Focus moves to Next while the request runs
    // and stays there after the answer, whatever it is. So Return moves on to step 5.
    void afterAllowTheRingShowsWhatReturnDoes() {
        QFETCH(bool, granted);
        WindowFixture f;
        f.goTo(4);
        PermissionCard* card = static_cast<Step3Permissions*>(f.container()->currentStepView())->card();
        QWidget* allow = card->allowButton();
        for (int i = 0; i < 10 && !allow->hasFocus(); ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f.frame(), Qt::Key_Tab);
        QVERIFY(allow->hasFocus());
        QTest::keyClick(allow, Qt::Key_Space);
        Testing::deliverQueued();
        QCOMPARE(f.probe->requests.size(), size_t(1));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.primary()));
        f.probe->answer(granted);
        QTRY_VERIFY(!card->isRequesting());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.primary()));
        f.pressReturn();
        QCOMPARE(f.model->currentStep(), 5);
    }

    // Reached by Tab, the filled Allow and the filled Next show a ring that does not vanish into their fill.
    void filledButtonsShowTheirFocusRing() {
        WindowFixture f;
        f.goTo(4);
        PermissionCard* card = static_cast<Step3Permissions*>(f.container()->currentStepView())->card();
        for (QWidget* button : {card->allowButton(), static_cast<QWidget*>(f.primary())}) {
            // A point 3 px below the top edge, in the middle, lies where the ring is drawn:
            // unfocused it shows the accent fill, and focused by keyboard it shows the inverse
            // text colour.
            const QPoint ringInside(button->width() / 2, 3);
            button->clearFocus();
            const QColor unfocused = button->grab().toImage().pixelColor(ringInside);
            QCOMPARE(unfocused.rgb(), Theme::color(ColorToken::Accent).rgb());
            // As Tab brings it.
            Painting::setKeyboardActedLast(true);
            button->setFocus(Qt::TabFocusReason);
            QVERIFY(button->hasFocus());
            const QColor focused = button->grab().toImage().pixelColor(ringInside);
            QVERIFY2(focused.rgb() == Theme::color(ColorToken::TextInverse).rgb(),
                     qPrintable(button->objectName() + QLatin1Char(' ') + focused.name()));
        }
    }

    // With the permission refused, the centre polls while step 4 is shown. Changing the probe and
    // advancing the fake timers by 2 s lets a poll see the grant. Leaving the step stops polling.
    void aPermissionGrantedElsewhereShowsWhileTheStepIsOnScreen() {
        WindowFixture f(QuendrelKit::UNAuthorizationStatus::denied);
        f.goTo(4);
        PermissionCard* card = static_cast<Step3Permissions*>(f.container()->currentStepView())->card();
        QVERIFY(f.centre().isPolling());
        f.probe->status = QuendrelKit::UNAuthorizationStatus::authorized;
        f.timers.advance(std::chrono::seconds(2));
        QTRY_COMPARE(card->status(), PermissionStatus::granted);
        f.goTo(5);
        QVERIFY(!f.centre().isPolling());
    }

    // Every control of every step has a role and a name for assistive technology.
    void everyControlIsNamed() {
        // The whole accessible tree is walked on each step; invisible elements and their children
        // are skipped. Any element with one of the listed control roles needs a name that is not
        // blank after trimming. Unnamed ones are reported by object name, or "?" when no object is
        // behind the element.
        WindowFixture f;
        for (int step = 1; step <= 5; ++step) {
            f.model->setCurrentStep(step);
            QStringList unnamed;
            std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* element) {
                if (!element || element->state().invisible)
                    return;
                static const QList<QAccessible::Role> controls{
                    QAccessible::PushButton, QAccessible::RadioButton, QAccessible::CheckBox,
                    QAccessible::ComboBox,   QAccessible::SpinBox,     QAccessible::EditableText,
                    QAccessible::Slider,     QAccessible::Indicator,   QAccessible::ButtonMenu};
                if (controls.contains(element->role()) && element->text(QAccessible::Name).trimmed().isEmpty())
                    unnamed.append(element->object() ? element->object()->objectName() : QStringLiteral("?"));
                for (int i = 0; i < element->childCount(); ++i)
                    walk(element->child(i));
            };
            walk(QAccessible::queryAccessibleInterface(f.frame()));
            QVERIFY2(unnamed.isEmpty(),
                     qPrintable(QStringLiteral("step %1: unnamed %2").arg(step).arg(unnamed.join(u", "))));
        }
    }
};

NERLO_TEST_GUI_MAIN(OnboardingWindowTest)
#include "tst_onboardingwindow.moc"
