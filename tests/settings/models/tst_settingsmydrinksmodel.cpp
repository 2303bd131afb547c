/*
 * Tests SettingsMyDrinksViewModel, which lists drink presets and the profile's unit and edits one
 * draft at a time. A draft is opened by startCreating or startEditing, changed through
 * updateDraft, and saved by commitDraft. Deletion goes through setPendingDeletion then
 * confirmDeletion; reordering goes through move. The Fixture writes through the repositories
 * directly, standing in for another writer, and calls Testing::settle after each write so the
 * model's lists catch up. StoreHold keeps a save in flight, and failOperation(n) makes the store's
 * nth operation fail, with -1 ending failures. The last cases check DrinkDraft's own rules:
 * validation ranges, ounce conversion, kind switching, and caffeine and factor per serving.
 */
#include "LogCapture.h"
#include "SettingsModelTesting.h"
#include "StoreTesting.h"
#include "TestClock.h"
#include "TestMain.h"
#include "app/records/store/DrinkChoice.h"
#include "app/settings/models/SettingsMyDrinksViewModel.h"
#include "platform/core/LocalizedBundle.h"

#include <QSignalSpy>
#include <cmath>

using namespace Nerlo;

namespace {

struct Fixture {
    // Settles after building the model, so its first fetch has finished before any case starts.
    Fixture() {
        model = std::make_unique<SettingsMyDrinksViewModel>(presets, profiles);
        Testing::settle(store);
    }

    // Creates through the repository, not the model, with 250 ml of water at coefficient 1.0, so
    // the model only learns of it by observing the store.
    DrinkPreset add(const QString& name) {
        const DrinkPreset preset =
            Testing::await(presets.create(name, 250, QStringLiteral("x"), DrinkKind::water, 1.0, std::nullopt));
        Testing::settle(store);
        return preset;
    }
    // Reads straight from the store's view context, independent of what the model shows.
    QList<DrinkPreset> stored() { return DrinkPresetRepository::fetchPresets(store.viewContext(), PresetFilter::all); }
    QStringList storedNames() {
        QStringList names;
        for (const DrinkPreset& preset : stored())
            names.append(preset.name);
        return names;
    }
    void commit() {
        Testing::await(model->commitDraft());
        Testing::settle(store);
    }

    // Declared first because both repositories take it.
    PersistenceController store{true};
    Testing::TestClock clock;
    DrinkPresetRepository presets{store, clock};
    UserProfileRepository profiles{store, clock};
    std::unique_ptr<SettingsMyDrinksViewModel> model;
};

// Callers dereference the result only where the editor is known to be open.
const DrinkDraft* openDraft(const SettingsMyDrinksViewModel& model) {
    return model.editorState().draft();
}

} // namespace

class SettingsMyDrinksModelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Clears the language override after each function, so the German set in one case cannot reach
    // the next.
    void cleanup() { LocalizedBundle::shared().setLanguageOverride(QString()); }

    void followsThePresetsAndTheUnit() {
        Fixture f;
        QVERIFY(f.model->presets().isEmpty());
        // With no profile stored, the unit is ml.
        QCOMPARE(f.model->unitSystem(), UnitSystem::ml);
        f.add(QStringLiteral("a"));
        QCOMPARE(f.model->presets().size(), 1);
        // A profile is stored first so load() has one to return and change.
        Testing::storeDefaultProfile(f.store);
        UserProfile profile = *Testing::await(f.profiles.load());
        profile.unitSystem = UnitSystem::oz;
        Testing::await(f.profiles.save(profile));
        QCOMPARE(f.model->unitSystem(), UnitSystem::oz);
    }

    void createsUpToEightAndRefusesSilentlyThen() {
        Fixture f;
        f.model->startCreating();
        QCOMPARE(f.model->editorState(), DrinkEditorState::creating(DrinkDraft::newDrink()));
        // Pins the new drink's icon to exactly these UTF-8 bytes.
        QCOMPARE(DrinkDraft::newDrink().icon, QString::fromUtf8("\xF0\x9F\xA5\x9B"));
        f.model->updateDraft([](DrinkDraft& draft) { draft.name = QStringLiteral("Soup"); });
        f.commit();
        QCOMPARE(f.model->editorState(), DrinkEditorState::closed());
        QCOMPARE(f.storedNames(), QStringList{QStringLiteral("Soup")});
        // A created drink is not pinned to quick add.
        QCOMPARE(f.stored().first().isPinnedToQuickAdd, false);

        // Soup plus seven more makes eight, the limit.
        for (int i = 1; i < 8; ++i)
            f.add(QString::number(i));
        QVERIFY(f.model->isAtLimit());
        f.model->startCreating();
        QCOMPARE(f.model->editorState(), DrinkEditorState::closed());
        // Refusing at the limit opens nothing and sets no validation error.
        QCOMPARE(f.model->validationError(), std::nullopt);

        // Nothing opens, so a change has nowhere to go.
        f.model->updateDraft([](DrinkDraft& draft) { draft.name = QStringLiteral("lost"); });
        QCOMPARE(f.model->editorState(), DrinkEditorState::closed());
    }

    // error holds a DrinkValidationError value, or -1 when the draft must be stored. Names are
    // trimmed of outer whitespace, including no-break spaces, and inner spaces are kept. The
    // volume must lie in 50 to 2000 ml inclusive, and NaN fails. The coefficient is clamped into
    // 0.5 to 1.5.
    void commitValidatesTheDraft_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("volumeMl");
        QTest::addColumn<double>("coefficient");
        QTest::addColumn<int>("error"); // -1: stored
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<double>("storedCoefficient");
        QTest::newRow("trimmed, inner spaces kept") << " \tIced  tea \n" << 250.0 << 1.0 << -1 << "Iced  tea" << 1.0;
        QTest::newRow("no-break spaces trimmed")
            << QString::fromUtf8("\u00A0Tea\u00A0") << 250.0 << 1.0 << -1 << "Tea" << 1.0;
        QTest::newRow("blank name") << " \n\u00A0 " << 250.0 << 1.0 << int(DrinkValidationError::emptyName) << ""
                                    << 0.0;
        // Blank name and too-small volume together report emptyName, so the name is checked before
        // the volume.
        QTest::newRow("name tested first") << "" << 10.0 << 1.0 << int(DrinkValidationError::emptyName) << "" << 0.0;
        QTest::newRow("50 ml") << "a" << 50.0 << 1.0 << -1 << "a" << 1.0;
        QTest::newRow("2000 ml") << "a" << 2000.0 << 1.0 << -1 << "a" << 1.0;
        QTest::newRow("49.9 ml") << "a" << 49.9 << 1.0 << int(DrinkValidationError::invalidVolume) << "" << 0.0;
        QTest::newRow("2000.1 ml") << "a" << 2000.1 << 1.0 << int(DrinkValidationError::invalidVolume) << "" << 0.0;
        QTest::newRow("NaN ml") << "a" << std::nan("") << 1.0 << int(DrinkValidationError::invalidVolume) << "" << 0.0;
        // The ounce range ends convert to exactly the metric ends, so these are accepted.
        QTest::newRow("lowest ounce end")
            << "a" << DrinkDraft::volumeMlFromOunces(DrinkDraft::minimumVolumeOz) << 1.0 << -1 << "a" << 1.0;
        QTest::newRow("highest ounce end")
            << "a" << DrinkDraft::volumeMlFromOunces(DrinkDraft::maximumVolumeOz) << 1.0 << -1 << "a" << 1.0;
        // 1.7 is stored as 1.5 and 0.3 as 0.5: clamped, not rejected.
        QTest::newRow("coefficient 1.7") << "a" << 250.0 << 1.7 << -1 << "a" << 1.5;
        QTest::newRow("coefficient 0.3") << "a" << 250.0 << 0.3 << -1 << "a" << 0.5;
    }
    void commitValidatesTheDraft() {
        QFETCH(QString, name);
        QFETCH(double, volumeMl);
        QFETCH(double, coefficient);
        QFETCH(int, error);
        QFETCH(QString, storedName);
        QFETCH(double, storedCoefficient);
        Fixture f;
        f.model->startCreating();
        f.model->updateDraft([&](DrinkDraft& draft) {
            draft.name = name;
            draft.volumeMl = volumeMl;
            draft.hydrationCoefficient = coefficient;
        });
        f.commit();
        if (error >= 0) {
            // On failure the editor stays in Creating with the draft as typed. The name is
            // compared untrimmed, so trimming never reaches the open draft.
            QCOMPARE(f.model->validationError(), DrinkValidationError(error));
            // Compared by field: a NaN volume equals nothing, itself included.
            QVERIFY(std::holds_alternative<DrinkEditorState::Creating>(f.model->editorState().state));
            QCOMPARE(openDraft(*f.model)->name, name);
            QCOMPARE(std::isnan(openDraft(*f.model)->volumeMl), std::isnan(volumeMl));
            QVERIFY(f.stored().isEmpty());
            return;
        }
        QCOMPARE(f.model->validationError(), std::nullopt);
        QCOMPARE(f.stored().size(), 1);
        const DrinkPreset stored = f.stored().first();
        QCOMPARE(stored.name, storedName);
        QCOMPARE(stored.hydrationCoefficient, storedCoefficient);
        QVERIFY(stored.volumeMl == volumeMl); // exactly: the ounce ends land on 50 and 2000
    }

    void ounceEndsAreTheMetricEnds() {
        QVERIFY(DrinkDraft::volumeMlFromOunces(DrinkDraft::minimumVolumeOz) == 50.0);
        QVERIFY(DrinkDraft::volumeMlFromOunces(DrinkDraft::maximumVolumeOz) == 2000.0);
        // Ounces convert by dividing by fluidOuncesPerMl: 10 oz gives 10 / fluidOuncesPerMl ml.
        QCOMPARE(DrinkDraft::volumeMlFromOunces(10), 10 / fluidOuncesPerMl);
    }

    void oneCommitInFlightMakesOneDrink() {
        Fixture f;
        f.model->startCreating();
        f.model->updateDraft([](DrinkDraft& draft) { draft.name = QStringLiteral("Once"); });
        // Held, so the first save is still in flight when the second press comes.
        Testing::StoreHold hold(f.store);
        auto first = f.model->commitDraft();
        // While the first save is held, isCommitting is true, and the second press must not start
        // another save; its future still finishes.
        QVERIFY(f.model->isCommitting());
        auto second = f.model->commitDraft();
        hold.release();
        Testing::await(first);
        Testing::await(second);
        Testing::settle(f.store);
        // Only one drink is stored, and the flag clears once the save ends.
        QCOMPARE(f.storedNames(), QStringList{QStringLiteral("Once")});
        QVERIFY(!f.model->isCommitting());
    }

    // A save still with the store when its editor is cancelled and another drink's editor opened: when it
    // ends, succeeded or failed, the editor now open keeps its draft, its error and its Save.
    void aLateCommitLeavesTheNextEditorAlone_data() {
        QTest::addColumn<bool>("creating");
        QTest::addColumn<bool>("failing");
        QTest::newRow("create") << true << false;
        QTest::newRow("update") << false << false;
        QTest::newRow("failing create") << true << true;
        QTest::newRow("failing update") << false << true;
    }
    void aLateCommitLeavesTheNextEditorAlone() {
        QFETCH(bool, creating);
        QFETCH(bool, failing);
        Testing::LogCapture log;
        Fixture f;
        // Two presets, so an update edits one and the next editor opens on the other.
        const DrinkPreset first = f.add(QStringLiteral("first"));
        const DrinkPreset second = f.add(QStringLiteral("second"));
        if (creating)
            f.model->startCreating();
        else
            f.model->startEditing(first);
        f.model->updateDraft([](DrinkDraft& draft) { draft.name = QStringLiteral("saved late"); });
        QFuture<void> late;
        {
            // The hold ends with this scope, so every call inside runs while the late save is
            // still held.
            Testing::StoreHold hold(f.store);
            if (failing)
                f.store.failOperation(0);
            late = f.model->commitDraft();
            f.model->closeEditor();
            f.model->startEditing(second);
            f.model->updateDraft([](DrinkDraft& draft) { draft.volumeMl = 400; });
            // The new editor shows no save in progress, though the earlier one is still held.
            QVERIFY(!f.model->isCommitting());
        }
        Testing::await(late);
        Testing::settle(f.store);
        // Failure injection is turned off before the checks.
        f.store.failOperation(-1);
        const DrinkDraft* open = openDraft(*f.model);
        QVERIFY(open);
        QCOMPARE(open->name, QStringLiteral("second"));
        QCOMPARE(open->volumeMl, 400.0);
        QCOMPARE(f.model->validationError(), std::nullopt);
        QVERIFY(!f.model->isCommitting());
        QCOMPARE(f.storedNames().contains(QStringLiteral("saved late")), !failing);
        // A failed late save still logs one MyDrinksSection line, though its editor is gone.
        QCOMPARE(log.matching(QStringLiteral("MyDrinksSection")).size(), failing ? 1 : 0);
    }

    void untouchedSeededNameKeepsItsSeed() {
        LocalizedBundle::shared().setLanguageOverride(QStringLiteral("de"));
        Fixture f;
        // Seeding stores the key name "Glass"; with the German override the editor shows the
        // localized name instead.
        Testing::await(f.presets.seedDefaultsIfNeeded());
        Testing::settle(f.store);
        const DrinkPreset glass = f.stored().first();
        QCOMPARE(glass.name, QStringLiteral("Glass"));
        f.model->startEditing(glass);
        QCOMPARE(openDraft(*f.model)->name, localizedDrinkName(QStringLiteral("Glass")));
        QVERIFY(openDraft(*f.model)->name != QStringLiteral("Glass"));
        f.model->updateDraft([](DrinkDraft& draft) { draft.volumeMl = 300; });
        f.commit();
        // Saving with the localized name untouched keeps the stored key name and the default flag,
        // while the new volume is saved.
        QCOMPARE(f.stored().first().name, QStringLiteral("Glass"));
        QCOMPARE(f.stored().first().volumeMl, 300.0);
        QCOMPARE(f.stored().first().isDefault, true);

        f.model->startEditing(f.stored().first());
        f.model->updateDraft([](DrinkDraft& draft) { draft.name = QStringLiteral("Becher"); });
        f.commit();
        // A typed rename is stored as typed.
        QCOMPARE(f.stored().first().name, QStringLiteral("Becher"));
    }

    void editOfAVanishedDrinkDoesNothing() {
        Fixture f;
        const DrinkPreset preset = f.add(QStringLiteral("gone"));
        f.model->startEditing(preset);
        // The preset is deleted behind the open editor.
        Testing::await(f.presets.deletePreset(preset.id));
        Testing::settle(f.store);
        const DrinkEditorState open = f.model->editorState();
        f.commit();
        // Committing edits of a vanished preset changes nothing: the editor stays as it was, no
        // error is set and nothing is recreated.
        QCOMPARE(f.model->editorState(), open);
        QCOMPARE(f.model->validationError(), std::nullopt);
        QVERIFY(f.stored().isEmpty());
    }

    void aDrinkAddedElsewhereMeanwhileIsReported() {
        Testing::LogCapture log;
        Fixture f;
        for (int i = 0; i < 7; ++i)
            f.add(QString::number(i));
        f.model->startCreating();
        f.model->updateDraft([](DrinkDraft& draft) { draft.name = QStringLiteral("ninth"); });
        // Seven presets let the editor open. The eighth, added behind it, makes this draft the
        // ninth.
        f.add(QStringLiteral("elsewhere"));
        const DrinkEditorState open = f.model->editorState();
        f.commit();
        QCOMPARE(f.model->validationError(), DrinkValidationError::maxReached);
        QCOMPARE(f.model->editorState(), open);
        // maxReached is a validation result on the still-open editor, not a store failure, so
        // nothing is logged.
        QVERIFY(log.matching(QStringLiteral("MyDrinksSection")).isEmpty());
    }

    // Each write failing at every store operation in turn: the log line, the store as before, the
    // editor kept with its draft; the first try that gets through succeeds.
    void failedWritesAreLoggedAndLeaveTheStore_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("line");
        QTest::newRow("create") << "create"
                                << "persistence: MyDrinksSection create failed: ";
        QTest::newRow("update") << "update"
                                << "persistence: MyDrinksSection update failed: ";
        QTest::newRow("delete") << "delete"
                                << "persistence: MyDrinksSection delete failed: ";
        QTest::newRow("reorder") << "reorder"
                                 << "persistence: MyDrinksSection reorder failed: ";
    }
    // Fails the 0th, 1st, 2nd… store operation of the same write in turn, up to 50 tries. The
    // first try whose index is past the write's last operation logs no failure line, goes through,
    // and ends the loop.
    void failedWritesAreLoggedAndLeaveTheStore() {
        QFETCH(QString, write);
        QFETCH(QString, line);
        Testing::LogCapture log;
        Fixture f;
        const DrinkPreset a = f.add(QStringLiteral("a"));
        f.add(QStringLiteral("b"));
        int failures = 0;
        for (int i = 0; i < 50; ++i) {
            if (write == QLatin1String("create")) {
                f.model->startCreating();
                f.model->updateDraft([](DrinkDraft& draft) { draft.name = QStringLiteral("new"); });
            } else if (write == QLatin1String("update")) {
                f.model->startEditing(a);
                f.model->updateDraft([](DrinkDraft& draft) { draft.name = QStringLiteral("renamed"); });
            } else if (write == QLatin1String("delete")) {
                // Deletion uses the pending preset rather than an editor, so its state snapshot is
                // the closed editor.
                f.model->setPendingDeletion(a);
            }
            const DrinkEditorState open = f.model->editorState();
            // Dump of the store before the attempt, to prove a failed write leaves it unchanged.
            const QStringList before = Testing::storeDump(f.store);
            log.clear();
            f.store.failOperation(i);
            QFuture<void> done;
            if (write == QLatin1String("reorder"))
                done = f.model->move({1}, 0);
            else if (write == QLatin1String("delete"))
                done = f.model->confirmDeletion();
            else
                done = f.model->commitDraft();
            Testing::await(done);
            f.store.failOperation(-1);
            Testing::settle(f.store);
            // The pending deletion is cleared whether the delete failed or not.
            QCOMPARE(f.model->pendingDeletion(), std::nullopt);
            if (log.matching(line).isEmpty())
                break;
            ++failures;
            QCOMPARE(Testing::storeDump(f.store), before);
            QCOMPARE(f.model->editorState(), open);
            if (open.isOpen())
                QCOMPARE(f.model->validationError(), DrinkValidationError::unknown);
        }
        // At least two failing tries means every one of these writes uses at least two store
        // operations, each of which must leave the store as before on failure.
        QVERIFY(failures >= 2);
        QCOMPARE(f.model->validationError(), std::nullopt);
        QCOMPARE(f.model->editorState(), DrinkEditorState::closed());
        const QStringList names = f.storedNames();
        // A created drink goes to the end, a renamed one keeps its place, a deleted one is gone,
        // and the reorder put b first.
        if (write == QLatin1String("create"))
            QCOMPARE(names, (QStringList{"a", "b", "new"}));
        else if (write == QLatin1String("update"))
            QCOMPARE(names, (QStringList{"renamed", "b"}));
        else if (write == QLatin1String("delete"))
            QCOMPARE(names, QStringList{"b"});
        else
            QCOMPARE(names, (QStringList{"b", "a"}));
    }

    void deletion() {
        Testing::LogCapture log;
        Fixture f;
        // With nothing pending, confirming does nothing and the future still finishes.
        Testing::await(f.model->confirmDeletion()); // nothing pending
        Testing::await(f.presets.seedDefaultsIfNeeded());
        Testing::settle(f.store);
        const QStringList before = Testing::storeDump(f.store);
        // The first seeded preset is a default. Deleting it is refused and logged, the pending
        // deletion is cleared, and the store is unchanged.
        f.model->setPendingDeletion(f.stored().first());
        Testing::await(f.model->confirmDeletion());
        QCOMPARE(f.model->pendingDeletion(), std::nullopt);
        QCOMPARE(log.matching(QStringLiteral("persistence: Cannot delete default preset")).size(), 1);
        QCOMPARE(Testing::storeDump(f.store), before);

        const DrinkPreset own = f.add(QStringLiteral("own"));
        f.model->setPendingDeletion(own);
        Testing::await(f.model->confirmDeletion());
        Testing::settle(f.store);
        // 4 is the seeded count: own was added and then removed.
        QCOMPARE(f.model->presets().size(), 4);
    }

    // from lists indexes in the original a, b, c. to is an insertion point in that same list, from
    // 0 to 3. Dropping an item at its own index or just after it changes nothing. Moved items keep
    // their list order whatever order from gives: {1, 0} to 3 takes a and b out and puts them
    // after c, giving "cab".
    void moveRule_data() {
        QTest::addColumn<QList<int>>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("order");
        QTest::newRow("c to the top") << QList<int>{2} << 0 << "cab";
        QTest::newRow("a to the end") << QList<int>{0} << 3 << "bca";
        QTest::newRow("a before c") << QList<int>{0} << 2 << "bac";
        QTest::newRow("a onto itself") << QList<int>{0} << 0 << "abc";
        QTest::newRow("a just after itself") << QList<int>{0} << 1 << "abc";
        QTest::newRow("b before b") << QList<int>{1} << 1 << "abc";
        QTest::newRow("c to the end") << QList<int>{2} << 3 << "abc";
        QTest::newRow("a and c to the top") << QList<int>{0, 2} << 0 << "acb";
        QTest::newRow("a and b to the end") << QList<int>{1, 0} << 3 << "cab";
    }
    void moveRule() {
        QFETCH(QList<int>, from);
        QFETCH(int, to);
        QFETCH(QString, order);
        Fixture f;
        for (const char* name : {"a", "b", "c"})
            f.add(QString::fromLatin1(name));
        Testing::await(f.model->move(from, to));
        Testing::settle(f.store);
        QCOMPARE(f.storedNames().join(QString()), order);
        // The model's list matches the store's order after the move.
        QCOMPARE(f.model->presets(), f.stored());
    }

    // Switching kind resets the coefficient to the new kind's default and clears caffeine. The
    // icon changes only when it is the new-drink icon or the old kind's default; an icon the user
    // picked is kept.
    void kindRule_data() {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<DrinkKind>("from");
        QTest::addColumn<DrinkKind>("to");
        QTest::addColumn<QString>("iconAfter");
        const QString milkGlass = DrinkDraft::newDrinkIcon();
        QTest::newRow("new drink to coffee")
            << milkGlass << DrinkKind::custom << DrinkKind::coffee << DrinkKinds::defaultIcon(DrinkKind::coffee);
        QTest::newRow("kind's icon follows") << DrinkKinds::defaultIcon(DrinkKind::tea) << DrinkKind::tea
                                             << DrinkKind::alcohol << DrinkKinds::defaultIcon(DrinkKind::alcohol);
        QTest::newRow("picked icon kept") << "x" << DrinkKind::tea << DrinkKind::juice << "x";
        QTest::newRow("same kind again") << "x" << DrinkKind::tea << DrinkKind::tea << "x";
    }
    void kindRule() {
        QFETCH(QString, icon);
        QFETCH(DrinkKind, from);
        QFETCH(DrinkKind, to);
        QFETCH(QString, iconAfter);
        // Starts from coefficient 0.6 and 77 mg caffeine per 100 ml, so the reset of both is
        // visible.
        DrinkDraft draft{QStringLiteral("d"), 250, icon, from, 0.6, 77};
        draft.applyKind(to);
        QCOMPARE(draft.icon, iconAfter);
        QCOMPARE(draft.drinkKind, to);
        QCOMPARE(draft.hydrationCoefficient, DrinkKinds::defaultHydrationCoefficient(to));
        QCOMPARE(draft.caffeineMgPer100Ml, std::nullopt);
    }

    void caffeineAndFactorPerServing() {
        DrinkDraft draft = DrinkDraft::newDrink();
        draft.applyKind(DrinkKind::coffee);
        // 38 mg per 100 ml × 250 ml / 100 = 95, so a new drink holds 250 ml.
        QCOMPARE(draft.caffeineMg(), 95.0); // 38 mg per 100 ml
        QCOMPARE(draft.factorPercent(), 100.0);
        draft.volumeMl = 300;
        // The serving amount is stored per 100 ml: 120 / 300 × 100 = 40.
        draft.setServingCaffeineMg(120);
        QCOMPARE(draft.caffeineMgPer100Ml, 40.0);
        draft.volumeMl = 150;
        // 40 × 150 / 100 = 60.
        QCOMPARE(draft.caffeineMg(), 60.0);
        draft.volumeMl = 0;
        // At zero volume no per-100 ml value can be derived, so the earlier 40 stays.
        draft.setServingCaffeineMg(500);
        QCOMPARE(draft.caffeineMgPer100Ml, 40.0);
        draft.hydrationCoefficient = 0.745;
        // 0.745 is 74.5 percent, which rounds half away from zero to 75.
        QCOMPARE(draft.factorPercent(), 75.0);
        draft.setFactorPercent(115);
        // 115 percent is stored as coefficient 1.15.
        QCOMPARE(draft.hydrationCoefficient, 1.15);
        draft.volumeMl = 125;
        draft.caffeineMgPer100Ml = 2;
        QCOMPARE(draft.caffeineMg(), 3.0); // 2.5 mg, halves away from zero
    }
};

NERLO_TEST_MAIN(SettingsMyDrinksModelTest)
#include "tst_settingsmydrinksmodel.moc"
