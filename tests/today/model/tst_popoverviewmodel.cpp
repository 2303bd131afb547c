/*
 * Drives a PopoverViewModel built by PopoverFixture against the fixture's store, clock,
 * notification status, settings and profiles, and checks its height, logging, recents, soft
 * deletion, undo, failure notice, permission banner, caffeine and profile values. init builds a
 * new fixture before each test function and each data row, and cleanup drops it, so no rows,
 * settings or clock time carry over between cases. Most cases await a call on the model or a
 * store, then call PopoverFixture::settle so that what the store publishes reaches the model
 * before the checks read it.
 */
#include "LogCapture.h"
#include "PopoverFixture.h"
#include "StoreTesting.h"
#include "TestMain.h"
#include "app/records/store/StoreRows.h"
#include "app/today/model/UIPulseEvent.h"

#include <QSignalSpy>
#include <cmath>

using namespace Nerlo;
using Testing::PopoverFixture;
using Status = NotificationAuthorizationStatus;

class PopoverViewModelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PopoverFixture> f;

private Q_SLOTS:
    // Qt calls this before every data row as well as every function, so each row starts from an
    // empty store, default settings and a fresh clock.
    void init() { f = std::make_unique<PopoverFixture>(); }
    // Dropping the fixture after each row keeps the next init from seeing anything the previous
    // case wrote.
    void cleanup() { f.reset(); }

    // Heights grow by 88 for each row of three pinned presets, and one row is counted even when
    // nothing is pinned: 0 to 3 give 496, 4 to 6 give 584 (496 + 88), 7 and 8 give 672 (496 + 2 ×
    // 88).
    void preferredHeightFollowsPinnedRowsAndBanner_data() {
        QTest::addColumn<int>("pinned");
        QTest::addColumn<double>("height");
        QTest::newRow("none") << 0 << 496.0;
        QTest::newRow("one row of three") << 3 << 496.0;
        QTest::newRow("four start a second row") << 4 << 584.0;
        QTest::newRow("six") << 6 << 584.0;
        QTest::newRow("seven start a third row") << 7 << 672.0;
        QTest::newRow("eight") << 8 << 672.0;
    }
    void preferredHeightFollowsPinnedRowsAndBanner() {
        QFETCH(int, pinned);
        QFETCH(double, height);
        for (int i = 0; i < pinned; ++i)
            f->addPreset(QStringLiteral("P%1").arg(i), 100, true);
        PopoverViewModel& model = f->makeModel();
        QCOMPARE(model.pinnedPresets().size(), pinned);
        QCOMPARE(model.preferredHeight(), height);

        // The spy is read before the status and setting changes further down, so it counts only
        // the banner appearing and its dismissal, two signals.
        QSignalSpy heightChanges(&model, &PopoverViewModel::preferredHeightChanged);
        // A denied status shows the banner, which adds 34 to the height, so 496 becomes 530 when
        // nothing is pinned.
        f->notifications.setStatus(Status::denied);
        QVERIFY(model.showsPermissionBanner());
        QCOMPARE(model.preferredHeight(), height + 34);
        // Dismissing writes the choice into the settings and takes the 34 off again.
        model.dismissPermissionBanner();
        QVERIFY(f->settings.permissionBannerDismissed());
        QCOMPARE(model.preferredHeight(), height);
        QCOMPARE(heightChanges.size(), 2);

        // With the status not determined, clearing the dismissal brings no banner back, so the
        // height stays at the value for the pinned rows.
        f->notifications.setStatus(Status::notDetermined);
        f->settings.setPermissionBannerDismissed(false);
        QCOMPARE(model.preferredHeight(), height);
    }

    // Three pinned presets fill the first row at 496; pinning the unpinned fourth must add a
    // second row, 584, with exactly one height signal.
    void pinningAPresetGrowsThePopover() {
        for (int i = 0; i < 3; ++i)
            f->addPreset(QStringLiteral("P%1").arg(i), 100, true);
        const DrinkPreset fourth = f->addPreset(QStringLiteral("Tea"), 200, false);
        PopoverViewModel& model = f->makeModel();
        QCOMPARE(model.preferredHeight(), 496.0);
        QCOMPARE(model.allPresets().size(), 4);
        QSignalSpy heightChanges(&model, &PopoverViewModel::preferredHeightChanged);
        // The pin goes through the preset store, not the model, so the model only sees it once
        // settle has delivered the store's change.
        Testing::await(f->drinkPresets.setPinned(fourth.id, true));
        PopoverFixture::settle();
        QCOMPARE(heightChanges.size(), 1);
        QCOMPARE(model.preferredHeight(), 584.0);
    }

    // NaN fails every comparison, so it is listed apart from zero and negative amounts.
    void amountsNotAboveZeroWriteNothing_data() {
        QTest::addColumn<double>("amount");
        QTest::newRow("zero") << 0.0;
        QTest::newRow("negative") << -5.0;
        QTest::newRow("not a number") << std::nan("");
    }
    void amountsNotAboveZeroWriteNothing() {
        QFETCH(double, amount);
        PopoverViewModel& model = f->makeModel();
        // A dump taken before the call lets the test prove that no row changed, alongside the save
        // and change counts.
        const QStringList before = Testing::storeDump(f->store);
        QSignalSpy changes(&model, &PopoverViewModel::changed);
        QSignalSpy saves(&f->store, &PersistenceController::didSave);
        Testing::await(model.log(std::nullopt, LogSource::customAmount, amount));
        PopoverFixture::settle();
        QCOMPARE(saves.size(), 0);
        QCOMPARE(changes.size(), 0);
        QCOMPARE(Testing::storeDump(f->store), before);
        // A rejected amount also leaves nothing to undo.
        QVERIFY(!model.lastAddedAmountMl());
    }

    void logKeepsTheRequestedAmountAndTheCreationTime() {
        // Milk at coefficient 1.2: logging 250 ml adds 300 ml to the total, while
        // lastAddedAmountMl keeps the 250 that was asked for.
        const DrinkPreset milk = f->addPreset(QStringLiteral("Milk"), 250, true, 1.2, DrinkKind::milk);
        PopoverViewModel& model = f->makeModel();
        QList<UIPulseEvent> pulses;
        // The model is the connection's context, so Qt drops the connection when the model is
        // destroyed.
        connect(&HapticAndAnimationCoordinator::shared(), &HapticAndAnimationCoordinator::pulse, &model,
                [&](UIPulseEvent event) { pulses.append(event); });
        Testing::await(model.log(milk, LogSource::quickAdd, 250));
        PopoverFixture::settle();
        QCOMPARE(model.lastAddedAmountMl(), std::optional<double>(250));
        QCOMPARE(model.totalMl(), 300.0);
        QCOMPARE(model.todayLogs().size(), 1);
        // The undo state points at the day's only row and at its creation time, not at its drink
        // timestamp.
        QCOMPARE(model.lastAddedLogId(), std::optional<QUuid>(model.todayLogs().first().id));
        QCOMPARE(model.lastAddedLogTimestamp(), std::optional<QDateTime>(model.todayLogs().first().createdAt));
        // One log gives one rippleStart pulse and nothing else.
        QCOMPARE(pulses, QList<UIPulseEvent>{UIPulseEvent::rippleStart});
        QVERIFY(model.customAmountRecents().isEmpty());
        // Progress is the weighted total over the 2300 ml goal: 300 / 2300.
        QCOMPARE(model.progress(), 300.0 / 2300.0);
    }

    void customAmountRecents_data() {
        QTest::addColumn<QList<double>>("custom");
        QTest::addColumn<QList<double>>("recents");
        // A repeated amount moves to the front without a second copy, and only the four newest
        // amounts remain.
        QTest::newRow("a repeat moves to the front once") << QList<double>{250, 500, 250} << QList<double>{250, 500};
        QTest::newRow("the newest four") << QList<double>{100, 200, 300, 400, 500} << QList<double>{500, 400, 300, 200};
    }
    void customAmountRecents() {
        QFETCH(QList<double>, custom);
        QFETCH(QList<double>, recents);
        const DrinkPreset glass = f->addPreset(QStringLiteral("Glass"), 330, true);
        PopoverViewModel& model = f->makeModel();
        // Each custom log moves the clock on a minute so that every log is newer than the one
        // before, and the amount must lead the recents at once, before any settle.
        for (double amount : custom) {
            Testing::await(model.log(std::nullopt, LogSource::customAmount, amount));
            f->clock.advanceMinutes(1);
            QCOMPARE(model.customAmountRecents().first(), amount);
        }
        PopoverFixture::settle();
        QCOMPARE(model.customAmountRecents(), recents);
        // Quick adds never join them, neither at once nor when the store publishes.
        Testing::await(model.log(glass, LogSource::quickAdd, glass.volumeMl));
        PopoverFixture::settle();
        QCOMPARE(model.customAmountRecents(), recents);
    }

    void softDeletedLogsAreNeitherListedNorCounted() {
        const DrinkPreset coffee = f->addPreset(QStringLiteral("Coffee"), 200, true, 1.0, DrinkKind::coffee);
        PopoverViewModel& model = f->makeModel();
        Testing::await(model.log(coffee, LogSource::quickAdd, 200));
        f->clock.advanceMinutes(1);
        Testing::await(model.log(std::nullopt, LogSource::customAmount, 300));
        PopoverFixture::settle();
        QCOMPARE(model.todayLogs().size(), 2);
        // Coffee at 200 ml counts 76 mg, that is 38 mg per 100 ml, and the custom 300 ml adds
        // none.
        QCOMPARE(model.caffeineMg(), 76.0);
        QCOMPARE(model.customAmountRecents(), QList<double>{300});

        // todayLogs lists the newest first: the custom log, a minute later, is first and the
        // coffee last.
        const QUuid coffeeId = model.todayLogs().last().id;
        const QUuid customId = model.todayLogs().first().id;
        Testing::await(model.deleteLog(coffeeId));
        Testing::await(model.deleteLog(customId));
        PopoverFixture::settle();
        // The coffee row stays in the store with deletedAt set, yet the model drops it from the
        // list, the total, the caffeine and the recents.
        QVERIFY(CDHydrationLog::fetch(f->store.viewContext(), coffeeId)->deletedAt);
        QVERIFY(model.todayLogs().isEmpty());
        QCOMPARE(model.totalMl(), 0.0);
        QCOMPARE(model.caffeineMg(), 0.0);
        QVERIFY(model.customAmountRecents().isEmpty());
        // isDayOne holds again once every log of the day is deleted.
        QVERIFY(model.isDayOne());
        // Deleting never ends the undo of the drink just logged.
        QCOMPARE(model.lastAddedAmountMl(), std::optional<double>(300));
    }

    // The undo window ends between 29 and 31 seconds after the log; past it, undo leaves the row
    // in place.
    void undoWithinTheWindowRemovesTheRow_data() {
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("removed");
        QTest::newRow("29 s") << 29 << true;
        QTest::newRow("31 s") << 31 << false;
    }
    void undoWithinTheWindowRemovesTheRow() {
        QFETCH(int, after);
        QFETCH(bool, removed);
        PopoverViewModel& model = f->makeModel();
        Testing::await(model.log(std::nullopt, LogSource::customAmount, 250));
        PopoverFixture::settle();
        f->clock.advanceSeconds(after);
        QList<UIPulseEvent> pulses;
        connect(&HapticAndAnimationCoordinator::shared(), &HapticAndAnimationCoordinator::pulse, &model,
                [&](UIPulseEvent event) { pulses.append(event); });
        // Inside or outside the window, undo clears all three last-added values and emits one
        // undoBounce.
        Testing::await(model.undoLastAdd());
        PopoverFixture::settle();
        QCOMPARE(model.todayLogs().isEmpty(), removed);
        QCOMPARE(f->storedLogs().isEmpty(), removed);
        QVERIFY(!model.lastAddedLogId());
        QVERIFY(!model.lastAddedAmountMl());
        QVERIFY(!model.lastAddedLogTimestamp());
        QCOMPARE(pulses, QList<UIPulseEvent>{UIPulseEvent::undoBounce});
    }

    void failingWritesLogAndKeepTheState_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("line");
        // Each write has its own warning prefix, and exactly one line with it must be captured.
        QTest::newRow("log") << "log"
                             << "Popover log failed: ";
        QTest::newRow("undo") << "undo"
                              << "Popover undo failed: ";
        QTest::newRow("update") << "update"
                                << "Popover updateLog failed: ";
        QTest::newRow("delete") << "delete"
                                << "Popover deleteLog failed: ";
    }
    void failingWritesLogAndKeepTheState() {
        QFETCH(QString, write);
        QFETCH(QString, line);
        PopoverViewModel& model = f->makeModel();
        Testing::await(model.log(std::nullopt, LogSource::customAmount, 250));
        PopoverFixture::settle();
        const HydrationLog logged = model.todayLogs().first();
        const QStringList before = Testing::storeDump(f->store);

        QVERIFY(!model.showsStoreFailure());
        Testing::LogCapture capture;
        // Only the write below runs between failOperation(0) and failOperation(-1), so it alone
        // meets the store failure.
        f->store.failOperation(0);
        if (write == QLatin1String("log"))
            Testing::await(model.log(std::nullopt, LogSource::customAmount, 500));
        else if (write == QLatin1String("undo"))
            Testing::await(model.undoLastAdd());
        else if (write == QLatin1String("update"))
            Testing::await(model.updateLog(logged.id, LogEntryDraft{400, logged.timestamp, LogDrinkEdit::unchanged()}));
        else
            Testing::await(model.deleteLog(logged.id));
        f->store.failOperation(-1);
        PopoverFixture::settle();

        // After the failed write the store, the list, the undo state and the recents are as they
        // were after the first 250 ml log, and the failure notice is raised.
        QCOMPARE(capture.matching(line).size(), 1);
        QCOMPARE(Testing::storeDump(f->store), before);
        QCOMPARE(model.todayLogs(), QList<HydrationLog>{logged});
        QCOMPARE(model.lastAddedLogId(), std::optional<QUuid>(logged.id));
        QCOMPARE(model.lastAddedAmountMl(), std::optional<double>(250));
        QCOMPARE(model.lastAddedLogTimestamp(), std::optional<QDateTime>(logged.createdAt));
        QCOMPARE(model.customAmountRecents(), QList<double>{250});
        QVERIFY(model.showsStoreFailure());
    }

    // The user hears of a failed store once: a read that failed (and showed as nothing) raises the notice
    // as a write does, a refusal by a rule does not, and closing it keeps it closed.
    void aStoreFailureIsNoticedOnce() {
        PopoverViewModel& model = f->makeModel();
        QSignalSpy notices(&model, &PopoverViewModel::showsStoreFailureChanged);
        // A malformed day key and a random id are refused by rules, so neither raises the notice.
        Testing::await(f->hydrationLogs.logs(QStringLiteral("not-a-day")));
        Testing::await(model.deleteLog(QUuid::createUuid())); // notFound: a rule, not the store
        PopoverFixture::settle();
        QVERIFY(!model.showsStoreFailure());

        f->store.failOperation(0);
        // A failing read returns an empty list, not an error, and must still raise the notice with
        // one change signal.
        QCOMPARE(Testing::await(f->hydrationLogs.logs(QStringLiteral("2025-03-08"))), QList<HydrationLog>());
        PopoverFixture::settle();
        QVERIFY(model.showsStoreFailure());
        QCOMPARE(notices.count(), 1);

        // Dismissing emits the second change; a later failed write does not raise the notice
        // again, so the count stays at 2.
        model.dismissStoreFailure();
        QVERIFY(!model.showsStoreFailure());
        f->store.failOperation(0);
        Testing::await(model.log(std::nullopt, LogSource::customAmount, 250));
        PopoverFixture::settle();
        QVERIFY(!model.showsStoreFailure());
        QCOMPARE(notices.count(), 2);

        // A popover built after the store failed (the interface installed late) shows it too.
        PopoverViewModel& later = f->makeModel();
        QVERIFY(later.showsStoreFailure());
    }

    // updateLog changes both amount and time: the row moves an hour earlier, and the total follows
    // the new 400 ml.
    void updateLogMovesTheEntry() {
        PopoverViewModel& model = f->makeModel();
        Testing::await(model.log(std::nullopt, LogSource::customAmount, 250));
        PopoverFixture::settle();
        const HydrationLog logged = model.todayLogs().first();
        const QDateTime earlier = logged.timestamp.addSecs(-3600);
        Testing::await(model.updateLog(logged.id, LogEntryDraft{400, earlier, LogDrinkEdit::unchanged()}));
        PopoverFixture::settle();
        QCOMPARE(model.todayLogs().size(), 1);
        QCOMPARE(model.todayLogs().first().amountMl, 400.0);
        QCOMPARE(model.todayLogs().first().timestamp, earlier);
        QCOMPARE(model.totalMl(), 400.0);
    }

    // Allowing notifications clears a stored dismissal, so a later denial shows the banner again
    // with one signal.
    void allowingNotificationsAgainClearsTheDismissal() {
        f->settings.setPermissionBannerDismissed(true);
        f->notifications.setStatus(Status::denied);
        PopoverViewModel& model = f->makeModel();
        // Denied but already dismissed shows no banner.
        QVERIFY(!model.showsPermissionBanner());
        f->notifications.setStatus(Status::authorized);
        QVERIFY(!f->settings.permissionBannerDismissed());
        QSignalSpy bannerChanges(&model, &PopoverViewModel::showsPermissionBannerChanged);
        f->notifications.setStatus(Status::denied);
        QVERIFY(model.showsPermissionBanner());
        QCOMPARE(bannerChanges.size(), 1);
    }

    // With tracking on and a coffee logged, the reading carries 95 mg and the stored limit, or 400
    // when the stored limit is 0; with nothing logged or tracking off there is no value.
    void timelineCaffeine_data() {
        QTest::addColumn<bool>("tracking");
        QTest::addColumn<int>("storedLimit");
        QTest::addColumn<bool>("logCoffee");
        QTest::addColumn<std::optional<TimelineCaffeine>>("expected");
        QTest::newRow("nothing logged") << true << 0 << false << std::optional<TimelineCaffeine>();
        QTest::newRow("no stored limit") << true << 0 << true << std::optional(TimelineCaffeine{95, 400});
        QTest::newRow("stored limit") << true << 300 << true << std::optional(TimelineCaffeine{95, 300});
        QTest::newRow("tracking off") << false << 0 << true << std::optional<TimelineCaffeine>();
    }
    void timelineCaffeine() {
        QFETCH(bool, tracking);
        QFETCH(int, storedLimit);
        QFETCH(bool, logCoffee);
        QFETCH(std::optional<TimelineCaffeine>, expected);
        f->settings.setCaffeineTrackingEnabled(tracking);
        f->settings.setCaffeineDailyLimitMg(storedLimit);
        PopoverViewModel& model = f->makeModel();
        // The preset is added after the model is built, so the log works from the preset passed
        // in.
        if (logCoffee) {
            // 250 ml at 38 mg per 100 ml.
            const DrinkPreset coffee = f->addPreset(QStringLiteral("Coffee"), 250, false, 1.0, DrinkKind::coffee);
            Testing::await(model.log(coffee, LogSource::quickAdd, 250));
            PopoverFixture::settle();
        }
        QCOMPARE(model.timelineCaffeine(), expected);
    }

    // A saved profile with ounces and a 6 o'clock day start reaches the model through the profile
    // store, and the goal stays at 2300 ml.
    void profileSetsUnitAndDayStart() {
        PopoverViewModel& model = f->makeModel();
        QCOMPARE(model.unitSystem(), UnitSystem::ml);
        UserProfile profile = *f->profiles.currentProfile();
        profile.unitSystem = UnitSystem::oz;
        profile.dayStartHour = 6;
        Testing::await(f->profiles.save(profile));
        PopoverFixture::settle();
        QCOMPARE(model.unitSystem(), UnitSystem::oz);
        QCOMPARE(model.dayStartHour(), 6);
        QCOMPARE(model.goalMl(), 2300.0);
    }
};

// Expands to the main function that runs this class; the moc include supplies the meta-object code
// that Q_OBJECT needs in a source file.
NERLO_TEST_MAIN(PopoverViewModelTest)
#include "tst_popoverviewmodel.moc"
