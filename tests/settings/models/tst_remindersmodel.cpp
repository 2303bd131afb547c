/*
 * Tests RemindersSectionModel against a real SettingsStore over a temporary JSON file and,
 * optionally, a ReminderEngine built from fakes, a test clock and fake timers. Opening the page
 * must write nothing and rearm nothing. Each setter stores exactly one key, emits settingsChanged
 * once and, when an engine exists, makes it reconfigure once. Rearms are counted by their log
 * line. Other cases cover the preview title following the first pinned drink, the dimmed preview
 * in silent mode, the equal-quiet-hours warning, and the static conversions between minutes of the
 * day and picker dates.
 */
#include "FakeTime.h"
#include "LogCapture.h"
#include "SettingsModelTesting.h"
#include "StoreTesting.h"
#include "TestMain.h"
#include "app/records/store/DrinkPresetRepository.h"
#include "app/records/store/SettingsStore.h"
#include "app/records/store/UserProfileRepository.h"
#include "app/services/hydration/ReminderEngine.h"
#include "app/settings/models/RemindersSectionModel.h"
#include "platform/core/JsonSettings.h"
#include "platform/core/LocalizedBundle.h"
#include "tests/services/hydration/ReminderFakes.h"

#include <QSignalSpy>
#include <QTemporaryDir>

using namespace Nerlo;

namespace {

// One fixed named zone for the engine and the picker dates, so results do not depend on the
// machine's zone.
const QTimeZone berlin("Europe/Berlin");
// Each engine rearm logs a line containing this text; rearms() counts those lines.
const QString rearmed = QStringLiteral("ReminderEngine reconfigure");

// Members are built in declaration order: the settings file before SettingsStore wraps it, the
// store before the repositories, the monotonic clock before the timer factory. The constructor
// body builds the engine only after all of them exist.
struct Fixture {
    // With withEngine false the engine stays null, and makeModel hands the model a null engine, so
    // every setter must also work without one.
    explicit Fixture(bool withEngine = true) {
        if (withEngine)
            engine = std::make_unique<ReminderEngine>(notifications, logs, snapshots, &drinks, settings, clock, berlin,
                                                      timers);
    }
    void makeModel() { model = std::make_unique<RemindersSectionModel>(settings, engine.get(), &presets, &profiles); }
    // Reads the raw stored value, bypassing SettingsStore, so it shows whether a key was actually
    // written.
    QVariant stored(const char* key) { return defaults->value(QLatin1String(key)); }
    int rearms() const { return log.matching(rearmed).size(); }

    QTemporaryDir folder;
    std::unique_ptr<QSettings> defaults = JsonSettings::openFile(folder.filePath(QStringLiteral("defaults.json")));
    SettingsStore settings{*defaults};
    PersistenceController store{true};
    Testing::TestClock clock;
    UserProfileRepository profiles{store, clock};
    DrinkPresetRepository presets{store, clock};
    Testing::FakeNotifications notifications;
    Testing::FakeLogs logs;
    Testing::FakeSnapshots snapshots;
    Testing::FakeDrinks drinks;
    Testing::FakeMonotonicClock monotonic;
    Testing::FakeTimerFactory timers{monotonic};
    std::unique_ptr<ReminderEngine> engine;
    // Declared after engine, so nothing the engine logs while being built is captured; rearms()
    // counts only later reconfigures.
    Testing::LogCapture log;
    std::unique_ptr<RemindersSectionModel> model;
};

} // namespace

class RemindersModelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void openingThePageWritesNothingAndRearmsNothing() {
        Fixture f;
        f.settings.setReminderIntervalMinutes(100); // off the grid: shown as 90, kept as it is
        // Start and end both at 1320 minutes, 22:00, which the page must report as equal quiet
        // hours.
        f.settings.setQuietHoursStart(1320);
        f.settings.setQuietHoursEnd(1320);
        // A snapshot of the keys, to prove that opening the page adds none.
        const QStringList before = f.defaults->allKeys();
        QSignalSpy willChange(&f.settings, &SettingsStore::objectWillChange);
        QSignalSpy saves(&f.store, &PersistenceController::didSave);

        f.makeModel();
        f.model->appear();
        // Lets any store work queued by appear finish before saves are counted.
        Testing::settle(f.store);

        QCOMPARE(willChange.count(), 0);
        QCOMPARE(saves.count(), 0);
        QCOMPARE(f.defaults->allKeys(), before);
        // The off-grid 100 is not rewritten to the 90 the page shows.
        QCOMPARE(f.stored("settings.reminderIntervalMinutes"), QVariant(100));
        QCOMPARE(f.rearms(), 0);
        QVERIFY(f.model->quietHoursEqual());
        // Defaults for what was never stored.
        QCOMPARE(f.model->mode(), ReminderMode::notification);
        // With no stored mode the page uses notification, so the preview is fully opaque.
        QCOMPARE(f.model->previewOpacity(), 1.0);
        QVERIFY(f.model->pauseDuringCalls());
        QVERIFY(!f.model->pauseWhenFullscreen());
    }

    // Every change runs once with an engine and once without. Setting 100 minutes stores the grid
    // value 90; 1439 is the last minute of the day, 23:59.
    void eachChangeIsStoredThenRearmsOnce_data() {
        QTest::addColumn<bool>("withEngine");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        for (const bool withEngine : {true, false}) {
            const char* suffix = withEngine ? "" : ", no engine";
            QTest::addRow("silent%s", suffix) << withEngine << "silent"
                                              << "settings.reminderMode" << QVariant(QStringLiteral("silent"));
            QTest::addRow("interval off the grid%s", suffix) << withEngine << "interval 100"
                                                             << "settings.reminderIntervalMinutes" << QVariant(90);
            QTest::addRow("quiet start at midnight%s", suffix) << withEngine << "start 0"
                                                               << "settings.quietHoursStart" << QVariant(0);
            QTest::addRow("quiet end at 23:59%s", suffix) << withEngine << "end 1439"
                                                          << "settings.quietHoursEnd" << QVariant(1439);
            QTest::addRow("calls%s", suffix) << withEngine << "calls off"
                                             << "settings.pauseDuringCalls" << QVariant(false);
            QTest::addRow("full screen%s", suffix) << withEngine << "fullscreen on"
                                                   << "settings.pauseWhenFullscreen" << QVariant(true);
        }
    }
    // Data columns cannot hold calls, so the change is named by a string and dispatched below.
    void eachChangeIsStoredThenRearmsOnce() {
        QFETCH(bool, withEngine);
        QFETCH(QString, change);
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        Fixture f(withEngine);
        f.makeModel();
        QSignalSpy changed(f.model.get(), &RemindersSectionModel::settingsChanged);

        if (change == QLatin1String("silent"))
            f.model->chooseMode(ReminderMode::silent);
        else if (change == QLatin1String("interval 100"))
            f.model->setIntervalMinutes(100);
        else if (change == QLatin1String("start 0"))
            f.model->setQuietHoursStart(0);
        else if (change == QLatin1String("end 1439"))
            f.model->setQuietHoursEnd(1439);
        else if (change == QLatin1String("calls off"))
            f.model->setPauseDuringCalls(false);
        else
            f.model->setPauseWhenFullscreen(true);

        QCOMPARE(f.defaults->value(key), stored);
        QCOMPARE(changed.count(), 1);
        // Without an engine there is no reconfigure line at all.
        QCOMPARE(f.rearms(), withEngine ? 1 : 0);
        if (withEngine)
            QCOMPARE(f.engine->isArmed(), true);
    }

    void silentDimsThePreview() {
        Fixture f;
        f.makeModel();
        f.model->chooseMode(ReminderMode::silent);
        QCOMPARE(f.model->previewOpacity(), RemindersSectionModel::silentPreviewOpacity);
        f.model->chooseMode(ReminderMode::notification);
        QCOMPARE(f.model->previewOpacity(), 1.0);
    }

    // The warning appears only when end is also set to 1320, and both values are stored even while
    // equal. Moving start one minute to 1319 clears the warning.
    void equalQuietHoursWarnUntilOneMoves() {
        Fixture f;
        f.makeModel();
        f.model->setQuietHoursStart(1320);
        QVERIFY(!f.model->quietHoursEqual());
        f.model->setQuietHoursEnd(1320);
        QVERIFY(f.model->quietHoursEqual());
        QCOMPARE(f.stored("settings.quietHoursStart"), QVariant(1320));
        QCOMPARE(f.stored("settings.quietHoursEnd"), QVariant(1320));
        f.model->setQuietHoursStart(1319);
        QVERIFY(!f.model->quietHoursEqual());
    }

    void thePreviewFollowsTheFirstPinnedDrink() {
        Fixture f;
        // An ounce profile, so the preview must format the drink's volume in ounces.
        Testing::await(f.profiles.save(UserProfile{.id = QUuid::createUuid(),
                                                   .unitSystem = UnitSystem::oz,
                                                   .createdAt = f.clock.now(),
                                                   .updatedAt = f.clock.now()}));
        f.makeModel();
        // With nothing pinned, the title is the plain log-glass text.
        QCOMPARE(f.model->previewLogTitle(), localizedString(QStringLiteral("notification.action.log_glass")));
        f.model->appear();
        Testing::settle(f.store);

        // Pinned elsewhere while the page is open; a typed name is data, "%1" and all.
        QSignalSpy preview(f.model.get(), &RemindersSectionModel::previewChanged);
        const DrinkPreset tea = Testing::await(
            f.presets.create(QStringLiteral("%1 tea"), 300, QStringLiteral("🍵"), DrinkKind::tea, 1.0, std::nullopt));
        Testing::await(f.presets.setPinned(tea.id, true));
        Testing::settle(f.store);
        // Pinning causes exactly one previewChanged.
        QCOMPARE(preview.count(), 1);
        // Filled with replace, so the "%1" typed into the name stays literal. The check below
        // proves the model leaves it intact as well and formats 300 ml in ounces.
        const QString expected = localizedString(QStringLiteral("notification.action.log_drink %1 %2"))
                                     .replace(QLatin1String("%1"), QStringLiteral("%1 tea"))
                                     .replace(QLatin1String("%2"), format(UnitSystem::oz, 300));
        QCOMPARE(f.model->previewLogTitle(), expected);
        QVERIFY(expected.contains(QLatin1String("%1 tea")) && expected.contains(QLatin1String("oz")));

        Testing::await(f.presets.setPinned(tea.id, false));
        Testing::settle(f.store);
        // Once unpinned, no first pinned drink remains.
        QCOMPARE(f.model->firstPinned(), std::nullopt);
    }

    void pickerDatesAndMinutesOfTheDay_data() {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("back");
        // Out-of-range minutes are clamped: -5 gives 00:00 and 2000 gives 23:59, which read back
        // as 0 and 1439.
        QTest::newRow("midnight") << 0 << QTime(0, 0) << 0;
        QTest::newRow("23:59") << 1439 << QTime(23, 59) << 1439;
        QTest::newRow("below the day") << -5 << QTime(0, 0) << 0;
        QTest::newRow("past the day") << 2000 << QTime(23, 59) << 1439;
    }
    void pickerDatesAndMinutesOfTheDay() {
        QFETCH(int, minutes);
        QFETCH(QTime, time);
        QFETCH(int, back);
        // Noon on a fixed day. The picker date must fall on that same calendar day in the zone, at
        // the given time.
        const QDateTime now(QDate(2025, 3, 8), QTime(12, 0), berlin);
        const QDateTime date = RemindersSectionModel::dateFromMinutes(minutes, now, berlin);
        QCOMPARE(date.toTimeZone(berlin).date(), now.date());
        QCOMPARE(date.toTimeZone(berlin).time(), time);
        QCOMPARE(RemindersSectionModel::minutesOfDay(date, berlin), back);
    }
};

NERLO_TEST_MAIN(RemindersModelTest)
#include "tst_remindersmodel.moc"
