/*
 * Tests the record types on their own, without a store: the per-kind table of stored names,
 * default coefficients, caffeine and icons; strict text-to-case parsing; JSON round trips and
 * strict decoding; field-by-field equality; the goal-hit rule; how DrinkChoice resolves against a
 * preset list; and the bounds and order of profile validation. The sample builders give one fully
 * populated record of each type, with values away from the defaults, so that a dropped or swapped
 * field shows up in a comparison.
 */
#include "TestClock.h"
#include "TestMain.h"
#include "app/records/store/DailySummary.h"
#include "app/records/store/DrinkChoice.h"
#include "app/records/store/HydrationLog.h"
#include "app/records/store/UserProfileRepository.h"

#include <QJsonDocument>
#include <cmath>

using namespace Nerlo;

namespace {

// The seconds are non-zero, so the check on the timestamp text sees them. There are no
// milliseconds, because JSON dates keep only whole seconds.
const QDateTime t0(QDate(2025, 3, 8), QTime(10, 15, 30), Qt::UTC);

// Every field is filled except deletedAt, with caffeine of 80 mg and an adjusted amount that
// differs from the amount.
HydrationLog sampleLog() {
    return HydrationLog{.id = QUuid::createUuid(),
                        .timestamp = t0,
                        .amountMl = 250,
                        .adjustedMl = 225,
                        .presetSnapshotIcon = QStringLiteral("\u26A1"),
                        .presetSnapshotName = QStringLiteral("drink_kind.energyDrink"),
                        .source = LogSource::widget,
                        .assignedDayKey = QStringLiteral("2025-03-08"),
                        .createdAt = t0,
                        .deletedAt = std::nullopt,
                        .caffeineMg = 80};
}

// Caffeine is left absent, so the JSON leaves out its key.
DrinkPreset samplePreset() {
    return DrinkPreset{.id = QUuid::createUuid(),
                       .name = QStringLiteral("Glass"),
                       .volumeMl = 250,
                       .icon = QStringLiteral("\U0001F4A7"),
                       .drinkKind = DrinkKind::water,
                       .hydrationCoefficient = 1.0,
                       .sortOrder = 0,
                       .isPinnedToQuickAdd = true,
                       .isDefault = true,
                       .createdAt = t0,
                       .updatedAt = t0,
                       .caffeineMgPer100Ml = std::nullopt};
}

// updatedAt is 60 s after createdAt, so a swap of the two fields would be caught.
UserProfile sampleProfile() {
    return UserProfile{.id = QUuid::createUuid(),
                       .weightKg = 70,
                       .age = 30,
                       .sex = Sex::male,
                       .activityLevel = ActivityLevel::high,
                       .unitSystem = UnitSystem::oz,
                       .dayStartHour = 5,
                       .goalSource = GoalSource::manual,
                       .manualGoalMl = 2300,
                       .createdAt = t0,
                       .updatedAt = t0.addSecs(60)};
}

// Passes the object through JSON text and back, so values reach fromJson as a parsed document
// would deliver them.
QJsonObject reparsed(const QJsonObject& object) {
    return QJsonDocument::fromJson(QJsonDocument(object).toJson()).object();
}

} // namespace

class RecordsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void drinkKindTable_data() {
        QTest::addColumn<DrinkKind>("kind");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<double>("coefficient");
        QTest::addColumn<double>("caffeine");
        QTest::addColumn<QString>("icon");

        QTest::newRow("water") << DrinkKind::water << "water" << 1.0 << 0.0 << QStringLiteral("\U0001F4A7");
        QTest::newRow("milk") << DrinkKind::milk << "milk" << 1.2 << 0.0 << QStringLiteral("\U0001F95B");
        QTest::newRow("sportsDrink") << DrinkKind::sportsDrink << "sportsDrink" << 1.1 << 0.0
                                     << QStringLiteral("\U0001F964");
        QTest::newRow("juice") << DrinkKind::juice << "juice" << 1.0 << 0.0 << QStringLiteral("\U0001F9C3");
        QTest::newRow("tea") << DrinkKind::tea << "tea" << 1.0 << 18.8 << QStringLiteral("\U0001F375");
        QTest::newRow("coffee") << DrinkKind::coffee << "coffee" << 1.0 << 38.0 << QStringLiteral("\u2615");
        QTest::newRow("energyDrink") << DrinkKind::energyDrink << "energyDrink" << 0.9 << 32.0
                                     << QStringLiteral("\u26A1");
        QTest::newRow("alcohol") << DrinkKind::alcohol << "alcohol" << 0.75 << 0.0 << QStringLiteral("\U0001F37A");
        QTest::newRow("custom") << DrinkKind::custom << "custom" << 1.0 << 0.0 << QStringLiteral("\u270F\uFE0F");
    }

    void drinkKindTable() {
        QFETCH(DrinkKind, kind);
        QFETCH(QString, stored);
        QFETCH(double, coefficient);
        QFETCH(double, caffeine);
        QFETCH(QString, icon);
        // The stored text is checked in both directions: from kind to text and from text back to
        // kind.
        QCOMPARE(toStoredText(kind), stored);
        QCOMPARE(fromStoredText<DrinkKind>(stored), kind);
        QCOMPARE(DrinkKinds::defaultHydrationCoefficient(kind), coefficient);
        QCOMPARE(DrinkKinds::defaultCaffeineMgPer100Ml(kind), caffeine);
        QCOMPARE(DrinkKinds::defaultIcon(kind), icon);
        // The localization key is the stored name behind a fixed prefix.
        QCOMPARE(DrinkKinds::localizationKey(kind), QStringLiteral("drink_kind.") + stored);
    }

    void storedTextsNamingNoCaseReadAsNothing() {
        // Parsing is case-sensitive, and the empty text names no case.
        QVERIFY(!fromStoredText<DrinkKind>(u"Water"));
        QVERIFY(!fromStoredText<LogSource>(u"quickadd"));
        QVERIFY(!fromStoredText<Sex>(u""));
        // The stored text for automatic is "auto", which is not the enum's name.
        QCOMPARE(fromStoredText<GoalSource>(u"auto"), GoalSource::automatic);
        QCOMPARE(toStoredText(GoalSource::automatic), QStringLiteral("auto"));
        QCOMPARE(fromStoredText<LogSource>(u"manualEntry"), LogSource::manualEntry);
    }

    void recordsRoundTripThroughJson() {
        HydrationLog log = sampleLog();
        QCOMPARE(HydrationLog::fromJson(reparsed(log.toJson())), log);
        // An absent deletedAt leaves its key out entirely, rather than writing null.
        QVERIFY(!log.toJson().contains(QLatin1String("deletedAt")));
        log.deletedAt = t0.addSecs(5);
        QCOMPARE(HydrationLog::fromJson(reparsed(log.toJson())), log);

        DrinkPreset preset = samplePreset();
        QVERIFY(!preset.toJson().contains(QLatin1String("caffeineMgPer100Ml")));
        QCOMPARE(DrinkPreset::fromJson(reparsed(preset.toJson())), preset);
        // A caffeine value of zero is written and read back as present, not folded into absent.
        preset.caffeineMgPer100Ml = 0;
        QCOMPARE(DrinkPreset::fromJson(reparsed(preset.toJson())), preset);

        const UserProfile profile = sampleProfile();
        QCOMPARE(profile.toJson().value(QLatin1String("goalSource")).toString(), QStringLiteral("manual"));
        QCOMPARE(UserProfile::fromJson(reparsed(profile.toJson())), profile);

        const DailySummary summary{QUuid::createUuid(), QStringLiteral("2025-03-07"), 2100, 2000, true, t0};
        QCOMPARE(DailySummary::fromJson(reparsed(summary.toJson())), summary);

        // Identifiers are written upper case and read in either case; dates are UTC to whole seconds.
        const QJsonObject json = log.toJson();
        // The id text equals its own upper-case form, so it was written in upper case.
        QCOMPARE(json.value(QLatin1String("id")).toString(), json.value(QLatin1String("id")).toString().toUpper());
        QCOMPARE(json.value(QLatin1String("timestamp")).toString(), QStringLiteral("2025-03-08T10:15:30Z"));
        QJsonObject lower = json;
        lower.insert(QLatin1String("id"), json.value(QLatin1String("id")).toString().toLower());
        // A lower-case id still decodes to the same UUID.
        QCOMPARE(HydrationLog::fromJson(lower).id, log.id);
    }

    void strictDecodingRejectsTheWholeDocument_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value"); // undefined: the key is removed

        QTest::newRow("missing id") << "id" << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("missing caffeine") << "caffeineMg" << QJsonValue(QJsonValue::Undefined);
        // Types are not coerced: a number given as a text fails.
        QTest::newRow("amount as text") << "amountMl" << QJsonValue(QStringLiteral("250"));
        QTest::newRow("unknown source") << "source" << QJsonValue(QStringLiteral("fridge"));
        QTest::newRow("malformed date") << "timestamp" << QJsonValue(QStringLiteral("2025-03-08 10:15"));
        // Fractional seconds are rejected, even though the rest of the date is valid.
        QTest::newRow("fractional-second date") << "createdAt" << QJsonValue(QStringLiteral("2025-03-08T10:15:30.5Z"));
        // An id in braces is rejected; only the bare form is accepted.
        QTest::newRow("braced id") << "id" << QJsonValue(QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}"));
        QTest::newRow("deletedAt not a date") << "deletedAt" << QJsonValue(true);
        QTest::newRow("day key with a word inside") << "assignedDayKey" << QJsonValue(QStringLiteral("202true5-03-07"));
        // This key is well formed, but its month has no such day, so it is rejected as no date.
        QTest::newRow("day key of no date") << "assignedDayKey" << QJsonValue(QStringLiteral("2025-02-30"));
    }

    void strictDecodingRejectsTheWholeDocument() {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QJsonObject json = sampleLog().toJson();
        // An undefined value means the key is removed; any other value replaces the key's value.
        if (value.isUndefined())
            json.remove(key);
        else
            json.insert(key, value);
        // A single bad field makes fromJson throw for the whole record; no partial record is
        // returned.
        QVERIFY_THROWS_EXCEPTION(DecodingFailure, HydrationLog::fromJson(json));
    }

    void summaryWithAKeyOfNoDayIsRejected() {
        // createdAt is not t0, so the round trip also checks a second date.
        const DailySummary summary{QUuid::createUuid(),
                                   QStringLiteral("2025-03-07"),
                                   1800,
                                   2000,
                                   false,
                                   QDateTime(QDate(2025, 3, 8), QTime(4, 0), Qt::UTC)};
        QJsonObject json = summary.toJson();
        QCOMPARE(DailySummary::fromJson(json), summary);
        // Only the day key is changed. A key with a word inside it fails decoding even though the
        // rest of the record is valid.
        json.insert(QStringLiteral("dayKey"), QStringLiteral("202true5-03-07"));
        QVERIFY_THROWS_EXCEPTION(DecodingFailure, DailySummary::fromJson(json));
    }

    void equalityComparesEveryField() {
        const HydrationLog log = sampleLog();
        HydrationLog deleted = log;
        deleted.deletedAt = t0;
        QVERIFY(log != deleted);

        const DailySummary summary{QUuid::createUuid(), QStringLiteral("2025-03-07"), 2100, 2000, true, t0};
        DailySummary resealed = summary;
        resealed.createdAt = t0.addSecs(1);
        QVERIFY(summary != resealed);
        DailySummary notANumber = summary;
        // Fields are compared with plain ==, so a NaN total makes the record unequal even to
        // itself.
        notANumber.totalMl = std::nan("");
        QVERIFY(notANumber != notANumber);

        DrinkPreset preset = samplePreset();
        DrinkPreset withZeroCaffeine = preset;
        withZeroCaffeine.caffeineMgPer100Ml = 0;
        QVERIFY(preset != withZeroCaffeine); // absent is the kind's default, not zero
    }

    void goalHitRule_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("goal");
        QTest::addColumn<bool>("hit");
        // A goal of zero is never hit, even with a total of 5000.
        QTest::newRow("zero goal, any total") << 5000.0 << 0.0 << false;
        // Reaching the goal exactly counts as a hit: 2000 against 2000 is true, while 1999.9 is
        // not.
        QTest::newRow("total equals goal") << 2000.0 << 2000.0 << true;
        QTest::newRow("just short") << 1999.9 << 2000.0 << false;
        QTest::newRow("over") << 2500.0 << 2000.0 << true;
        // A negative goal is never hit, in the same way as zero.
        QTest::newRow("negative goal") << 0.0 << -1.0 << false;
    }

    void goalHitRule() {
        QFETCH(double, total);
        QFETCH(double, goal);
        QFETCH(bool, hit);
        QCOMPARE(DailySummary::isGoalHit(total, goal), hit);
    }

    void drinkChoice() {
        Testing::TestClock clock;
        const DrinkPreset preset = samplePreset();
        DrinkPreset milk = samplePreset();
        milk.id = QUuid::createUuid();
        milk.hydrationCoefficient = 1.2;
        const QList<DrinkPreset> presets{preset, milk};

        // A preset choice uses the preset's coefficient. An id not found in the list falls back to
        // 1.0, a kind uses its default (0.75 for alcohol), and water uses 1.0.
        QCOMPARE(DrinkChoice::preset(milk.id).hydrationCoefficient(presets), 1.2);
        QCOMPARE(DrinkChoice::preset(QUuid::createUuid()).hydrationCoefficient(presets), 1.0);
        QCOMPARE(DrinkChoice::kind(DrinkKind::alcohol).hydrationCoefficient(presets), 0.75);
        QCOMPARE(DrinkChoice::water().hydrationCoefficient(presets), 1.0);

        // makePreset returns the listed preset for a known id. It returns nothing for an unknown
        // id and nothing for water.
        QCOMPARE(DrinkChoice::preset(milk.id).makePreset(presets, clock), milk);
        QVERIFY(!DrinkChoice::preset(QUuid::createUuid()).makePreset(presets, clock));
        QVERIFY(!DrinkChoice::water().makePreset(presets, clock));

        // A kind choice builds a new preset: named by the localization key, with a volume of 0, a
        // coefficient of 1.0 and caffeine left absent so the effective value is tea's 18.8, and
        // both dates taken from the clock.
        const auto tea = DrinkChoice::kind(DrinkKind::tea).makePreset(presets, clock);
        QVERIFY(tea);
        QCOMPARE(tea->name, QStringLiteral("drink_kind.tea"));
        QCOMPARE(tea->volumeMl, 0.0);
        QCOMPARE(tea->hydrationCoefficient, 1.0);
        QVERIFY(!tea->caffeineMgPer100Ml);
        QCOMPARE(tea->effectiveCaffeineMgPer100Ml(), 18.8);
        QVERIFY(!tea->isPinnedToQuickAdd && !tea->isDefault);
        QCOMPARE(tea->createdAt, clock.now());
        QCOMPARE(tea->updatedAt, clock.now());

        // Water and custom are not among the selectable kinds, and the rest keep this order.
        QCOMPARE(DrinkChoice::selectableKinds(),
                 (QList<DrinkKind>{DrinkKind::milk, DrinkKind::sportsDrink, DrinkKind::juice, DrinkKind::tea,
                                   DrinkKind::coffee, DrinkKind::energyDrink, DrinkKind::alcohol}));

        // Five entries with two duplicates collapse to 3, so equal choices hash and compare as
        // equal.
        QSet<DrinkChoice> choices{DrinkChoice::water(), DrinkChoice::preset(milk.id), DrinkChoice::kind(DrinkKind::tea),
                                  DrinkChoice::preset(milk.id), DrinkChoice::water()};
        QCOMPARE(choices.size(), 3);
        QVERIFY(DrinkChoice::preset(milk.id) != DrinkChoice::preset(preset.id));
    }

    void profileValidation_data() {
        QTest::addColumn<double>("weight");
        QTest::addColumn<int>("age");
        QTest::addColumn<int>("hour");
        QTest::addColumn<double>("manualGoal");
        QTest::addColumn<int>("error"); // -1: valid

        const int valid = -1;
        // Turns an error into an int so that it fits the int column alongside the valid marker.
        const auto code = [](UserProfileError e) { return static_cast<int>(e); };
        // The bounds are inclusive: 30 kg, 13 years and hour 3 pass at the low end, and 250 kg,
        // 120 years and hour 6 at the high end.
        QTest::newRow("lowest bounds") << 30.0 << 13 << 3 << 0.0 << valid;
        QTest::newRow("highest bounds") << 250.0 << 120 << 6 << 99999.0 << valid;
        // Only NaN and infinite manual goals are rejected; a negative goal passes.
        QTest::newRow("negative manual goal is not tested") << 70.0 << 30 << 4 << -5.0 << valid;
        QTest::newRow("29.99 kg") << 29.99 << 30 << 4 << 0.0 << code(UserProfileError::invalidWeight);
        QTest::newRow("250.01 kg") << 250.01 << 30 << 4 << 0.0 << code(UserProfileError::invalidWeight);
        // A NaN weight fails the range check just as an out-of-range weight does.
        QTest::newRow("weight not a number") << std::nan("") << 30 << 4 << 0.0 << code(UserProfileError::invalidWeight);
        QTest::newRow("12 years") << 70.0 << 12 << 4 << 0.0 << code(UserProfileError::invalidAge);
        QTest::newRow("121 years") << 70.0 << 121 << 4 << 0.0 << code(UserProfileError::invalidAge);
        QTest::newRow("hour 2") << 70.0 << 30 << 2 << 0.0 << code(UserProfileError::invalidDayStartHour);
        QTest::newRow("hour 7") << 70.0 << 30 << 7 << 0.0 << code(UserProfileError::invalidDayStartHour);
        // When both weight and age are wrong, weight is reported, because it is checked first.
        QTest::newRow("weight and age wrong: weight first")
            << 10.0 << 5 << 4 << 0.0 << code(UserProfileError::invalidWeight);
        QTest::newRow("manual goal NaN") << 70.0 << 30 << 4 << std::nan("")
                                         << code(UserProfileError::invalidManualGoal);
        QTest::newRow("manual goal infinite")
            << 70.0 << 30 << 4 << HUGE_VAL << code(UserProfileError::invalidManualGoal);
    }

    void profileValidation() {
        QFETCH(double, weight);
        QFETCH(int, age);
        QFETCH(int, hour);
        QFETCH(double, manualGoal);
        QFETCH(int, error);
        UserProfile profile = sampleProfile();
        profile.weightKg = weight;
        profile.age = age;
        profile.dayStartHour = hour;
        profile.manualGoalMl = manualGoal;
        try {
            UserProfileRepository::validate(profile);
            // A row that expects a failure but does not throw fails here, because its error code
            // is not -1.
            QCOMPARE(error, -1);
        } catch (const UserProfileFailure& failure) {
            // The thrown code must match the row's expected code, converted to int in the same
            // way.
            QCOMPARE(static_cast<int>(failure.code()), error);
        }
    }
};

NERLO_TEST_MAIN(RecordsTest)
#include "tst_records.moc"
