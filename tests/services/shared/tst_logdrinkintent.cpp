/*
 * Tests LogDrinkIntent: it takes a preset id as text and looks it up among the pinned presets of
 * the published widget snapshot. When the id matches, it parks a drink through PendingDrinkLog and
 * calls the reload callback it was given. publishSnapshot writes the snapshot file that perform()
 * reads, and cleanup removes both that file and the parked folder after every row. LogCapture
 * collects log output, so each case can count the one message it expects.
 */
#include "LogCapture.h"
#include "ParkedFiles.h"
#include "TestClock.h"
#include "TestMain.h"
#include "app/services/shared/LogDrinkIntent.h"
#include "app/services/shared/WidgetSnapshot.h"

using namespace Nerlo;
using namespace Nerlo::Testing;

namespace {

// Fixed ids, so rows can spell them in either letter case and publishSnapshot can pin them.
const QUuid coffeeId = QUuid::fromString(QStringLiteral("6f9619ff-8b86-d011-b42d-00cf4fc964ff"));
const QUuid waterId = QUuid::fromString(QStringLiteral("0d4f3b2a-1c5e-4a8b-9f6d-7e2c1b0a9d8e"));

// Pins water with a caffeine value of 0 and coffee with none. `another` appends a third pin for
// tests that need a preset of their own.
void publishSnapshot(std::optional<WidgetPreset> another = std::nullopt) {
    WidgetSnapshot snapshot;
    snapshot.totalDisplay = QStringLiteral("0 ml");
    snapshot.goalDisplay = QStringLiteral("2000 ml");
    snapshot.goalMl = 2000;
    snapshot.last7DaysRatios = {0};
    snapshot.validUntil = QDateTime(QDate(2025, 3, 9), QTime(3, 0), Qt::UTC);
    snapshot.updatedAt = QDateTime(QDate(2025, 3, 8), QTime(9, 0), Qt::UTC);
    snapshot.pinnedPresets = QList<WidgetPreset>{
        {waterId, QStringLiteral("Glass"), QStringLiteral("drop"), 250, 1, 0},
        {coffeeId, QStringLiteral("Kaffee"), QStringLiteral("☕"), 200, 0.9, std::nullopt},
    };
    if (another)
        snapshot.pinnedPresets->append(*another);
    // Written straight to the snapshot path, the file perform() looks presets up in.
    AtomicFile::write(*sharedContainerPath() + QStringLiteral("/widget-snapshot.json"), snapshot.encode());
}

} // namespace

class LogDrinkIntentTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after every data row, so no parked drink or snapshot carries into the next one.
    void cleanup() {
        clearPendingFolder();
        QFile::remove(*sharedContainerPath() + QStringLiteral("/widget-snapshot.json"));
    }

    void parksThePublishedPreset_data() {
        QTest::addColumn<QString>("parameter");
        // Both spellings must reach the same preset, so matching ignores letter case.
        QTest::newRow("upper case") << coffeeId.toString(QUuid::WithoutBraces).toUpper();
        QTest::newRow("lower case") << coffeeId.toString(QUuid::WithoutBraces);
    }
    void parksThePublishedPreset() {
        QFETCH(QString, parameter);
        publishSnapshot();
        // A fixed clock at a whole second lets requestedAt be compared exactly, since the time on
        // disk keeps no fraction.
        TestClock clock(QDateTime(QDate(2025, 3, 8), QTime(10, 15, 30), Qt::UTC));
        int reloads = 0;
        LogCapture log;
        LogDrinkIntent(parameter).perform([&] { ++reloads; }, clock);

        QCOMPARE(reloads, 1);
        const QList<ParkedDrink> parked = PendingDrinkLog::loadAll();
        QCOMPARE(parked.size(), 1);
        const PendingDrinkLog& drink = parked[0].drink;
        QCOMPARE(drink.presetId, coffeeId);
        // The parked amount is the pinned preset's 200, not a default.
        QCOMPARE(drink.amountMl, 200.0);
        QCOMPARE(drink.hydrationCoefficient, 0.9);
        QCOMPARE(drink.presetName, QStringLiteral("Kaffee"));
        QCOMPARE(drink.presetIcon, QStringLiteral("☕"));
        QCOMPARE(drink.requestedAt, clock.now());
        // The coffee pin has no caffeine value, and the parked drink keeps it absent rather than
        // turning it into 0.
        QVERIFY(!drink.caffeineMgPer100Ml);
        // The amount is logged with six decimals, so 200 appears as "200.000000".
        QCOMPARE(log.matching(QStringLiteral("Quick add parked 200.000000ml for the app to drain")).size(), 1);
    }

    void ignoresWhatNamesNoPublishedPreset_data() {
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<bool>("withSnapshot");
        QTest::newRow("unknown id") << QUuid::createUuid().toString(QUuid::WithoutBraces) << true;
        QTest::newRow("no snapshot") << coffeeId.toString(QUuid::WithoutBraces) << false;
        QTest::newRow("not a UUID") << QStringLiteral("coffee") << true;
        // The braced form names no preset; only the bare form is accepted.
        QTest::newRow("braced UUID") << coffeeId.toString() << true;
        QTest::newRow("unset") << QString() << true;
    }
    void ignoresWhatNamesNoPublishedPreset() {
        QFETCH(QString, parameter);
        QFETCH(bool, withSnapshot);
        if (withSnapshot)
            publishSnapshot();
        int reloads = 0;
        LogCapture log;
        // A null parameter selects the default-constructed intent, covering the case where the
        // parameter was never set.
        const LogDrinkIntent intent = parameter.isNull() ? LogDrinkIntent() : LogDrinkIntent(parameter);
        intent.perform([&] { ++reloads; });
        QCOMPARE(reloads, 0);
        // Nothing is parked, so not even the folder is created.
        QVERIFY(!entryExists(pendingFolder()));
        // The message repeats the parameter as given; for the unset row that is empty text.
        QCOMPARE(log.matching(QStringLiteral("Quick add ignored: no published preset for ") + parameter).size(), 1);
    }

    // A preset's name may be as long as the user likes; the drain reads no name longer than its bound. The
    // drink is parked with its name cut there, never in the middle of a character.
    void aLongNameIsParkedCutToWhatTheDrainReads_data() {
        // Rows are built from the drain's own bound.
        const qsizetype bound = PendingDrinkLog::maxTextLength;
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parked");
        QTest::newRow("at the bound") << QString(bound, u'a') << QString(bound, u'a');
        QTest::newRow("letters past it") << QString(bound + 50, u'a') << QString(bound, u'a');
        // bound-1 letters, then "e" with a combining acute accent: a cut at the bound would keep
        // the "e" and lose its accent, so the whole cluster is dropped and bound-1 letters remain.
        QTest::newRow("an accent across it")
            << QString(bound - 1, u'a') + QStringLiteral("e\u0301bbb") << QString(bound - 1, u'a');
        // bound+1 emoji take 2·bound+2 UTF-16 units, yet bound emoji are kept, so the bound counts
        // characters rather than units.
        QTest::newRow("emoji, two UTF-16 units each")
            << QStringLiteral("🥤").repeated(bound + 1) << QStringLiteral("🥤").repeated(bound);
    }
    void aLongNameIsParkedCutToWhatTheDrainReads() {
        QFETCH(QString, name);
        QFETCH(QString, parked);
        const QUuid id = QUuid::createUuid();
        publishSnapshot(WidgetPreset{id, name, QStringLiteral("drop"), 330, 1, 0});
        // An empty callback; only what was parked matters here.
        LogDrinkIntent(id.toString(QUuid::WithoutBraces)).perform({});
        const QList<ParkedDrink> drinks = PendingDrinkLog::loadAll();
        QCOMPARE(drinks.size(), 1);
        QCOMPARE(drinks[0].drink.presetName, parked);
        QCOMPARE(drinks[0].drink.presetId, id);
        QCOMPARE(drinks[0].drink.amountMl, 330.0);
    }

    void aFailedParkStillReloads() {
        publishSnapshot();
        // With a plain file in the folder's place, park cannot create the folder and fails.
        AtomicFile::write(pendingFolder(), "in the way"); // a file where the folder belongs
        int reloads = 0;
        LogCapture log;
        LogDrinkIntent(waterId.toString(QUuid::WithoutBraces)).perform([&] { ++reloads; });
        // The reload happens even though the park failed, and the failure is logged instead of a
        // "parked" message.
        QCOMPARE(reloads, 1);
        QCOMPARE(log.matching(QStringLiteral("Quick add could not park a drink: ")).size(), 1);
        QVERIFY(log.matching(QStringLiteral("Quick add parked")).isEmpty());
    }

    void titlesComeFromTheStringTables() {
        QCOMPARE(LogDrinkIntent::title(), QStringLiteral("Log Drink"));
        QCOMPARE(LogDrinkIntent::presetParameterTitle(), QStringLiteral("Drink"));
    }
};

NERLO_TEST_MAIN(LogDrinkIntentTest)
#include "tst_logdrinkintent.moc"
