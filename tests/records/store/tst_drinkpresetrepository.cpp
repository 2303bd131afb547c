/*
 * Checks DrinkPresetRepository on a new store per test. Defaults are seeded once, and creation
 * stops at eight presets even when two connections race. Refused and invalid writes change
 * nothing, updates stamp the change, deletes keep logs, and reorder and pinning decide the
 * preferred preset. Old default icons are migrated, and the feeds fire only on real changes. Every
 * write keeps the store as it was when any step fails. Tests drive the repository, then read rows
 * back through CDDrinkPreset on the view context, past the repository. Testing::storeDump before
 * and after, with a QSignalSpy on didSave, proves when a write left the store untouched.
 */
#include "LogCapture.h"
#include "StoreTesting.h"
#include "TestClock.h"
#include "TestMain.h"
#include "app/records/store/DrinkPresetRepository.h"
#include "app/records/store/StoreRows.h"
#include "platform/core/GuardedThen.h"
#include "platform/core/JsonFields.h"

#include <QSet>
#include <QSignalSpy>
#include <QSqlQuery>

using namespace Nerlo;

namespace {

// glassOfMilk, potableWater, droplet and cupWithStraw are the icons seeding must give Glass, Mug,
// Bottle S and Bottle L. hotBeverage and poppingCork stand for the older Mug and Bottle S icons
// that the migration replaces. beerMug is a user's own choice.
const QString glassOfMilk = QStringLiteral("\U0001F95B");
const QString potableWater = QStringLiteral("\U0001F6B0");
const QString droplet = QStringLiteral("\U0001F4A7");
const QString cupWithStraw = QStringLiteral("\U0001F964");
const QString hotBeverage = QStringLiteral("\u2615");
const QString poppingCork = QStringLiteral("\U0001F37E");
const QString beerMug = QStringLiteral("\U0001F37A");

// The clock and the store are declared before the repository, so both exist when it is built.
struct Fixture {
    Testing::TestClock clock;
    PersistenceController store{true};
    DrinkPresetRepository repository{store, clock};
};

// Awaits a write or read and then delivers the store's pending did-save, so the feeds have caught up by
// the time the test looks at them. The did-save is posted before the future finishes, so one pass of the
// event queue is enough.
template <typename T> T settle(QFuture<T> future) {
    // Flushing in a destructor runs processEvents whether await returns or throws, so
    // presetErrorOf also leaves the feeds and signal spies up to date after a refused write.
    struct Flush {
        ~Flush() { QCoreApplication::processEvents(); }
    } flush;
    return Testing::await(future);
}

// Gives the code of a PresetFailure, or nullopt when the future succeeds; any other exception is
// not caught and fails the test.
template <typename T> std::optional<PresetError> presetErrorOf(QFuture<T> future) {
    try {
        settle(future);
    } catch (const PresetFailure& failure) {
        return failure.code();
    }
    return std::nullopt;
}

// The tests rely on this list coming back in position order: index 0 is Glass after seeding, and
// positions are read by index.
QList<DrinkPreset> storedPresets(PersistenceController& store) {
    return CDDrinkPreset::fetchAll(store.viewContext());
}

// Returns the first preset with that exact name and ends the whole test run through qFatal if
// there is none.
DrinkPreset storedNamed(PersistenceController& store, const QString& name) {
    for (const DrinkPreset& preset : storedPresets(store)) {
        if (preset.name == name)
            return preset;
    }
    qFatal("no preset named %s", qPrintable(name));
}

// Writes presets as they are, past the repository's rules, as an older release would have left them.
void writeRaw(PersistenceController& store, const QList<DrinkPreset>& presets) {
    settle(store.performBackground("Test", [presets](StoreContext& context) {
        for (const DrinkPreset& preset : presets)
            CDDrinkPreset::apply(context, preset);
        context.save();
    }));
}

// The log carries the preset's volume as both amounts and a fixed day key, "2025-03-08", which the
// delete check later queries.
HydrationLog logFor(const DrinkPreset& preset, const QDateTime& at) {
    return HydrationLog{.id = QUuid::createUuid(),
                        .timestamp = at,
                        .amountMl = preset.volumeMl,
                        .adjustedMl = preset.volumeMl,
                        .presetSnapshotIcon = preset.icon,
                        .presetSnapshotName = preset.name,
                        .source = LogSource::quickAdd,
                        .assignedDayKey = QStringLiteral("2025-03-08"),
                        .createdAt = at,
                        .deletedAt = std::nullopt,
                        .caffeineMg = 0};
}

// The log is linked to the preset, so deleting the preset tests what happens to a log that still
// points at it.
void addLog(PersistenceController& store, const HydrationLog& log, const std::optional<QUuid>& presetId) {
    settle(store.performBackground("Test", [log, presetId](StoreContext& context) {
        CDHydrationLog::apply(context, log);
        CDHydrationLog::setPreset(context, log.id, presetId);
        context.save();
    }));
}

// All values are valid, so only the eight-preset cap or an injected failure can refuse this
// create.
QFuture<DrinkPreset> createJuice(DrinkPresetRepository& repository, const QString& name) {
    return repository.create(name, 200, QStringLiteral("\U0001F9C3"), DrinkKind::juice, 1.0, std::nullopt);
}

// How many persistence lines read exactly `message`.
qsizetype logged(const Testing::LogCapture& log, const QString& message) {
    return log.lines().count(QStringLiteral("studio.quendrel.Nerlo.persistence: ") + message);
}

QString idText(const QUuid& id) {
    return JsonFields::uuidText(id);
}

// Refusal and WritePath pick the branch in the data-driven tests below.
enum class Refusal { updateUnknown, deleteUnknown, deleteDefault, pinUnknown };
enum class WritePath { seed, create, update, deletePreset, reorder, pin, migrateIcons };

} // namespace

// QTest::addColumn needs these types registered with Q_DECLARE_METATYPE to carry them in data
// rows.
Q_DECLARE_METATYPE(Refusal)
Q_DECLARE_METATYPE(PresetError)
Q_DECLARE_METATYPE(WritePath)

class DrinkPresetRepositoryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void seedsTheDefaultsOnce() {
        Testing::LogCapture log;
        Fixture f;
        // Seeding on an empty store writes four defaults; positions 0 to 3 follow the order of the
        // expected table.
        settle(f.repository.seedDefaultsIfNeeded());

        struct Expected {
            QString name;
            double volumeMl;
            QString icon;
            bool pinned;
        };
        const Expected expected[] = {
            {QStringLiteral("Glass"), 250, glassOfMilk, true},
            {QStringLiteral("Mug"), 350, potableWater, true},
            {QStringLiteral("Bottle S"), 500, droplet, true},
            {QStringLiteral("Bottle L"), 750, cupWithStraw, false},
        };
        const QList<DrinkPreset> presets = storedPresets(f.store);
        QCOMPARE(presets.size(), 4);
        QSet<QUuid> ids;
        for (int i = 0; i < 4; ++i) {
            const DrinkPreset& preset = presets[i];
            QCOMPARE(preset.name, expected[i].name);
            QCOMPARE(preset.volumeMl, expected[i].volumeMl);
            QCOMPARE(preset.icon, expected[i].icon);
            QCOMPARE(preset.isPinnedToQuickAdd, expected[i].pinned);
            QCOMPARE(preset.sortOrder, i);
            QCOMPARE(preset.drinkKind, DrinkKind::water);
            QCOMPARE(preset.hydrationCoefficient, 1.0);
            QCOMPARE(preset.caffeineMgPer100Ml, std::nullopt);
            QVERIFY(preset.isDefault);
            // The clock has not moved since the fixture was built, so both stamps must equal the
            // test clock, not the wall clock.
            QCOMPARE(preset.createdAt, f.clock.now());
            QCOMPARE(preset.updatedAt, f.clock.now());
            ids.insert(preset.id);
        }
        QCOMPARE(ids.size(), 4);
        QCOMPARE(logged(log, QStringLiteral("Seeded default drink presets")), 1);

        // The second seeding finds the presets and writes nothing at all.
        QSignalSpy saves(&f.store, &PersistenceController::didSave);
        const QStringList before = Testing::storeDump(f.store);
        // The clock is moved on an hour first, so any row rewritten by the second seeding would
        // show a new stamp in the dump.
        f.clock.advanceHours(1);
        settle(f.repository.seedDefaultsIfNeeded());
        QCOMPARE(Testing::storeDump(f.store), before);
        QCOMPARE(saves.count(), 0);
        // The skip line reports how many presets it found, 4 here.
        QCOMPARE(logged(log, QStringLiteral("Seed skipped - 4 presets already exist")), 1);
        QCOMPARE(logged(log, QStringLiteral("Seeded default drink presets")), 1);
    }

    void createsUpToEightPresets() {
        Testing::LogCapture log;
        Fixture f;
        settle(f.repository.seedDefaultsIfNeeded());
        f.clock.advanceMinutes(3);

        const DrinkPreset tea = settle(f.repository.create(QStringLiteral("Green tea"), 300,
                                                           QStringLiteral("\U0001F375"), DrinkKind::tea, 0.9, 12.5));
        QCOMPARE(tea.name, QStringLiteral("Green tea"));
        QCOMPARE(tea.volumeMl, 300.0);
        QCOMPARE(tea.icon, QStringLiteral("\U0001F375"));
        QCOMPARE(tea.drinkKind, DrinkKind::tea);
        QCOMPARE(tea.hydrationCoefficient, 0.9);
        QCOMPARE(tea.caffeineMgPer100Ml, 12.5);
        // A new preset's position is the count of presets already stored: four defaults, so
        // position 4.
        QCOMPARE(tea.sortOrder, 4);
        QVERIFY(!tea.isPinnedToQuickAdd);
        QVERIFY(!tea.isDefault);
        QCOMPARE(tea.createdAt, f.clock.now());
        QCOMPARE(tea.updatedAt, f.clock.now());
        QCOMPARE(CDDrinkPreset::fetch(f.store.viewContext(), tea.id), tea);
        QCOMPARE(logged(log, QStringLiteral("Created drink preset: Green tea")), 1);

        // The juices take positions 5 to 7, filling the store to eight.
        for (int i = 5; i < 8; ++i)
            QCOMPARE(settle(createJuice(f.repository, QStringLiteral("Juice %1").arg(i))).sortOrder, i);

        const QStringList full = Testing::storeDump(f.store);
        // With eight stored, the ninth is refused with maxLimitReached before anything is written:
        // the dump is unchanged and only the error line is logged.
        QCOMPARE(presetErrorOf(createJuice(f.repository, QStringLiteral("Ninth"))), PresetError::maxLimitReached);
        QCOMPARE(Testing::storeDump(f.store), full);
        QCOMPARE(storedPresets(f.store).size(), 8);
        QCOMPARE(logged(log, QStringLiteral("DrinkPresetRepository error: maxLimitReached")), 1);
        QCOMPARE(logged(log, QStringLiteral("Created drink preset: Ninth")), 0);
    }

    void twoRacingCreatesCannotPassTheCap() {
        Fixture f;
        settle(f.repository.seedDefaultsIfNeeded());
        // Three juices bring the total to seven, leaving exactly one free slot for the two racing
        // creates.
        for (int i = 0; i < 3; ++i)
            settle(createJuice(f.repository, QStringLiteral("Juice %1").arg(i)));

        // A second connection to the same store, with its own worker thread, races the first.
        PersistenceController other(f.store.storePath());
        DrinkPresetRepository rival(other, f.clock);
        const QList<QFuture<DrinkPreset>> creates{createJuice(f.repository, QStringLiteral("Mine")),
                                                  createJuice(rival, QStringLiteral("Theirs"))};
        int created = 0;
        int refused = 0;
        for (const QFuture<DrinkPreset>& create : creates) {
            const std::optional<PresetError> error = presetErrorOf(create);
            if (!error)
                ++created;
            else if (*error == PresetError::maxLimitReached)
                ++refused;
        }
        // Exactly one win and one maxLimitReached: a failure for any other reason would leave one
        // of the counts short.
        QCOMPARE(created, 1);
        QCOMPARE(refused, 1);
        QCOMPARE(storedPresets(f.store).size(), 8);
    }

    void refusedWritesChangeNothing_data() {
        QTest::addColumn<Refusal>("refusal");
        QTest::addColumn<PresetError>("expected");
        QTest::newRow("update of an unknown id") << Refusal::updateUnknown << PresetError::notFound;
        QTest::newRow("delete of an unknown id") << Refusal::deleteUnknown << PresetError::notFound;
        QTest::newRow("delete of a default") << Refusal::deleteDefault << PresetError::cannotDeleteDefault;
        QTest::newRow("pin of an unknown id") << Refusal::pinUnknown << PresetError::notFound;
    }

    void refusedWritesChangeNothing() {
        QFETCH(Refusal, refusal);
        QFETCH(PresetError, expected);
        Testing::LogCapture log;
        Fixture f;
        settle(f.repository.seedDefaultsIfNeeded());
        settle(createJuice(f.repository, QStringLiteral("Juice")));
        const QStringList before = Testing::storeDump(f.store);
        QSignalSpy saves(&f.store, &PersistenceController::didSave);
        f.clock.advanceMinutes(1);

        DrinkPreset unknown = storedNamed(f.store, QStringLiteral("Juice"));
        // A copy of a stored juice with a new id is valid in every field, so the only reason to
        // refuse it is the unknown id.
        unknown.id = QUuid::createUuid();
        // Glass is a seeded default, so deleting it must be refused even though it exists.
        const QUuid glass = storedNamed(f.store, QStringLiteral("Glass")).id;
        std::optional<PresetError> error;
        switch (refusal) {
        case Refusal::updateUnknown:
            error = presetErrorOf(f.repository.update(unknown));
            break;
        case Refusal::deleteUnknown:
            error = presetErrorOf(f.repository.deletePreset(unknown.id));
            break;
        case Refusal::deleteDefault:
            error = presetErrorOf(f.repository.deletePreset(glass));
            break;
        case Refusal::pinUnknown:
            error = presetErrorOf(f.repository.setPinned(unknown.id, true));
            break;
        }
        // After each refusal the store is unchanged, no save is made, and exactly one error line
        // is logged.
        QCOMPARE(error, expected);
        QCOMPARE(Testing::storeDump(f.store), before);
        QCOMPARE(saves.count(), 0);
        QCOMPARE(log.matching(QStringLiteral("DrinkPresetRepository error: ")).size(), 1);
    }

    // These values feed every later log's totals, so an infinity or a NaN must never be stored.
    void invalidValuesAreRefused_data() {
        QTest::addColumn<bool>("update");
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("value");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double infinity = std::numeric_limits<double>::infinity();
        // Seven bad values for each of create and update give fourteen rows. Both paths must check
        // the same fields.
        for (const bool update : {false, true}) {
            const char* operation = update ? "update" : "create";
            QTest::addRow("%s, infinite coefficient", operation) << update << "coefficient" << infinity;
            QTest::addRow("%s, NaN coefficient", operation) << update << "coefficient" << nan;
            QTest::addRow("%s, infinite caffeine", operation) << update << "caffeine" << infinity;
            QTest::addRow("%s, NaN caffeine", operation) << update << "caffeine" << nan;
            QTest::addRow("%s, negative caffeine", operation) << update << "caffeine" << -1.0;
            QTest::addRow("%s, infinite volume", operation) << update << "volume" << infinity;
            QTest::addRow("%s, negative volume", operation) << update << "volume" << -200.0;
        }
    }

    void invalidValuesAreRefused() {
        QFETCH(bool, update);
        QFETCH(QString, field);
        QFETCH(double, value);
        Testing::LogCapture log;
        Fixture f;
        settle(f.repository.seedDefaultsIfNeeded());
        DrinkPreset preset = storedNamed(f.store, QStringLiteral("Mug"));
        const QStringList before = Testing::storeDump(f.store);
        QSignalSpy saves(&f.store, &PersistenceController::didSave);

        // Only one field is made invalid; the rest come from the stored Mug, so the refusal can
        // only come from that field.
        if (field == QLatin1String("coefficient"))
            preset.hydrationCoefficient = value;
        else if (field == QLatin1String("caffeine"))
            preset.caffeineMgPer100Ml = value;
        else
            preset.volumeMl = value;
        // The create path passes the same fields one by one, so both paths see the same values.
        const std::optional<PresetError> error =
            update ? presetErrorOf(f.repository.update(preset))
                   : presetErrorOf(f.repository.create(preset.name, preset.volumeMl, preset.icon, preset.drinkKind,
                                                       preset.hydrationCoefficient, preset.caffeineMgPer100Ml));
        QCOMPARE(error, PresetError::invalidValue);
        QCOMPARE(Testing::storeDump(f.store), before);
        QCOMPARE(saves.count(), 0);
        QCOMPARE(logged(log, QStringLiteral("DrinkPresetRepository error: invalidValue")), 1);
    }

    void updateWritesEveryFieldAndStampsTheChange() {
        Testing::LogCapture log;
        Fixture f;
        settle(f.repository.seedDefaultsIfNeeded());
        const DrinkPreset original = storedNamed(f.store, QStringLiteral("Mug"));
        f.clock.advanceMinutes(10);

        DrinkPreset edited = original;
        edited.name = QStringLiteral("Big mug");
        edited.volumeMl = 400;
        edited.icon = hotBeverage;
        edited.drinkKind = DrinkKind::coffee;
        edited.hydrationCoefficient = 0.8;
        edited.sortOrder = 6;
        edited.isPinnedToQuickAdd = false;
        edited.caffeineMgPer100Ml = 40;
        // The stamp is set three days back. Expecting the clock's time afterwards shows the
        // repository writes its own updatedAt.
        edited.updatedAt = original.updatedAt.addDays(-3); // the caller's stamp is not kept
        settle(f.repository.update(edited));

        // Every other field, including sortOrder 6, the pin flag and createdAt, is stored exactly
        // as given.
        DrinkPreset expected = edited;
        expected.updatedAt = f.clock.now();
        QCOMPARE(CDDrinkPreset::fetch(f.store.viewContext(), original.id), expected);
        QCOMPARE(logged(log, QStringLiteral("Updated drink preset: ") + idText(original.id)), 1);
    }

    void deletingAPresetKeepsItsLogsAndTheOthersPositions() {
        Testing::LogCapture log;
        Fixture f;
        settle(f.repository.seedDefaultsIfNeeded());
        // Cola takes position 4 and Kefir, a second later, position 5.
        const DrinkPreset cola = settle(createJuice(f.repository, QStringLiteral("Cola")));
        f.clock.advanceSeconds(1);
        const DrinkPreset kefir = settle(createJuice(f.repository, QStringLiteral("Kefir")));
        const HydrationLog drunk = logFor(cola, f.clock.now());
        addLog(f.store, drunk, cola.id);

        settle(f.repository.deletePreset(cola.id));
        QCOMPARE(CDDrinkPreset::fetch(f.store.viewContext(), cola.id), std::nullopt);
        // The log linked to Cola is still stored and reads back equal after its preset is gone.
        QCOMPARE(CDHydrationLog::fetch(f.store.viewContext(), drunk.id), drunk);
        QCOMPARE(CDDrinkPreset::fetch(f.store.viewContext(), kefir.id), kefir);
        QCOMPARE(logged(log, QStringLiteral("Deleted drink preset: ") + idText(cola.id)), 1);

        // The next preset takes the count as its position, shares it with Kefir and follows it.
        f.clock.advanceSeconds(1);
        // Five presets remain, so Lassi also gets position 5, the same as Kefir. Positions are not
        // renumbered after a delete.
        const DrinkPreset lassi = settle(createJuice(f.repository, QStringLiteral("Lassi")));
        QCOMPARE(lassi.sortOrder, 5);
        const QList<DrinkPreset> presets = storedPresets(f.store);
        QCOMPARE(presets.size(), 6);
        QCOMPARE(presets[4].id, kefir.id);
        QCOMPARE(presets[5].id, lassi.id);
    }

    void reorderNumbersTheListedPresets() {
        Testing::LogCapture log;
        Fixture f;
        settle(f.repository.seedDefaultsIfNeeded());
        const DrinkPreset extra = settle(createJuice(f.repository, QStringLiteral("Extra")));
        const QList<DrinkPreset> before = storedPresets(f.store);
        const DrinkPreset& glass = before[0];
        const DrinkPreset& mug = before[1];
        const DrinkPreset& bottleS = before[2];
        const DrinkPreset& bottleL = before[3];
        f.clock.advanceMinutes(5);

        // The id in the middle no longer exists: its place stays empty.
        settle(f.repository.reorder({bottleL.id, QUuid::createUuid(), glass.id}));
        const auto stored = [&](const DrinkPreset& preset) {
            return *CDDrinkPreset::fetch(f.store.viewContext(), preset.id);
        };
        QCOMPARE(stored(bottleL).sortOrder, 0);
        QCOMPARE(stored(glass).sortOrder, 2);
        // Moved presets get the new stamp from the clock, which was advanced five minutes earlier.
        QCOMPARE(stored(glass).updatedAt, f.clock.now());
        // Presets not listed keep their positions and are not touched.
        QCOMPARE(stored(mug), mug);
        QCOMPARE(stored(bottleS), bottleS);
        QCOMPARE(stored(extra), extra);
        // The count in the log is the length of the list passed, unknown id included.
        QCOMPARE(logged(log, QStringLiteral("Reordered 3 drink presets")), 1);

        const QStringList dump = Testing::storeDump(f.store);
        // An empty list changes no row but still logs its count of 0.
        settle(f.repository.reorder({}));
        QCOMPARE(Testing::storeDump(f.store), dump);
        QCOMPARE(logged(log, QStringLiteral("Reordered 0 drink presets")), 1);
    }

    void pinningDecidesThePreferredPreset() {
        Testing::LogCapture log;
        Fixture f;
        // Before seeding there is nothing to prefer.
        QCOMPARE(settle(f.repository.preferredPreset()), std::nullopt);
        settle(f.repository.seedDefaultsIfNeeded());
        const DrinkPreset glass = storedNamed(f.store, QStringLiteral("Glass"));
        const DrinkPreset bottleL = storedNamed(f.store, QStringLiteral("Bottle L"));
        // After seeding, Glass has the lowest position among the pinned presets, so it is
        // preferred.
        QCOMPARE(settle(f.repository.preferredPreset()), glass);
        QCOMPARE(settle(f.repository.preset(bottleL.id)), bottleL);
        QCOMPARE(settle(f.repository.preset(QUuid::createUuid())), std::nullopt);

        f.clock.advanceMinutes(1);
        settle(f.repository.setPinned(glass.id, false));
        const DrinkPreset unpinned = *settle(f.repository.preset(glass.id));
        QVERIFY(!unpinned.isPinnedToQuickAdd);
        QCOMPARE(unpinned.updatedAt, f.clock.now());
        QCOMPARE(logged(log, QStringLiteral("Set pinned=false for preset ") + idText(glass.id)), 1);
        // With Glass unpinned, Mug, at position 1, is the lowest pinned preset.
        QCOMPARE(settle(f.repository.preferredPreset())->name, QStringLiteral("Mug"));

        // Among several pinned presets the one with the lowest position wins.
        settle(f.repository.setPinned(bottleL.id, true));
        QCOMPARE(logged(log, QStringLiteral("Set pinned=true for preset ") + idText(bottleL.id)), 1);
        // Bottle L is pinned but sits at position 3, so Mug, at 1, still wins.
        QCOMPARE(settle(f.repository.preferredPreset())->name, QStringLiteral("Mug"));
        settle(f.repository.reorder({bottleL.id, glass.id}));
        // The reorder moves Bottle L to 0 and the unpinned Glass to 1, so Bottle L is now the
        // lowest pinned preset.
        QCOMPARE(settle(f.repository.preferredPreset())->id, bottleL.id);

        for (const DrinkPreset& preset : storedPresets(f.store))
            settle(f.repository.setPinned(preset.id, false));
        // With every preset unpinned there is no preferred preset, even though presets exist.
        QCOMPARE(settle(f.repository.preferredPreset()), std::nullopt);
    }

    void migratesOnlyUntouchedDefaultIcons() {
        Testing::LogCapture log;
        Fixture f;
        settle(f.repository.seedDefaultsIfNeeded());
        DrinkPreset mug = storedNamed(f.store, QStringLiteral("Mug"));
        DrinkPreset bottleS = storedNamed(f.store, QStringLiteral("Bottle S"));
        // Putting the older icons back on two seeded defaults sets up what the migration must
        // undo.
        mug.icon = hotBeverage;
        bottleS.icon = poppingCork;
        // A user preset that happens to share a default's name and old icon is not a default.
        const DrinkPreset userMug{.id = QUuid::createUuid(),
                                  .name = QStringLiteral("Mug"),
                                  .volumeMl = 300,
                                  .icon = hotBeverage,
                                  .drinkKind = DrinkKind::coffee,
                                  .sortOrder = 4,
                                  .createdAt = f.clock.now(),
                                  .updatedAt = f.clock.now(),
                                  .caffeineMgPer100Ml = std::nullopt};
        // The raw write puts the old icons in place without passing the repository's checks.
        writeRaw(f.store, {mug, bottleS, userMug});
        const DrinkPreset glass = storedNamed(f.store, QStringLiteral("Glass"));
        // The clock moves a day, so replaced rows show a new stamp and untouched rows keep the old
        // one.
        f.clock.advanceDays(1);

        settle(f.repository.migrateDefaultIcons());
        const auto stored = [&](const DrinkPreset& preset) {
            return *CDDrinkPreset::fetch(f.store.viewContext(), preset.id);
        };
        // Mug and Bottle S, seeded defaults with their old icons, get the current default icons
        // and a new stamp.
        QCOMPARE(stored(mug).icon, potableWater);
        QCOMPARE(stored(mug).updatedAt, f.clock.now());
        QCOMPARE(stored(bottleS).icon, droplet);
        // The user's Mug has the default name and an old icon but is not a seeded default, so it
        // stays as it was. Glass also stays, since its icon is already the current one.
        QCOMPARE(stored(userMug), userMug);
        QCOMPARE(stored(glass), glass);
        QCOMPARE(logged(log, QStringLiteral("Replaced 2 default drink icons")), 1);

        // Nothing left to replace: nothing saved, nothing logged.
        QSignalSpy saves(&f.store, &PersistenceController::didSave);
        settle(f.repository.migrateDefaultIcons());
        QCOMPARE(saves.count(), 0);
        // The second run finds nothing to replace: no save, and no second "default drink icons"
        // line.
        QCOMPARE(log.matching(QStringLiteral("default drink icons")).size(), 1);

        // A default whose icon or name the user edited keeps the edit.
        DrinkPreset editedMug = stored(mug);
        // Mug with an icon that is not an old default, and Bottle S renamed with its old icon, are
        // both left alone. A replacement needs the default name and the old icon together.
        editedMug.icon = beerMug;
        DrinkPreset renamedBottle = stored(bottleS);
        renamedBottle.name = QStringLiteral("Small bottle");
        renamedBottle.icon = poppingCork;
        writeRaw(f.store, {editedMug, renamedBottle});
        const QStringList dump = Testing::storeDump(f.store);
        settle(f.repository.migrateDefaultIcons());
        QCOMPARE(Testing::storeDump(f.store), dump);
        QCOMPARE(log.matching(QStringLiteral("default drink icons")).size(), 1);
    }

    void feedsAnnounceOnlyRealChanges() {
        Fixture f;
        // One feed lists all presets, the other only pinned ones; both start empty on an empty
        // store.
        const std::unique_ptr<PresetFeed> all = f.repository.presetsFeed();
        const std::unique_ptr<PresetFeed> pinned = f.repository.presetsFeed(PresetFilter::pinned);
        QSignalSpy allChanged(all.get(), &StoreFeedSignals::changed);
        QSignalSpy pinnedChanged(pinned.get(), &StoreFeedSignals::changed);
        QSignalSpy saves(&f.store, &PersistenceController::didSave);
        QVERIFY(all->value().isEmpty());
        QVERIFY(pinned->value().isEmpty());

        settle(f.repository.seedDefaultsIfNeeded());
        // Seeding makes one save, and each feed fires once. The pinned feed holds the first three
        // defaults.
        QCOMPARE(saves.count(), 1);
        QCOMPARE(allChanged.count(), 1);
        QCOMPARE(pinnedChanged.count(), 1);
        QCOMPARE(all->value(), storedPresets(f.store));
        QCOMPARE(pinned->value(), storedPresets(f.store).mid(0, 3));

        // A save that touches no preset.
        const DrinkPreset glass = storedNamed(f.store, QStringLiteral("Glass"));
        // The log save and the empty reorder both count as saves, taking the count to 3. Neither
        // changes a preset, so neither feed fires.
        addLog(f.store, logFor(glass, f.clock.now()), glass.id);
        settle(f.repository.reorder({}));
        QCOMPARE(saves.count(), 3);
        QCOMPARE(allChanged.count(), 1);
        QCOMPARE(pinnedChanged.count(), 1);

        // A change to an unpinned preset moves only the full list.
        DrinkPreset bottleL = storedNamed(f.store, QStringLiteral("Bottle L"));
        bottleL.volumeMl = 1000;
        // Bottle L is not pinned, so its new volume moves only the full list.
        settle(f.repository.update(bottleL));
        QCOMPARE(saves.count(), 4);
        QCOMPARE(allChanged.count(), 2);
        QCOMPARE(pinnedChanged.count(), 1);

        // Pinning it changes both lists. The pinned feed now ends with Bottle L, since it is at
        // position 3, after the three defaults.
        settle(f.repository.setPinned(bottleL.id, true));
        QCOMPARE(allChanged.count(), 3);
        QCOMPARE(pinnedChanged.count(), 2);
        QCOMPARE(pinned->value().size(), 4);
        QCOMPARE(pinned->value().last().volumeMl, 1000.0);
    }

    void failedWritesLeaveTheStoreAsItWas_data() {
        QTest::addColumn<WritePath>("path");
        QTest::newRow("seed") << WritePath::seed;
        QTest::newRow("create") << WritePath::create;
        QTest::newRow("update") << WritePath::update;
        QTest::newRow("delete") << WritePath::deletePreset;
        QTest::newRow("reorder") << WritePath::reorder;
        QTest::newRow("pin") << WritePath::pin;
        QTest::newRow("migrate icons") << WritePath::migrateIcons;
    }

    void failedWritesLeaveTheStoreAsItWas() {
        QFETCH(WritePath, path);
        Fixture f;
        // Every path but seed starts with the four defaults and a juice at position 4; seed starts
        // from an empty store.
        if (path != WritePath::seed) {
            settle(f.repository.seedDefaultsIfNeeded());
            settle(createJuice(f.repository, QStringLiteral("Juice")));
        }
        const QList<DrinkPreset> before = storedPresets(f.store);
        f.clock.advanceMinutes(1);
        // The capture starts after setup, so only lines logged by the failing and succeeding tries
        // are counted.
        Testing::LogCapture log;

        // Each write, and the line it logs once it has been saved.
        std::function<QFuture<void>()> write;
        QString success;
        switch (path) {
        case WritePath::seed:
            write = [&] { return f.repository.seedDefaultsIfNeeded(); };
            success = QStringLiteral("Seeded default drink presets");
            break;
        case WritePath::create:
            // guardedThen with an empty continuation turns the create's QFuture<DrinkPreset> into
            // the QFuture<void> that write must return.
            write = [&] {
                return guardedThen(createJuice(f.repository, QStringLiteral("Kefir")), [](const DrinkPreset&) {});
            };
            success = QStringLiteral("Created drink preset: Kefir");
            break;
        case WritePath::update: {
            DrinkPreset edited = before[4];
            edited.name = QStringLiteral("Orange juice");
            // edited is local to this case block and gone before write runs, so it is captured by
            // value; f and before outlive the call and are taken by reference.
            write = [&, edited] { return f.repository.update(edited); };
            success = QStringLiteral("Updated drink preset: ") + idText(edited.id);
            break;
        }
        case WritePath::deletePreset:
            // A log linked to the juice shows that the delete, once it succeeds, still keeps
            // linked logs.
            addLog(f.store, logFor(before[4], f.clock.now()), before[4].id);
            write = [&] { return f.repository.deletePreset(before[4].id); };
            success = QStringLiteral("Deleted drink preset: ") + idText(before[4].id);
            break;
        case WritePath::reorder:
            // The five presets are listed in reverse, so success shows as a fully reversed order
            // afterwards.
            write = [&] {
                return f.repository.reorder({before[4].id, before[3].id, before[2].id, before[1].id, before[0].id});
            };
            success = QStringLiteral("Reordered 5 drink presets");
            break;
        case WritePath::pin:
            write = [&] { return f.repository.setPinned(before[3].id, true); };
            success = QStringLiteral("Set pinned=true for preset ") + idText(before[3].id);
            break;
        case WritePath::migrateIcons: {
            DrinkPreset mug = before[1];
            DrinkPreset bottleS = before[2];
            mug.icon = hotBeverage;
            bottleS.icon = poppingCork;
            // Old icons are put back on Mug and Bottle S so the migration has exactly two to
            // replace.
            writeRaw(f.store, {mug, bottleS});
            write = [&] { return f.repository.migrateDefaultIcons(); };
            success = QStringLiteral("Replaced 2 default drink icons");
            break;
        }
        }

        // The helper makes each step of write fail in turn until one try succeeds, and returns how
        // many tries failed; at least one must have failed.
        const int failedTries = Testing::failEachOperationUntilSuccess<QFuture<void>>(f.store, write);
        QVERIFY(failedTries > 0);
        // Failed tries never reported success; the one that succeeded did its whole work.
        QCOMPARE(logged(log, success), 1);
        // Each failed try logs exactly one error line, so the count of error lines equals the
        // count of failed tries.
        QCOMPARE(int(log.matching(QStringLiteral("DrinkPresetRepository error: ")).size()), failedTries);
        const QList<DrinkPreset> after = storedPresets(f.store);
        switch (path) {
        case WritePath::seed:
            // After the successful seed there are exactly four presets, so failed tries left no
            // partial defaults behind.
            QCOMPARE(after.size(), 4);
            break;
        case WritePath::create:
            QCOMPARE(after.size(), 6);
            QCOMPARE(after.last().name, QStringLiteral("Kefir"));
            break;
        case WritePath::update:
            QCOMPARE(after[4].name, QStringLiteral("Orange juice"));
            break;
        case WritePath::deletePreset:
            QCOMPARE(after.size(), 4);
            // The linked log on 2025-03-08 is still stored after the delete goes through.
            QCOMPARE(CDHydrationLog::fetch(f.store.viewContext(), QStringLiteral("2025-03-08"), true).size(), 1);
            break;
        case WritePath::reorder:
            // Sorted by position, the new list is the old one reversed, so every listed preset was
            // renumbered.
            for (int i = 0; i < 5; ++i)
                QCOMPARE(after[i].id, before[4 - i].id);
            break;
        case WritePath::pin:
            QVERIFY(CDDrinkPreset::fetch(f.store.viewContext(), before[3].id)->isPinnedToQuickAdd);
            break;
        case WritePath::migrateIcons:
            QCOMPARE(after[1].icon, potableWater);
            QCOMPARE(after[2].icon, droplet);
            break;
        }
    }
};

NERLO_TEST_MAIN(DrinkPresetRepositoryTest)
#include "tst_drinkpresetrepository.moc"
