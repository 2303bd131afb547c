/*
 * Checks how the widget reads a snapshot and its parked drinks, using the helpers in
 * WidgetFixtures.h: a day starting at 04:00, written at 10:00, holding 1000 ml of a 2000 ml goal.
 * The cases cover which parked drinks join the total and with what weight, how units, the hero
 * number and the percent are shown in each locale, the clamped summary percent, the pace
 * difference and the spoken label, the hours and pace of the day, and the filling of placeholders.
 * Every case builds its values by hand; none reads from disk.
 */
#include "TestMain.h"
#include "app/services/pace/Pace.h"
#include "tests/widget/WidgetFixtures.h"
#include "widget/core/WidgetReading.h"
#include "widget/core/WidgetTexts.h"

using namespace Nerlo;
using namespace Nerlo::Testing;
using namespace Qt::StringLiterals;

class TestWidgetReading : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A snapshot names the parked drinks its total holds; every other drink parked for its day is added,
    // older than the snapshot or not (Nerlo writes it while it drains, too). One that names none, from an
    // earlier build, holds every drink parked up to its own time.
    void parkedDrinksCountUntilTheSnapshotHoldsThem_data() {
        // The drink is 250 ml and the snapshot holds 1000 ml, so 1250 means the drink counts and
        // 1000 that it does not. Without names, a drink counts only after 10:00 and before 04:00
        // the next morning, so both exact bounds are out. With names, a drink not listed counts
        // from 04:00 of its day up to, not including, 04:00 the next day.
        QTest::addColumn<bool>("naming");
        QTest::addColumn<QDateTime>("requestedAt");
        QTest::addColumn<bool>("named");
        QTest::addColumn<double>("expectedTotal");
        QTest::newRow("earlier build: after the snapshot") << false << berlin(14, 10, 5) << false << 1250.0;
        QTest::newRow("earlier build: before the snapshot") << false << berlin(14, 9, 59) << false << 1000.0;
        QTest::newRow("earlier build: at the snapshot") << false << berlin(14, 10) << false << 1000.0;
        QTest::newRow("earlier build: at the end of the day") << false << berlin(15, 4) << false << 1000.0;
        QTest::newRow("earlier build: just before the end") << false << berlin(15, 3, 59, 59) << false << 1250.0;
        QTest::newRow("still parked, older than the snapshot") << true << berlin(14, 9, 59) << false << 1250.0;
        QTest::newRow("still parked, newer than the snapshot") << true << berlin(14, 10, 5) << false << 1250.0;
        QTest::newRow("stored and still parked") << true << berlin(14, 10, 5) << true << 1000.0;
        QTest::newRow("stored and still parked, older") << true << berlin(14, 9, 59) << true << 1000.0;
        QTest::newRow("at the start of the day") << true << berlin(14, 4) << false << 1250.0;
        QTest::newRow("parked for the day before") << true << berlin(14, 3, 59, 59) << false << 1000.0;
        QTest::newRow("just before the end") << true << berlin(15, 3, 59, 59) << false << 1250.0;
        QTest::newRow("at the end of the day") << true << berlin(15, 4) << false << 1000.0;
    }
    void parkedDrinksCountUntilTheSnapshotHoldsThem() {
        QFETCH(bool, naming);
        QFETCH(QDateTime, requestedAt);
        QFETCH(bool, named);
        QFETCH(double, expectedTotal);
        const PendingDrinkLog drink = parkedDrink(requestedAt, 250);
        WidgetSnapshot snapshot = daySnapshot();
        // An empty list still names the drinks, unlike leaving the ids unset, which keeps the
        // earlier-build rule.
        if (naming)
            snapshot.storedPendingIds = named ? QList<QUuid>{QUuid::createUuid(), drink.id} : QList<QUuid>{};
        const QTimeZone zone("Europe/Berlin");
        // The reading is taken at 12:00, inside the day, with the day's bounds taken in Berlin
        // time.
        QCOMPARE(WidgetReading(snapshot, {drink}, berlin(14, 12), zone).totalMl, expectedTotal);
    }

    // The snapshot names no drinks, so the 09:59 drink, older than the snapshot, is left out: 250
    // × 1 + 400 × 0.75 = 550, not 715 with 330 × 0.5.
    void parkedHydrationWeighsEachDrinkByItsCoefficient() {
        const QList<PendingDrinkLog> pending{parkedDrink(berlin(14, 10, 5), 250),
                                             parkedDrink(berlin(14, 9, 59), 330, 0.5),
                                             parkedDrink(berlin(14, 11), 400, 0.75)};
        QCOMPARE(WidgetReading::pendingHydrationMl(pending, daySnapshot()), 550.0);
    }

    void unitAndOptionalFields() {
        WidgetSnapshot snapshot = daySnapshot();
        // The unit is matched case by case: OZ falls back to ml, and only oz gives ounces.
        snapshot.unitSystemRaw = QStringLiteral("OZ");
        // Without a day start hour no pace fraction is derived, and so no pace difference; the
        // week, streak and presets the snapshot leaves empty come out empty or zero.
        snapshot.dayStartHour.reset();
        const WidgetReading upper(snapshot, {}, berlin(14, 12));
        QCOMPARE(upper.unitSystem, UnitSystem::ml);
        QVERIFY(!upper.paceFraction);
        QVERIFY(upper.week.isEmpty());
        QCOMPARE(upper.streakDays, 0);
        QVERIFY(upper.presets.isEmpty());
        QVERIFY(!upper.paceDifference());

        snapshot.unitSystemRaw = QStringLiteral("oz");
        QCOMPARE(WidgetReading(snapshot, {}, berlin(14, 12)).unitSystem, UnitSystem::oz);
    }

    void heroNumber_data() {
        // Millilitres round a half upwards and group with commas, so 1450.5 gives 1,451 and 1449.5
        // gives 1,450; ounces show one decimal, 1000 ml giving 33.8.
        QTest::addColumn<double>("totalMl");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("expected");
        QTest::newRow("half up in ml") << 1450.5 << "ml"
                                       << "1,451";
        QTest::newRow("half below in ml") << 1449.5 << "ml"
                                          << "1,450";
        QTest::newRow("ounces") << 1000.0 << "oz"
                                << "33.8";
        QTest::newRow("nothing yet") << 0.0 << "ml"
                                     << "0";
    }
    void heroNumber() {
        QFETCH(double, totalMl);
        QFETCH(QString, unit);
        QFETCH(QString, expected);
        WidgetSnapshot snapshot = daySnapshot(totalMl);
        snapshot.unitSystemRaw = unit;
        QCOMPARE(WidgetReading(snapshot, {}, berlin(14, 12)).heroNumber(), expected);
    }

    // The texts are those the widget has always shown: the six languages in their main region, the regions
    // whose form differs from it, a language without a string table of its own and the C locale of a session
    // without LANG.
    void percentFollowsTheLocalesForm_data() {
        // Ten ratios run through every locale; 1.2 is checked again through a reading below, and
        // 12.345 and 123.4567 bring in digit grouping.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("percents");
        QTest::newRow("en_US") << "en_US" << u"0% | 0% | 2% | 28% | 54% | 58% | 100% | 120% | 1,234% | 12,346%"_s;
        QTest::newRow("de_DE")
            << "de_DE"
            << u"0\u00A0% | 0\u00A0% | 2\u00A0% | 28\u00A0% | 54\u00A0% | 58\u00A0% | 100\u00A0% | 120\u00A0% | 1.234\u00A0% | 12.346\u00A0%"_s;
        QTest::newRow("fr_FR")
            << "fr_FR"
            << u"0\u00A0% | 0\u00A0% | 2\u00A0% | 28\u00A0% | 54\u00A0% | 58\u00A0% | 100\u00A0% | 120\u00A0% | 1\u202F234\u00A0% | 12\u202F346\u00A0%"_s;
        // Spanish groups four digits too ("1.234 %"), as its amounts ("1.234 ml") are written beside it.
        QTest::newRow("es_ES")
            << "es_ES"
            << u"0\u00A0% | 0\u00A0% | 2\u00A0% | 28\u00A0% | 54\u00A0% | 58\u00A0% | 100\u00A0% | 120\u00A0% | 1.234\u00A0% | 12.346\u00A0%"_s;
        // Turkish puts the sign before the number and groups with a dot.
        QTest::newRow("tr_TR") << "tr_TR" << u"%0 | %0 | %2 | %28 | %54 | %58 | %100 | %120 | %1.234 | %12.346"_s;
        QTest::newRow("ja_JP") << "ja_JP" << u"0% | 0% | 2% | 28% | 54% | 58% | 100% | 120% | 1,234% | 12,346%"_s;
        // Swiss German has no space before the sign and groups with U+2019.
        QTest::newRow("de_CH") << "de_CH"
                               << u"0% | 0% | 2% | 28% | 54% | 58% | 100% | 120% | 1\u2019234% | 12\u2019346%"_s;
        QTest::newRow("de_AT")
            << "de_AT"
            << u"0\u00A0% | 0\u00A0% | 2\u00A0% | 28\u00A0% | 54\u00A0% | 58\u00A0% | 100\u00A0% | 120\u00A0% | 1\u00A0234\u00A0% | 12\u00A0346\u00A0%"_s;
        QTest::newRow("fr_CA")
            << "fr_CA"
            << u"0\u00A0% | 0\u00A0% | 2\u00A0% | 28\u00A0% | 54\u00A0% | 58\u00A0% | 100\u00A0% | 120\u00A0% | 1\u00A0234\u00A0% | 12\u00A0346\u00A0%"_s;
        QTest::newRow("fr_CH") << "fr_CH"
                               << u"0% | 0% | 2% | 28% | 54% | 58% | 100% | 120% | 1\u202F234% | 12\u202F346%"_s;
        QTest::newRow("es_MX") << "es_MX" << u"0% | 0% | 2% | 28% | 54% | 58% | 100% | 120% | 1,234% | 12,346%"_s;
        QTest::newRow("es_419")
            << "es_419"
            << u"0\u00A0% | 0\u00A0% | 2\u00A0% | 28\u00A0% | 54\u00A0% | 58\u00A0% | 100\u00A0% | 120\u00A0% | 1,234\u00A0% | 12,346\u00A0%"_s;
        QTest::newRow("en_GB") << "en_GB" << u"0% | 0% | 2% | 28% | 54% | 58% | 100% | 120% | 1,234% | 12,346%"_s;
        QTest::newRow("en_DE")
            << "en_DE"
            << u"0\u00A0% | 0\u00A0% | 2\u00A0% | 28\u00A0% | 54\u00A0% | 58\u00A0% | 100\u00A0% | 120\u00A0% | 1.234\u00A0% | 12.346\u00A0%"_s;
        QTest::newRow("en_IN") << "en_IN" << u"0% | 0% | 2% | 28% | 54% | 58% | 100% | 120% | 1,234% | 12,346%"_s;
        QTest::newRow("tr_CY") << "tr_CY" << u"%0 | %0 | %2 | %28 | %54 | %58 | %100 | %120 | %1.234 | %12.346"_s;
        // The C locale groups no digits and puts no space before the sign.
        QTest::newRow("C") << "C" << u"0% | 0% | 2% | 28% | 54% | 58% | 100% | 120% | 1234% | 12346%"_s;
        QTest::newRow("sv_SE")
            << "sv_SE"
            << u"0\u00A0% | 0\u00A0% | 2\u00A0% | 28\u00A0% | 54\u00A0% | 58\u00A0% | 100\u00A0% | 120\u00A0% | 1\u00A0234\u00A0% | 12\u00A0346\u00A0%"_s;
    }
    void percentFollowsTheLocalesForm() {
        QFETCH(QString, locale);
        QFETCH(QString, percents);
        QStringList shown;
        for (const double ratio : {0.0, 0.005, 0.015, 0.285, 0.54, 0.575, 1.0, 1.2, 12.345, 123.4567})
            shown.append(widgetPercentText(ratio, locale));
        QCOMPARE(shown.join(QStringLiteral(" | ")), percents);
        // 2400 ml of 2000 gives a fill ratio of 1.2, shown as the list's 120 percent, with the
        // goal reached and nothing remaining.
        const WidgetReading reading(daySnapshot(2400, 2000), {}, berlin(14, 12));
        QCOMPARE(reading.fillRatio(), 1.2);
        QCOMPARE(reading.percentText(locale), shown.at(7));
        QVERIFY(reading.goalReached());
        QVERIFY(!reading.remainingMl());
        QCOMPARE(reading.summaryPercent(), 120);
    }

    // Any program of the user can park drinks, as many as it likes: the sum stays a number of percent.
    void parkedDrinksBeyondEveryPercentStayAnInteger() {
        // 3000 drinks at the largest parked amount, each weighed twice by coefficient 2, on top of
        // the largest total over the smallest goal, pass the int range, so the summary percent is
        // clamped to its maximum.
        const QList<PendingDrinkLog> pending(3000, parkedDrink(berlin(14, 11), PendingDrinkLog::maxAmountMl, 2));
        const WidgetReading reading(daySnapshot(WidgetSnapshot::maxAmountMl, WidgetSnapshot::minGoalMl), pending,
                                    berlin(14, 12));
        QCOMPARE(reading.summaryPercent(), std::numeric_limits<int>::max());
    }

    void noGoalDividesNothing() {
        // A zero goal gives a ratio of 0, 0 percent, no goal reached and no pace difference.
        const WidgetReading reading(daySnapshot(500, 0), {}, berlin(14, 12));
        QCOMPARE(reading.fillRatio(), 0.0);
        QVERIFY(!reading.goalReached());
        QCOMPARE(reading.summaryPercent(), 0);
        QVERIFY(!reading.paceDifference());
        QCOMPARE(reading.percentText(QStringLiteral("en_US")), QStringLiteral("0%"));
    }

    void paceSentenceFromFivePercentOfTheGoal_data() {
        // With the 2000 ml goal the pace expects pace × 2000, and a difference is mentioned from
        // 100 ml (5 percent) on: 1420 against 1500 is 80 and stays quiet, against 1600 is 180
        // behind, 1400 against 1500 is exactly 100 and is mentioned, 1500 against 1000 is 500
        // ahead.
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("pace");
        QTest::addColumn<bool>("mentioned");
        QTest::addColumn<bool>("behind");
        QTest::addColumn<double>("amount");
        QTest::newRow("80 behind stays quiet") << 1420.0 << 0.75 << false << false << 0.0;
        QTest::newRow("180 behind") << 1420.0 << 0.8 << true << true << 180.0;
        QTest::newRow("exactly 5 percent behind") << 1400.0 << 0.75 << true << true << 100.0;
        QTest::newRow("ahead") << 1500.0 << 0.5 << true << false << 500.0;
    }
    void paceSentenceFromFivePercentOfTheGoal() {
        QFETCH(double, total);
        QFETCH(double, pace);
        QFETCH(bool, mentioned);
        QFETCH(bool, behind);
        QFETCH(double, amount);
        WidgetReading reading;
        reading.totalMl = total;
        reading.goalMl = 2000;
        reading.paceFraction = pace;
        const auto difference = reading.paceDifference();
        QCOMPARE(bool(difference), mentioned);
        if (difference) {
            QCOMPARE(difference->behind, behind);
            QCOMPARE(difference->amountMl, amount);
        }
        // The label begins with the total and the goal in English grouping, and it names the pace,
        // ending with the difference in ml, only when a difference is mentioned.
        const QString label = widgetAccessibilityLabel(reading);
        QVERIFY2(label.startsWith(QStringLiteral("%1 ml of 2,000 ml").arg(QLocale(QLocale::English).toString(total))),
                 qPrintable(label));
        QCOMPARE(label.contains(QStringLiteral("pace")), mentioned);
        if (mentioned)
            QVERIFY2(label.endsWith(QStringLiteral(" %1 ml").arg(amount)), qPrintable(label));
    }

    void hoursAndPaceOfTheDay_data() {
        // Hours count from the latest day start, and the pace divides them by 23 minus the start
        // hour, capped at 1. With a start at 4: 10:30 gives 6.5 / 19, 13:30 gives 9.5 / 19 = 0.5,
        // 23:30 gives 1, and 02:00 belongs to the day begun 22 hours earlier. A start at 23 leaves
        // no window, so the pace is 1. On the day of the spring change the clock skips an hour, so
        // 10:00 is 9 hours after midnight, over 23.
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("dayStart");
        QTest::addColumn<double>("hours");
        QTest::addColumn<double>("pace");
        QTest::newRow("before the start: yesterday's day") << berlin(14, 2) << 4 << 22.0 << 1.0;
        QTest::newRow("morning") << berlin(14, 10, 30) << 4 << 6.5 << 6.5 / 19;
        QTest::newRow("half way") << berlin(14, 13, 30) << 4 << 9.5 << 0.5;
        QTest::newRow("at the start") << berlin(14, 4) << 4 << 0.0 << 0.0;
        QTest::newRow("after 23:00") << berlin(14, 23, 30) << 4 << 19.5 << 1.0;
        QTest::newRow("start at 23 leaves no window") << berlin(14, 12) << 23 << 13.0 << 1.0;
        QTest::newRow("across the spring change")
            << QDateTime(QDate(2026, 3, 29), QTime(10, 0), QTimeZone("Europe/Berlin")) << 0 << 9.0 << 9.0 / 23;
    }
    void hoursAndPaceOfTheDay() {
        QFETCH(QDateTime, now);
        QFETCH(int, dayStart);
        QFETCH(double, hours);
        QFETCH(double, pace);
        const QTimeZone zone("Europe/Berlin");
        // The widget's entries and the application follow one rule of the pace.
        QCOMPARE(hoursSinceDayStart(now, dayStart, zone), hours);
        QCOMPARE(expectedProgress(now, dayStart, zone), pace);
        WidgetSnapshot snapshot = daySnapshot();
        snapshot.dayStartHour = dayStart;
        // The reading takes its pace from the snapshot's day start and must match the free
        // function.
        QCOMPARE(*WidgetReading(snapshot, {}, now, zone).paceFraction, pace);
    }

    void placeholdersAreFilledWithoutPrintf_data() {
        // Placeholders are filled by hand: %lld and %@ in turn, %n$@ and %n$lld by position, and
        // %% as one percent sign. A placeholder without an argument stays as written, arguments
        // are inserted as they are, and a lone percent stays.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        QTest::newRow("in turn") << "%lld/%lld" << QStringList{"3", "7"} << "3/7";
        QTest::newRow("reordered") << "%2$@ / %1$@, %3$lld" << QStringList{"a", "b", "9"} << "b / a, 9";
        QTest::newRow("percent sign") << "%@ %%" << QStringList{"5"} << "5 %";
        QTest::newRow("missing argument stays") << "%@ and %@" << QStringList{"x"} << "x and %@";
        QTest::newRow("argument is not read as a format") << "%@" << QStringList{"%@ %lld"} << "%@ %lld";
        QTest::newRow("stray percent") << "100%" << QStringList{} << "100%";
    }
    void placeholdersAreFilledWithoutPrintf() {
        QFETCH(QString, text);
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        QCOMPARE(fillWidgetPlaceholders(text, arguments), expected);
    }
};

// Expands to the main function that runs this class, and the moc include supplies its meta-object
// code.
NERLO_TEST_MAIN(TestWidgetReading)
#include "tst_widgetreading.moc"
