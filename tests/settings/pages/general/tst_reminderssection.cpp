/*
 * Drives the reminders section of the General settings page against a fixture's settings store,
 * persistence store and, when given, its engine. Opening the page or changing the store straight
 * through its setters must write nothing back. Each edit made on the page must store one value and
 * re-arm once, or not at all when there is no engine. Each test builds its own fixture and Page,
 * so the only state one test can leave for the next is the shared language, which the two language
 * tests set back to English with scope guards. Further tests check how the wheel is routed between
 * the scrolling page and its controls, the quiet-hours warning, the preview's texts in six
 * languages, and accessible names and tab order.
 */
#include "DrawnText.h"
#include "GeneralPagesFixture.h"
#include "GuiTestMain.h"
#include "WheelTesting.h"
#include "app/interface/widgets/Theme.h"
#include "app/interface/widgets/TimePickerControl.h"
#include "app/interface/widgets/TokenLabel.h"
#include "app/settings/controls/SettingsChoiceTile.h"
#include "app/settings/controls/SettingsSwitch.h"
#include "app/settings/models/RemindersSectionModel.h"
#include "app/settings/pages/general/IntervalSlider.h"
#include "app/settings/pages/general/LocalizationController.h"
#include "app/settings/pages/general/ReminderNotificationPreview.h"
#include "app/settings/pages/general/RemindersSection.h"
#include "platform/core/LocalizedBundle.h"
#include "tests/interface/AccessibleWalk.h"

#include <QApplication>
#include <QLayout>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>

using namespace Nerlo;
using namespace Nerlo::Testing;

namespace {

// Builds the section from the fixture's settings, presets and profiles, with the fixture's engine
// or with none, sizes it to 680×1000, then settles the fixture's store before any test reads from
// it.
struct Page {
    explicit Page(GeneralPagesFixture& f, bool withEngine = true) {
        section = std::make_unique<RemindersSection>(f.settings, withEngine ? f.engine.get() : nullptr, &f.presets,
                                                     &f.profiles);
        section->resize(680, 1000);
        settle(f.store);
    }
    // Owns the section; the Page is declared after the fixture in each test, so the section is
    // destroyed first.
    std::unique_ptr<RemindersSection> section;
};

// Whether the picker is drawn with the invalid field's Danger border.
bool drawnInvalid(TimePickerControl* picker) {
    // Counts the pixels near the Danger colour in a fresh grab of the picker; more than 20 counts
    // as the border being drawn.
    return pixelsNear(picker->grab().toImage(), Theme::color(ColorToken::Danger)) > 20;
}

} // namespace

// Each private slot is one test; a slot ending in _data supplies the rows for the slot of the same
// name.
class RemindersSectionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void openingThePageWritesNothingAndRearmsNothing() {
        GeneralPagesFixture f;
        // The values are stored before the spies and the page exist, so only what opening the page
        // does is counted; start and end are both 1320, 22:00 in minutes of the day, an equal
        // pair.
        f.settings.setReminderIntervalMinutes(100);
        f.settings.setQuietHoursStart(1320);
        f.settings.setQuietHoursEnd(1320);
        QSignalSpy willChange(&f.settings, &SettingsStore::objectWillChange);
        QSignalSpy saves(&f.store, &PersistenceController::didSave);
        Page page(f);
        page.section->show();
        QCoreApplication::processEvents();

        // No objectWillChange, no save and no re-arm: building and showing the page only reads.
        QCOMPARE(willChange.count(), 0);
        QCOMPARE(saves.count(), 0);
        QCOMPARE(f.rearms(), 0);
        // A stored 100 shows 90 and stays 100 until the user moves the slider.
        QCOMPARE(page.section->intervalSlider()->minutes(), 90);
        QCOMPARE(f.defaults->value(QStringLiteral("settings.reminderIntervalMinutes")), QVariant(100));
        // The rest is read from the store: notification mode keeps the preview at full opacity,
        // 1320 shows as 22:00, the equal pair brings up the quiet-hours error, and the pause
        // switches show the fixture's values.
        QVERIFY(page.section->modeTile(ReminderMode::notification)->isSelected());
        QCOMPARE(page.section->preview()->opacity(), 1.0);
        QCOMPARE(page.section->quietStartPicker()->editor()->time(), QTime(22, 0));
        QVERIFY(!page.section->quietHoursError()->isHidden());
        QVERIFY(page.section->pauseCallsSwitch()->isChecked());
        QVERIFY(!page.section->pauseFullscreenSwitch()->isChecked());
    }

    void aChangeMadeElsewhereIsShownWithoutWritingBack() {
        GeneralPagesFixture f;
        Page page(f);
        // The spy starts after the page is built, so it counts only the four setter calls below,
        // one objectWillChange each.
        QSignalSpy willChange(&f.settings, &SettingsStore::objectWillChange);
        f.settings.setReminderIntervalMinutes(120);
        f.settings.setReminderMode(ReminderMode::silent);
        f.settings.setQuietHoursEnd(420);
        f.settings.setPauseWhenFullscreen(true);
        QCOMPARE(willChange.count(), 4);
        // The page follows every change, yet nothing is re-armed, since none of them came from its
        // controls.
        QCOMPARE(f.rearms(), 0);
        QCOMPARE(page.section->intervalSlider()->minutes(), 120);
        QVERIFY(page.section->modeTile(ReminderMode::silent)->isSelected());
        // 420 minutes is 7:00.
        QCOMPARE(page.section->quietEndPicker()->editor()->time(), QTime(7, 0));
        QVERIFY(page.section->pauseFullscreenSwitch()->isChecked());
    }

    void aModeTileWritesAndRearmsOnce() {
        GeneralPagesFixture f;
        Page page(f);
        page.section->modeTile(ReminderMode::silent)->click();
        // The tile stores the mode under its name, "silent".
        QCOMPARE(f.defaults->value(QStringLiteral("settings.reminderMode")), QVariant(QStringLiteral("silent")));
        QCOMPARE(f.rearms(), 1);
        QVERIFY(page.section->modeTile(ReminderMode::silent)->isSelected());
        QVERIFY(!page.section->modeTile(ReminderMode::notification)->isSelected());
        // Silent mode dims the preview to 0.45 from the 1.0 it has in notification mode.
        QCOMPARE(page.section->preview()->opacity(), 0.45);
    }

    void theSwitchesAndTheSliderWriteAndRearm() {
        GeneralPagesFixture f;
        Page page(f);
        page.section->pauseCallsSwitch()->click();
        page.section->pauseFullscreenSwitch()->click();
        // One Left key moves the slider from the shown 90 down one 15-minute step to 75; three
        // edits give three re-arms.
        QTest::keyClick(page.section->intervalSlider()->track(), Qt::Key_Left);
        QCOMPARE(f.defaults->value(QStringLiteral("settings.pauseDuringCalls")), QVariant(false));
        QCOMPARE(f.defaults->value(QStringLiteral("settings.pauseWhenFullscreen")), QVariant(true));
        QCOMPARE(f.defaults->value(QStringLiteral("settings.reminderIntervalMinutes")), QVariant(75));
        QCOMPARE(f.rearms(), 3);
    }

    // With no engine every change is still written to the store; only the re-arm is missing, so
    // the count stays 0.
    void withoutAnEngineEveryChangeIsStillStored() {
        GeneralPagesFixture f;
        Page page(f, false);
        page.section->modeTile(ReminderMode::silent)->click();
        page.section->pauseCallsSwitch()->click();
        QCOMPARE(f.settings.reminderMode(), ReminderMode::silent);
        QVERIFY(!f.settings.pauseDuringCalls());
        QCOMPARE(f.rearms(), 0);
    }

    // The page scrolled with the wheel from its top, the pointer resting where the slider passes under it:
    // the page scrolls on to its end, and the interval is neither changed nor stored, nor the reminders
    // re-armed, nor the slider given the focus.
    void aWheelOverTheSliderScrollsThePage() {
        GeneralPagesFixture f;
        // The 105 must come back unchanged at the end, proving the wheel set nothing.
        f.settings.setReminderIntervalMinutes(105);
        Page page(f);
        RemindersSection* section = page.section.get();
        // 360 high is shorter than the section, so the scroll bar gets room to move; the wait
        // makes sure the window is active before the wheel turns.
        section->resize(680, 360);
        section->show();
        section->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(section));
        QSignalSpy willChange(&f.settings, &SettingsStore::objectWillChange);
        const QScrollBar* bar = section->verticalScrollBar();
        QCOMPARE(bar->value(), 0);
        QVERIFY(bar->maximum() > 0);

        IntervalSliderTrack* slider = section->intervalSlider()->track();
        // x at the slider's centre, y at the middle of the viewport: the pointer stays put while
        // the page scrolls beneath it, so the slider passes under it on the way down.
        const QPoint pointer(slider->mapTo(section, slider->rect().center()).x(), section->viewport()->height() / 2);
        bool passed = false;
        // At most 100 notches, stopping once the bottom is reached; passed records whether the
        // slider was ever under the pointer, so the test proves the wheel went over it. Each -1
        // notch moves the bar toward its maximum.
        for (int notch = 0; notch < 100 && bar->value() < bar->maximum(); ++notch) {
            passed = passed || section->childAt(pointer) == slider;
            turnWheel(section, pointer, -1);
        }
        QVERIFY(passed);
        QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(willChange.count(), 0);
        QCOMPARE(f.rearms(), 0);
        QCOMPARE(section->intervalSlider()->minutes(), 105);
        QVERIFY(!slider->hasFocus());
    }

    // With the keyboard focus a control takes the wheel, and the page stays where it is.
    void aFocusedControlTakesTheWheel_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("slider") << QStringLiteral("slider");
        QTest::newRow("time picker") << QStringLiteral("time picker");
    }
    void aFocusedControlTakesTheWheel() {
        QFETCH(QString, control);
        GeneralPagesFixture f;
        Page page(f);
        RemindersSection* section = page.section.get();
        section->resize(680, 360);
        section->show();
        section->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(section));
        // The cast gives both branches the type QWidget*; the target is either the slider's track
        // or the start picker's editor.
        QWidget* target = control == QLatin1String("slider") ? static_cast<QWidget*>(section->intervalSlider()->track())
                                                             : section->quietStartPicker()->editor();
        // Brings the control into the 360-high viewport so the wheel lands on it, then notes where
        // the page stands.
        section->ensureWidgetVisible(target);
        target->setFocus(Qt::TabFocusReason);
        QVERIFY(target->hasFocus());
        const int scrolled = section->verticalScrollBar()->value();
        turnWheel(section, target->mapTo(section, target->rect().center()), 1);
        QCOMPARE(section->verticalScrollBar()->value(), scrolled);
        // On the slider one notch up moves 90 to 105, one step; for the picker the test asks only
        // that the start is not 1380, 23:00. Either way the page does not move and the edit
        // re-arms once.
        if (target == section->intervalSlider()->track())
            QCOMPARE(f.settings.reminderIntervalMinutes(), 105);
        else
            QVERIFY(f.settings.quietHoursStart() != 1380);
        QCOMPARE(f.rearms(), 1);
    }

    void theQuietHourPickersStoreMinutesOfTheDay_data() {
        QTest::addColumn<bool>("start");
        QTest::addColumn<QTime>("picked");
        QTest::addColumn<int>("stored");
        // Midnight stores 0 and 23:59 stores 23×60+59 = 1439, the two ends of the minutes of the
        // day.
        QTest::newRow("start at midnight") << true << QTime(0, 0) << 0;
        QTest::newRow("end at 23:59") << false << QTime(23, 59) << 1439;
    }
    void theQuietHourPickersStoreMinutesOfTheDay() {
        QFETCH(bool, start);
        QFETCH(QTime, picked);
        QFETCH(int, stored);
        GeneralPagesFixture f;
        Page page(f);
        (start ? page.section->quietStartPicker() : page.section->quietEndPicker())->editor()->setTime(picked);
        QCOMPARE(f.defaults->value(start ? QStringLiteral("settings.quietHoursStart")
                                         : QStringLiteral("settings.quietHoursEnd")),
                 QVariant(stored));
        QCOMPARE(f.rearms(), 1);
    }

    void equalQuietHoursWarnAndMarkBothPickers() {
        GeneralPagesFixture f;
        Page page(f);
        page.section->show();
        TimePickerControl* start = page.section->quietStartPicker();
        TimePickerControl* end = page.section->quietEndPicker();
        QVERIFY(!drawnInvalid(start) && !drawnInvalid(end));

        start->editor()->setTime(QTime(22, 0));
        end->editor()->setTime(QTime(22, 0));
        // The equal pair is still stored, 1320 for both; the page warns rather than refusing it.
        QCOMPARE(f.settings.quietHoursStart(), 1320);
        QCOMPARE(f.settings.quietHoursEnd(), 1320);
        QVERIFY(!page.section->quietHoursError()->isHidden());
        QCOMPARE(page.section->quietHoursError()->text(),
                 localizedString(QStringLiteral("settings.reminders.quiet_hours_error_equal")));
        QVERIFY(drawnInvalid(start) && drawnInvalid(end));

        // Moving the end to 7:00 clears the message and both borders together.
        end->editor()->setTime(QTime(7, 0));
        QVERIFY(page.section->quietHoursError()->isHidden());
        QVERIFY(!drawnInvalid(start) && !drawnInvalid(end));
    }

    void thePreviewShowsTheFirstPinnedDrink() {
        GeneralPagesFixture f;
        Page page(f);
        // With no pinned drink the preview offers the generic glass title.
        QCOMPARE(page.section->preview()->logTitle(), localizedString(QStringLiteral("notification.action.log_glass")));
        const DrinkPreset juice = await(f.presets.create(QStringLiteral("Juice"), 200, QStringLiteral("🧃"),
                                                         DrinkKind::juice, 1.0, std::nullopt));
        await(f.presets.setPinned(juice.id, true));
        // After the juice is created and pinned and the store is settled, the preview follows with
        // no further call, using the model's title with the drink's name and its 200 ml.
        settle(f.store);
        QCOMPARE(page.section->preview()->logTitle(), page.section->model().previewLogTitle());
        QVERIFY(page.section->preview()->logTitle().contains(QLatin1String("Juice")));
        QVERIFY(page.section->preview()->logTitle().contains(QLatin1String("200 ml")));
    }

    // The banner of the preview says everything whole in every language, on the page as the settings window
    // gives it and on a narrow one: the banner widens with the page, its texts wrap and its chips stand one
    // under the other where they do not fit side by side.
    void thePreviewShowsItsTextsWhole_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        // Six languages at two widths make twelve rows.
        for (const char* language : {"en", "de", "ja", "fr", "es", "tr"}) {
            QTest::addRow("%s, page", language) << QString::fromLatin1(language) << 572;
            QTest::addRow("%s, narrow", language) << QString::fromLatin1(language) << 392;
        }
    }
    void thePreviewShowsItsTextsWhole() {
        QFETCH(QString, language);
        QFETCH(int, width);
        LocalizedBundle::shared().setLanguageOverride(language);
        // The guard sets English back when the test ends, also when a failed check returns early.
        const auto english = qScopeGuard([] { LocalizedBundle::shared().setLanguageOverride(QStringLiteral("en")); });
        ReminderNotificationPreview preview;
        // A long drink name gives the log title as much text as possible to fit.
        preview.setLogTitle(localizedString(QStringLiteral("notification.action.log_drink %1 %2"))
                                .arg(QStringLiteral("Infusión de manzanilla"), QStringLiteral("250 ml")));
        preview.resize(width, 400);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        // Resized to the height its layout needs at this width, so any cut text means the layout
        // asked for too little.
        preview.resize(width, preview.layout()->totalHeightForWidth(width));
        QApplication::processEvents();
        const DrawnWindow drawn = drawWindow(&preview);
        // At least six drawn texts, so a banner that drew nothing cannot pass.
        QVERIFY(drawn.texts.size() >= 6);
        for (const DrawnText& text : drawn.texts) {
            // Whole means no ellipsis (U+2026), not clipped, and a visible area within half a
            // pixel of its box in both directions.
            const bool whole = !text.text.contains(QChar(0x2026)) && !text.clipped &&
                               text.visible.width() >= text.box.width() - 0.5 &&
                               text.visible.height() >= text.box.height() - 0.5;
            QVERIFY2(whole,
                     qPrintable(QStringLiteral("\"%1\" (%2) is cut").arg(text.text, describeWidget(text.widget))));
        }
    }

    // The page laid out before it is first shown, shown, and built again in another language warns of
    // nothing, and its preview's banner still fits its texts.
    void layingThePageOutWarnsOfNothing() {
        GeneralPagesFixture f;
        // The guard puts English back even when a check fails inside the loop.
        const auto english = qScopeGuard([] { LocalizationController::shared().setLanguage(QStringLiteral("en")); });
        for (const char* language : {"en", "de"}) {
            LocalizationController::shared().setLanguage(QString::fromLatin1(language));
            // A fresh Page for each language, destroyed at the end of each pass.
            Page page(f);
            page.section->show();
            QVERIFY(QTest::qWaitForWindowExposed(page.section.get()));
            QApplication::processEvents();
            ReminderNotificationPreview* preview = page.section->preview();
            // The first child found is taken as the banner; its height must cover what its layout
            // needs at its width.
            QWidget* banner = preview->findChildren<QWidget*>().first();
            QVERIFY(banner->height() >= banner->layout()->totalHeightForWidth(banner->width()));
        }
        // The fixture's log must hold no "Negative sizes" message from either pass.
        QCOMPARE(f.log.matching(QStringLiteral("Negative sizes")), QStringList());
    }

    void everyControlIsNamedAndReachedByTab() {
        GeneralPagesFixture f;
        Page page(f);
        page.section->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.section.get()));
        // Only interactive elements must have a name; any that lacks one is reported with its
        // class and object name.
        for (QAccessibleInterface* element : accessibleElements(page.section.get())) {
            if (!isInteractive(element))
                continue;
            QVERIFY2(!element->text(QAccessible::Name).isEmpty(),
                     qPrintable(QStringLiteral("%1 %2 has no name")
                                    .arg(QString::fromLatin1(element->object()->metaObject()->className()),
                                         element->object()->objectName())));
        }
        QCOMPARE(
            QAccessible::queryAccessibleInterface(page.section->quietStartPicker()->editor())->text(QAccessible::Name),
            localizedString(QStringLiteral("settings.reminders.start_time_label")));
        // The slider's accessible value is the text for the 90 minutes it shows.
        QCOMPARE(
            QAccessible::queryAccessibleInterface(page.section->intervalSlider()->track())->text(QAccessible::Value),
            IntervalSlider::minutesText(90));

        // The seven controls tabbing must reach; only that each one is reached is checked, not the
        // order.
        const QList<QWidget*> controls{page.section->modeTile(ReminderMode::notification),
                                       page.section->modeTile(ReminderMode::silent),
                                       page.section->intervalSlider()->track(),
                                       page.section->quietStartPicker()->editor(),
                                       page.section->quietEndPicker()->editor(),
                                       page.section->pauseCallsSwitch(),
                                       page.section->pauseFullscreenSwitch()};
        QSet<QWidget*> reached;
        page.section->activateWindow();
        controls.first()->setFocus(Qt::TabFocusReason);
        // At most 20 Tab presses, so a control left out of the chain fails the test instead of
        // making it loop; reached is a set, so a control met twice counts once.
        for (int i = 0; i < 20 && reached.size() < controls.size(); ++i) {
            if (QWidget* focused = QApplication::focusWidget(); controls.contains(focused))
                reached.insert(focused);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(reached.size(), controls.size());
    }
};

NERLO_TEST_GUI_MAIN(RemindersSectionTest)
#include "tst_reminderssection.moc"
