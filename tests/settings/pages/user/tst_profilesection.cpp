#include "FakeTime.h"
#include "GuiTestMain.h"
#include "PixelTesting.h"
#include "SettingsPagesFixture.h"
#include "app/interface/widgets/Contrast.h"
#include "app/interface/widgets/IconButton.h"
#include "app/interface/widgets/InAppToast.h"
#include "app/interface/widgets/NumericStepper.h"
#include "app/interface/widgets/Theme.h"
#include "app/settings/controls/SettingsChoiceTile.h"
#include "app/settings/controls/SettingsSegmented.h"
#include "app/settings/pages/user/ProfileSection.h"
#include "platform/core/LocalizedBundle.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

using namespace Nerlo;
using Testing::click;
using Testing::find;

namespace {

struct PageFixture : Testing::SettingsPagesFixture {
    explicit PageFixture(std::optional<UnitSystem> unit = UnitSystem::ml, double weightKg = 70) {
        if (!unit)
            return;
        Testing::storeDefaultProfile(store);
        UserProfile profile = *Testing::await(profiles.load());
        profile.unitSystem = *unit;
        profile.weightKg = weightKg;
        Testing::await(profiles.save(profile));
    }
    ProfileSection& makePage() {
        page = std::make_unique<ProfileSection>(profiles, goals, nullptr, timers);
        page->resize(760, 900);
        page->show();
        page->activateWindow();
        if (!QTest::qWaitForWindowActive(page.get()))
            qWarning("the page never became active");
        return *page;
    }
    // The page in a language and at a size, its profile loaded.
    ProfileSection& makePageIn(const QString& language, QSize size) {
        Testing::setLanguage(language);
        makePage();
        page->resize(size);
        Testing::settle(store);
        return *page;
    }
    UserProfile storedProfile() { return *Testing::await(profiles.load()); }
    // A weight outside today's range, as an older build may have stored it, behind the repository's back.
    void storeAsAnOlderBuild(double weightKg) {
        UserProfile old = storedProfile();
        old.weightKg = weightKg;
        Testing::await(store.performBackground([old](StoreContext& c) { UserProfileRepository::upsert(old, c); }));
        Testing::await(profiles.load());
    }
    NumericStepper* weight() { return find<NumericStepper>(page.get(), QStringLiteral("settings.profile.weight")); }
    void typeInto(NumericStepper* stepper, const QString& text) {
        stepper->field()->setFocus(Qt::TabFocusReason);
        stepper->field()->selectAll();
        QTest::keyClicks(stepper->field(), text);
        QTest::keyClick(stepper->field(), Qt::Key_Return);
        Testing::settle(store);
    }

    Testing::FakeMonotonicClock monotonic;
    Testing::FakeTimerFactory timers{monotonic};
    std::unique_ptr<ProfileSection> page;
};

// The saved note's rows: each language at the settings window's size and at its smallest.
void addSavedNoteRows() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("size");
    for (const char* language : {"en", "de", "fr", "es", "tr", "ja"}) {
        QTest::addRow("%s, window", language) << QString::fromLatin1(language) << QSize(680, 600);
        QTest::addRow("%s, smallest window", language) << QString::fromLatin1(language) << QSize(500, 480);
    }
}

} // namespace

class ProfileSectionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Testing::setLanguage(QStringLiteral("en")); }

    void loadingThenTheForm() {
        PageFixture f;
        ProfileSection page(f.profiles, f.goals);
        QWidget* loading = find(&page, QStringLiteral("settings.profile.loading"));
        QWidget* card = find(&page, QStringLiteral("settings.profile.goal_card"));
        QVERIFY(loading->isVisibleTo(&page));
        QVERIFY(!card->isVisibleTo(&page));
        Testing::settle(f.store);
        QVERIFY(!loading->isVisibleTo(&page));
        QVERIFY(card->isVisibleTo(&page));
        QVERIFY(find<SettingsChoiceTile>(&page, QStringLiteral("settings.profile.units.metric"))->isSelected());
    }

    void readout_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("number");
        QTest::newRow("en ml") << QStringLiteral("en_US") << int(UnitSystem::ml) << QStringLiteral("2,300");
        QTest::newRow("de ml") << QStringLiteral("de_DE") << int(UnitSystem::ml) << QStringLiteral("2.300");
        QTest::newRow("en oz") << QStringLiteral("en_US") << int(UnitSystem::oz) << QStringLiteral("77.8");
        QTest::newRow("de oz") << QStringLiteral("de_DE") << int(UnitSystem::oz) << QStringLiteral("77,8");
    }

    void readout() {
        QFETCH(QString, language);
        QFETCH(int, unit);
        QFETCH(QString, number);
        PageFixture f{UnitSystem(unit)};
        f.makePage();
        f.page->setLocale(QLocale(language));
        Testing::settle(f.store);
        QCOMPARE(f.page->profileViewModel().previewGoalMl(), 2300.0);
        QCOMPARE(f.page->readout()->text(), number);
    }

    // In the dark appearance the goal card is no light slab: a dark card whose figure and texts read at 4.5:1
    // on it. The form's steppers share one width, so their left edges line up, in either unit.
    void theGoalCardIsDarkInTheDarkAndTheSteppersLineUp_data() {
        QTest::addColumn<int>("unit");
        QTest::newRow("ml") << int(UnitSystem::ml);
        QTest::newRow("oz") << int(UnitSystem::oz);
    }
    void theGoalCardIsDarkInTheDarkAndTheSteppersLineUp() {
        QFETCH(int, unit);
        PageFixture f{UnitSystem(unit)};
        f.makePage();
        Testing::settle(f.store);
        auto* age = find<NumericStepper>(f.page.get(), QStringLiteral("settings.profile.age"));
        QCOMPARE(f.weight()->width(), age->width());
        QCOMPARE(f.weight()->geometry().left(), age->geometry().left());

        Theme::shared().setPreference(QStringLiteral("dark"));
        QWidget* card = find(f.page.get(), QStringLiteral("settings.profile.goal_card"));
        const QImage drawn = card->grab().toImage();
        const QColor fill = drawn.pixelColor(card->width() / 2, 4);
        const QColor ground = Theme::color(ColorToken::Background, Appearance::dark);
        QVERIFY2(Contrast::ratio(fill, ground) < 1.5, qPrintable(fill.name()));
        for (const char* name :
             {"settings.profile.goal_number", "settings.profile.goal_caption", "settings.profile.goal_preview"}) {
            QWidget* text = find(f.page.get(), QLatin1String(name));
            const QRect area(text->mapTo(card, QPoint(0, 0)), text->size());
            double strongest = 1;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    strongest = std::max(strongest, Contrast::ratio(drawn.pixelColor(x, y), fill));
            QVERIFY2(strongest >= 4.5, qPrintable(QStringLiteral("%1: %2:1").arg(QLatin1String(name)).arg(strongest)));
        }
        Theme::shared().setPreference(QStringLiteral("auto"));
    }

    void weightChangeShowsTheToastForThreeSeconds() {
        PageFixture f;
        f.makePage();
        Testing::settle(f.store);
        InAppToast* toast = find<InAppToast>(f.page.get(), QStringLiteral("settings.profile.toast"));
        QVERIFY(!toast->isVisible());
        f.weight()->increment();
        Testing::settle(f.store);
        QCOMPARE(f.storedProfile().weightKg, 70.5);
        QVERIFY(toast->isVisible());
        const QString goal = format(UnitSystem::ml, f.page->profileViewModel().saveOutcome()->goalMl);
        QCOMPARE(toast->messageText(), QStringLiteral("Saved. Your daily goal is %1.").arg(goal));
        QVERIFY(f.page->rect().contains(toast->geometry()));

        f.timers.advance(std::chrono::milliseconds(2900));
        QVERIFY(toast->isVisible());
        f.timers.advance(std::chrono::milliseconds(200));
        QVERIFY(!toast->isVisible());
        QCOMPARE(f.page->profileViewModel().saveOutcome(), std::nullopt);
    }

    // The page closed (a tab switch, the window shut) while the saved note is still leaving: nothing of the
    // page is touched once it has gone.
    void destroyedWhileTheSavedNoteLeaves() {
        PageFixture f;
        // What a page being destroyed touches lies in freed memory, which a crash reveals only some of the time.
        for (int round = 0; round < 40; ++round) {
            f.makePage();
            Testing::settle(f.store);
            f.weight()->increment();
            Testing::settle(f.store);
            InAppToast* toast = find<InAppToast>(f.page.get(), QStringLiteral("settings.profile.toast"));
            QVERIFY(toast->isVisible());
            f.timers.advance(std::chrono::milliseconds(3100));
            QVERIFY(!toast->isVisible());
            f.page.reset();
        }
    }

    // The saved note is as high as its text: no line of it is cut at the top or the bottom, in any language,
    // at the settings window's size and at its smallest.
    void savedNoteHoldsItsWholeText_data() { addSavedNoteRows(); }
    void savedNoteHoldsItsWholeText() {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        PageFixture f;
        f.makePageIn(language, size);
        f.weight()->increment();
        Testing::settle(f.store);
        InAppToast* toast = find<InAppToast>(f.page.get(), QStringLiteral("settings.profile.toast"));
        QVERIFY(toast->isVisible());
        QTRY_VERIFY(!toast->geometry().isEmpty());
        auto* message = toast->findChild<QLabel*>();
        QVERIFY(message);
        QCOMPARE(message->text(), toast->messageText());
        // Once the layout has settled.
        QTRY_VERIFY2(message->height() >= message->heightForWidth(message->width()),
                     qPrintable(QStringLiteral("\"%1\" needs %2 px, has %3 px at %4 px wide")
                                    .arg(message->text())
                                    .arg(message->heightForWidth(message->width()))
                                    .arg(message->height())
                                    .arg(message->width())));
        QVERIFY(toast->rect().contains(message->geometry()));
        QVERIFY(f.page->rect().contains(QRect(toast->mapTo(f.page.get(), QPoint()), toast->size())));
    }

    // The saved note covers no control while it shows, in any language, at the settings window's size and at
    // its smallest, with the page scrolled to its end: the unit tile that has the focus there stays whole in
    // view.
    // Once the note has gone the page has its room back.
    void savedNoteCoversNothing_data() { addSavedNoteRows(); }
    void savedNoteCoversNothing() {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        PageFixture f;
        f.makePageIn(language, size);
        auto* scroll = f.page->findChild<QScrollArea*>();
        QVERIFY(scroll);
        const int roomBefore = scroll->viewport()->height();
        QApplication::processEvents();
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        auto* imperial = find<QAbstractButton>(f.page.get(), QStringLiteral("settings.profile.units.imperial"));
        click(imperial);
        imperial->setFocus();
        Testing::settle(f.store);
        f.weight()->increment();
        Testing::settle(f.store);

        InAppToast* toast = find<InAppToast>(f.page.get(), QStringLiteral("settings.profile.toast"));
        QVERIFY(toast->isVisible());
        const QRect note(toast->mapTo(f.page.get(), QPoint()), toast->size());
        QVERIFY(f.page->rect().contains(note));
        const QRect view(scroll->viewport()->mapTo(f.page.get(), QPoint()), scroll->viewport()->size());
        QStringList covered;
        for (QWidget* control : scroll->widget()->findChildren<QWidget*>()) {
            if (!control->isVisible() || !control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty())
                continue;
            const QRect shown = QRect(control->mapTo(f.page.get(), QPoint()), control->size()) & view;
            if (!shown.intersects(note))
                continue;
            auto* label = qobject_cast<QLabel*>(control);
            covered.append(label ? label->text() : QString::fromLatin1(control->metaObject()->className()));
        }
        QVERIFY2(covered.isEmpty(), qPrintable(covered.join(QStringLiteral(", "))));
        const QRect tile(imperial->mapTo(f.page.get(), QPoint()), imperial->size());
        QVERIFY2(view.contains(tile), "the focused tile went out of view");

        toast->closeButton()->click();
        QTRY_COMPARE(scroll->viewport()->height(), roomBefore);
    }

    // A weight outside the row's range is corrected: the end of the range is stored and shown at once, with
    // why, and the note stays while that number stands.
    void weightRange_data() {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("storedKg");
        QTest::addColumn<bool>("corrected");
        const int kg = int(UnitSystem::ml);
        const int lb = int(UnitSystem::oz);
        QTest::newRow("30 kg") << kg << QStringLiteral("30") << 30.0 << false;
        QTest::newRow("29.5 kg keeps 30") << kg << QStringLiteral("29.5") << 30.0 << true;
        QTest::newRow("250 kg") << kg << QStringLiteral("250") << 250.0 << false;
        QTest::newRow("250.5 kg keeps 250") << kg << QStringLiteral("250.5") << 250.0 << true;
        QTest::newRow("67 lb") << lb << QStringLiteral("67") << 67 / ProfileSection::poundsPerKilogram << false;
        QTest::newRow("60 lb keeps 67") << lb << QStringLiteral("60") << 67 / ProfileSection::poundsPerKilogram << true;
        QTest::newRow("550 lb") << lb << QStringLiteral("550") << 550 / ProfileSection::poundsPerKilogram << false;
        QTest::newRow("600 lb keeps 550")
            << lb << QStringLiteral("600") << 550 / ProfileSection::poundsPerKilogram << true;
    }

    void weightRange() {
        QFETCH(int, unit);
        QFETCH(QString, typed);
        QFETCH(double, storedKg);
        QFETCH(bool, corrected);
        PageFixture f{UnitSystem(unit)};
        f.makePage();
        Testing::settle(f.store);
        QCOMPARE(f.page->massUnit(), unit == int(UnitSystem::oz) ? ProfileMassUnit::lb : ProfileMassUnit::kg);
        const double before = f.storedProfile().weightKg;
        f.typeInto(f.weight(), typed);
        auto* note = find<QLabel>(f.page.get(), QStringLiteral("settings.profile.weight.note"));
        QVERIFY(note);
        QCOMPARE(note->isVisible(), corrected);
        QVERIFY(f.storedProfile().weightKg != before);
        QCOMPARE(f.storedProfile().weightKg, storedKg);
        QVERIFY(storedKg >= 30 && storedKg <= 250);
        QTest::keyClick(f.weight()->field(), Qt::Key_Return);
        Testing::settle(f.store);
        QCOMPARE(note->isVisible(), corrected);
        QCOMPARE(f.storedProfile().weightKg, storedKg);
    }

    // A weight typed outside the range and left with Tab, or followed by a click on another control, is
    // stored at once and the goal card shows its goal, exactly as for the end of the range typed, in
    // kilograms and pounds.
    void aCorrectedWeightMovesTheGoalAtOnce_data() {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("inRange");
        QTest::addColumn<bool>("byClick"); // a click on the activity rather than Tab
        const int kg = int(UnitSystem::ml);
        const int lb = int(UnitSystem::oz);
        QTest::newRow("10 kg, Tab") << kg << QStringLiteral("10") << QStringLiteral("30") << false;
        QTest::newRow("999 kg, click") << kg << QStringLiteral("999") << QStringLiteral("250") << true;
        QTest::newRow("10 lb, Tab") << lb << QStringLiteral("10") << QStringLiteral("67") << false;
    }
    void aCorrectedWeightMovesTheGoalAtOnce() {
        QFETCH(int, unit);
        QFETCH(QString, typed);
        QFETCH(QString, inRange);
        QFETCH(bool, byClick);
        const auto after = [&](const QString& weightTyped) {
            PageFixture f{UnitSystem(unit)};
            f.makePage();
            Testing::settle(f.store);
            NumericStepper* weight = f.weight();
            weight->field()->setFocus(Qt::TabFocusReason);
            weight->field()->selectAll();
            QTest::keyClicks(weight->field(), weightTyped);
            if (byClick)
                click(find<SettingsSegmented>(f.page.get(), QStringLiteral("settings.profile.activity"))
                          ->segmentButton(1));
            else
                QTest::keyClick(weight->field(), Qt::Key_Tab);
            Testing::settle(f.store);
            return std::tuple(f.storedProfile().weightKg, f.page->readout()->text(), weight->field()->text());
        };
        const auto [correctedKg, correctedGoal, correctedShown] = after(typed);
        const auto [typedKg, typedGoal, typedShown] = after(inRange);
        QCOMPARE(correctedKg, typedKg);
        QCOMPARE(correctedGoal, typedGoal);
        QCOMPARE(correctedShown, typedShown);
        const auto [untouchedKg, untouchedGoal, untouchedShown] = after(QString());
        QVERIFY(correctedKg != untouchedKg);
        QVERIFY(correctedGoal != untouchedGoal);
    }

    // A weight typed beyond the range is corrected and stored at once, beside the "Saved" note: what the field
    // shows then is no error and has no error look, and the note says what was corrected in a quiet colour. A
    // stored weight the range refuses keeps the error look.
    void aCorrectedWeightOnceSavedIsNoError() {
        const QColor danger = Theme::color(ColorToken::Danger);
        {
            PageFixture f;
            f.makePage();
            Testing::settle(f.store);
            NumericStepper* weight = f.weight();
            f.typeInto(weight, QStringLiteral("10"));
            QCOMPARE(f.storedProfile().weightKg, 30.0);
            QVERIFY(find<InAppToast>(f.page.get(), QStringLiteral("settings.profile.toast"))->isVisible());
            auto* note = find<QLabel>(f.page.get(), QStringLiteral("settings.profile.weight.note"));
            QVERIFY(note->isVisible() && !note->text().isEmpty());
            QCOMPARE(Testing::pixelsNear(weight->grab().toImage(), danger), 0);
            QCOMPARE(Testing::pixelsNear(note->grab().toImage(), danger), 0);
        }
        // Stored by an older build.
        PageFixture f;
        f.storeAsAnOlderBuild(20);
        f.makePage();
        Testing::settle(f.store);
        QVERIFY(f.weight()->isInvalid());
        QVERIFY(Testing::pixelsNear(f.weight()->grab().toImage(), danger) > 0);
    }

    // Digits typed, then a click on a segmented control or a unit tile, without Tab: what was typed is stored,
    // and stays in its field, along with the click's own change.
    void aTypedNumberSurvivesAClickElsewhere_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("segment"); // for a segmented control
        QTest::newRow("sex") << QStringLiteral("settings.profile.sex") << 1;
        QTest::newRow("activity") << QStringLiteral("settings.profile.activity") << 2;
        QTest::newRow("goal source") << QStringLiteral("settings.profile.goal_source") << 1;
        QTest::newRow("imperial") << QStringLiteral("settings.profile.units.imperial") << -1;
    }
    void aTypedNumberSurvivesAClickElsewhere() {
        QFETCH(QString, control);
        QFETCH(int, segment);
        PageFixture f;
        f.makePage();
        Testing::settle(f.store);
        auto* age = find<NumericStepper>(f.page.get(), QStringLiteral("settings.profile.age"));
        age->field()->setFocus(Qt::TabFocusReason);
        age->field()->selectAll();
        QTest::keyClicks(age->field(), QStringLiteral("45"));
        if (segment >= 0)
            click(find<SettingsSegmented>(f.page.get(), control)->segmentButton(segment));
        else
            click(find(f.page.get(), control));
        QCOMPARE(age->field()->text(), QStringLiteral("45"));
        Testing::settle(f.store);
        const UserProfile stored = f.storedProfile();
        QCOMPARE(stored.age, 45);
        QCOMPARE(age->field()->text(), QStringLiteral("45"));
        QVERIFY(stored.sex == Sex::male || control != QLatin1String("settings.profile.sex"));
        QVERIFY(stored.activityLevel == ActivityLevel::high || control != QLatin1String("settings.profile.activity"));
        QVERIFY(stored.goalSource == GoalSource::manual || control != QLatin1String("settings.profile.goal_source"));
        QVERIFY(stored.unitSystem == UnitSystem::oz || control != QLatin1String("settings.profile.units.imperial"));
    }

    // Digits beyond the range typed, then at once a click on a control below the field: the click counts where
    // the pointer was pressed and released, although the correction's note appears under the field meanwhile
    // and moves the rows below it down.
    void aClickRightAfterACorrectedNumberLands() {
        PageFixture f;
        f.makePage();
        Testing::settle(f.store);
        NumericStepper* weight = f.weight();
        weight->field()->setFocus(Qt::TabFocusReason);
        weight->field()->selectAll();
        QTest::keyClicks(weight->field(), QStringLiteral("999"));
        QWidget* high =
            find<SettingsSegmented>(f.page.get(), QStringLiteral("settings.profile.activity"))->segmentButton(2);
        const QPoint at = high->mapTo(f.page.get(), high->rect().center());
        // Through the window, as the pointer does: the release goes to the control the press went to.
        QTest::mousePress(f.page->windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(f.page->windowHandle(), Qt::LeftButton, {}, at);
        Testing::settle(f.store);
        const UserProfile stored = f.storedProfile();
        QCOMPARE(stored.weightKg, 250.0);
        QCOMPARE(stored.activityLevel, ActivityLevel::high);
        QTRY_VERIFY(find<QLabel>(f.page.get(), QStringLiteral("settings.profile.weight.note"))->isVisible());
    }

    // A manual goal typed as a German writes it.
    void manualGoalInGerman() {
        Testing::setLanguage(QStringLiteral("de"));
        PageFixture f;
        f.makePage();
        f.page->setLocale(QLocale(QLocale::German));
        Testing::settle(f.store);
        click(find<SettingsSegmented>(f.page.get(), QStringLiteral("settings.profile.goal_source"))->segmentButton(1));
        Testing::settle(f.store);
        auto* goal = find<NumericStepper>(f.page.get(), QStringLiteral("settings.profile.manual_goal_field"));
        f.typeInto(goal, QStringLiteral("2.500"));
        QCOMPARE(f.storedProfile().manualGoalMl, 2500.0);
        QCOMPARE(goal->field()->text(), QStringLiteral("2.500"));
        f.typeInto(goal, QStringLiteral("7.000"));
        auto* note = find<QLabel>(f.page.get(), QStringLiteral("settings.profile.manual_goal_field.note"));
        QVERIFY(note && note->isVisible());
        QCOMPARE(note->text(), QStringLiteral("Größer als erlaubt, daher auf 6.000 ml geändert."));
        QCOMPARE(f.storedProfile().manualGoalMl, 6000.0);
    }

    // The page as a window of its own, closed by its destruction over a weight typed beyond the range: the
    // focus the closing takes from the field commits nothing into the page's models, already gone by then.
    void destroyedOverACorrectionStoresNothing() {
        PageFixture f;
        f.makePage();
        Testing::settle(f.store);
        f.weight()->field()->setFocus(Qt::TabFocusReason);
        f.weight()->field()->selectAll();
        QTest::keyClicks(f.weight()->field(), QStringLiteral("29.5"));
        QVERIFY(f.weight()->field()->hasFocus());
        f.page.reset();
        Testing::settle(f.store);
        QCOMPARE(f.storedProfile().weightKg, 70.0);
    }

    void weightBelowThePoundRangeIsShownAsStored() {
        PageFixture f(UnitSystem::oz, 30);
        f.makePage();
        Testing::settle(f.store);
        NumericStepper* weight = f.weight();
        QCOMPARE(weight->displayText(), QStringLiteral("66"));
        weight->field()->setFocus(Qt::TabFocusReason);
        find<QAbstractButton>(f.page.get(), QStringLiteral("settings.profile.units.imperial"))->setFocus();
        Testing::settle(f.store);
        QCOMPARE(f.storedProfile().weightKg, 30.0);
    }

    // A 20 kg weight stored by an older build: marked, every other field still stored, the weight's
    // own steps land in the range.
    void aStoredWeightOutsideTheRangeLocksNothing() {
        PageFixture f;
        f.storeAsAnOlderBuild(20);
        f.makePage();
        Testing::settle(f.store);
        NumericStepper* weight = f.weight();
        QCOMPARE(weight->displayText(), QStringLiteral("20.0"));
        QVERIFY(weight->isInvalid());
        f.typeInto(find<NumericStepper>(f.page.get(), QStringLiteral("settings.profile.age")), QStringLiteral("45"));
        QCOMPARE(f.storedProfile().age, 45);
        click(find<SettingsSegmented>(f.page.get(), QStringLiteral("settings.profile.sex"))->segmentButton(1));
        Testing::settle(f.store);
        QCOMPARE(f.storedProfile().sex, Sex::male);
        QCOMPARE(f.storedProfile().weightKg, 20.0);
        QVERIFY(weight->isInvalid());

        weight->increment();
        Testing::settle(f.store);
        QCOMPARE(f.storedProfile().weightKg, 30.0);
        QVERIFY(!weight->isInvalid());
    }

    // An edit the store does not take: the row shows the stored weight again and a warning says why.
    void aRefusedEditIsTakenBackWithTheReason() {
        PageFixture f;
        f.makePage();
        Testing::settle(f.store);
        InAppToast* warning = find<InAppToast>(f.page.get(), QStringLiteral("settings.profile.error_toast"));
        QVERIFY(!warning->isVisible());
        f.store.failOperation(0);
        f.typeInto(f.weight(), QStringLiteral("82"));
        f.store.failOperation(-1);
        // Read before the store is (a load publishes the stored profile to the page).
        QCOMPARE(f.weight()->displayText(), QStringLiteral("70.0"));
        QVERIFY(warning->isVisible());
        QCOMPARE(warning->kind(), InAppToastKind::warning);
        QCOMPARE(warning->messageText(), localizedString(QStringLiteral("settings.profile.error.not_saved")));
        QVERIFY(!find<InAppToast>(f.page.get(), QStringLiteral("settings.profile.toast"))->isVisible());
        QCOMPARE(f.storedProfile().weightKg, 70.0);

        f.typeInto(f.weight(), QStringLiteral("82"));
        QCOMPARE(f.storedProfile().weightKg, 82.0);
        QVERIFY(!warning->isVisible());
    }

    void imperialTileSwitchesTheWeightRowAtOnce() {
        PageFixture f;
        f.makePage();
        Testing::settle(f.store);
        QCOMPARE(f.weight()->displayText(), QStringLiteral("70.0"));
        {
            Testing::StoreHold hold(f.store);
            click(find(f.page.get(), QStringLiteral("settings.profile.units.imperial")));
            QCOMPARE(f.page->massUnit(), ProfileMassUnit::lb);
            QCOMPARE(f.weight()->displayText(), QStringLiteral("154"));
            QCOMPARE(f.weight()->upper(), 550.0);
        }
        Testing::settle(f.store);
        QCOMPARE(f.storedProfile().unitSystem, UnitSystem::oz);
        QCOMPARE(f.storedProfile().weightKg, 70.0);
        QVERIFY(
            find<SettingsChoiceTile>(f.page.get(), QStringLiteral("settings.profile.units.imperial"))->isSelected());
    }

    void manualGoal_data() {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("shownAfterSwitch");
        QTest::addColumn<double>("storedMl");
        QTest::newRow("ml up") << int(UnitSystem::ml) << 2 << QStringLiteral("2,000") << 2100.0;
        QTest::newRow("oz lower end") << int(UnitSystem::oz) << -60 << QStringLiteral("67.6") << 500.0;
        QTest::newRow("oz upper end") << int(UnitSystem::oz) << 200 << QStringLiteral("67.6") << 6000.0;
    }

    void manualGoal() {
        QFETCH(int, unit);
        QFETCH(int, steps);
        QFETCH(QString, shownAfterSwitch);
        QFETCH(double, storedMl);
        PageFixture f{UnitSystem(unit)};
        f.makePage();
        Testing::settle(f.store);
        auto* source = find<SettingsSegmented>(f.page.get(), QStringLiteral("settings.profile.goal_source"));
        click(source->segmentButton(1));
        Testing::settle(f.store);
        auto* field = find<NumericStepper>(f.page.get(), QStringLiteral("settings.profile.manual_goal_field"));
        QVERIFY(field->isVisible());
        QCOMPARE(field->displayText(), shownAfterSwitch);
        for (int i = 0; i < std::abs(steps); ++i)
            steps > 0 ? field->increment() : field->decrement();
        Testing::settle(f.store);
        QCOMPARE(f.storedProfile().manualGoalMl, storedMl);
        QVERIFY(f.page->goalUnitsViewModel().validationMessage().isEmpty());
    }
};

NERLO_TEST_GUI_MAIN(ProfileSectionTest)
#include "tst_profilesection.moc"
