/*
 * Checks the pure statistics rules with Qt's data-driven tests: intensity opacities from intake
 * against goal, axis ticks and label thinning for charts, the week cards and bars, the month
 * heatmap grid and its cell styles, the year tab's month bars, the top-drink label and the
 * plural-aware streak text. Most slots pair a _data function, which adds named rows, with a
 * function that fetches each row and compares one rule's answer. English is set once in
 * initTestCase, and the streak rows switch language only around a single call. Fixture summaries
 * come from a local helper that derives the goal flag from DailySummary's own rule.
 */
#include "TestMain.h"
#include "app/interface/formatting/Formatting.h"
#include "app/records/core/DayKey.h"
#include "app/statistics/model/StatisticsRules.h"
#include "platform/core/LocalizedBundle.h"

#include <QTest>

// Registers the style struct with Qt's meta-type system, which QTest::addColumn and QFETCH need
// before they can carry it as a column in heatmapCells_data.
Q_DECLARE_METATYPE(Nerlo::StatisticsRules::HeatmapCellStyle)

using namespace Nerlo;
using namespace Nerlo::StatisticsRules;

namespace {

// Gives each summary a fresh random id, a goal that defaults to 2000 ml and a hit flag from
// DailySummary::isGoalHit, so fixtures cannot disagree with that rule; the last member is left
// empty.
DailySummary summary(const QString& key, double total, double goal = 2000) {
    return DailySummary{QUuid::createUuid(), key, total, goal, DailySummary::isGoalHit(total, goal), {}};
}

// Seven days of Monday 6 to Sunday 12 May 2024: 12,397 ml in all, 1,771 ml a day, four of them hit.
QList<DailySummary> weekFixture() {
    // The 2000 ml day on the 9th is one of the four hits, so reaching the goal exactly counts as
    // hit.
    return {summary("2024-05-06", 2100), summary("2024-05-07", 1500), summary("2024-05-08", 2400),
            summary("2024-05-09", 2000), summary("2024-05-10", 1200), summary("2024-05-11", 2400),
            summary("2024-05-12", 797)};
}

} // namespace

class StatisticsRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Fixes English for every row, so expected texts such as "1,771 ml" and the weekday captions
    // hold whatever the machine's locale.
    void initTestCase() { LocalizedBundle::shared().setLanguageOverride(QStringLiteral("en")); }

    // Rows sit on both sides of each threshold: 580 / 2000 = 0.29 gives 0.3, 600 / 2000 = 0.3
    // gives 0.65, 1580 / 2000 = 0.79 still gives 0.65, and 1600 / 2000 = 0.8 gives 1.0; a zero
    // goal yields the lowest opacity, 0.3, even for 1600 ml.
    void goalIntensity_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("goal");
        QTest::addColumn<double>("opacity");
        QTest::newRow("0.29") << 580.0 << 2000.0 << 0.3;
        QTest::newRow("0.3") << 600.0 << 2000.0 << 0.65;
        QTest::newRow("0.79") << 1580.0 << 2000.0 << 0.65;
        QTest::newRow("0.8") << 1600.0 << 2000.0 << 1.0;
        QTest::newRow("goal 0") << 1600.0 << 0.0 << 0.3;
    }
    void goalIntensity() {
        QFETCH(double, total);
        QFETCH(double, goal);
        QFETCH(double, opacity);
        QCOMPARE(goalIntensityOpacity(total, goal), opacity);
    }

    // Each expected list climbs in round steps from 0 to the first tick at or above max: 2400
    // takes steps of 1000 up to 3000, 1500 takes steps of 500 ending exactly at 1500, and 120
    // takes steps of 50 up to 150, three or four intervals each time; a max of 0 gives the single
    // tick 0.
    void axisTicksAimAtThree_data() {
        QTest::addColumn<double>("max");
        QTest::addColumn<QList<double>>("ticks");
        QTest::newRow("2400") << 2400.0 << QList<double>{0, 1000, 2000, 3000};
        QTest::newRow("1500") << 1500.0 << QList<double>{0, 500, 1000, 1500};
        QTest::newRow("120") << 120.0 << QList<double>{0, 50, 100, 150};
        QTest::newRow("nothing") << 0.0 << QList<double>{0};
    }
    void axisTicksAimAtThree() {
        QFETCH(double, max);
        QFETCH(QList<double>, ticks);
        QCOMPARE(axisTicks(max), ticks);
    }

    // A chart 118 px high whose bars carry 13 px numbers: the top line stands above the tallest number, and
    // a wider step keeps the lines clear of the numbers while the bars keep more than half the height; without
    // numbers only the tallest bar must stay under the top line.
    void chartAxisClearsTheNumbers_data() {
        // Each row gives the bar values, the height of the numbers drawn on the bars (0 for none)
        // and the ticks expected for a 118 px chart, with a last argument of 2.
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<double>("label");
        QTest::addColumn<QList<double>>("ticks");
        // 2850 reaches 3000 in the plain axis; a step up, the line at 3000 runs through four numbers.
        QTest::newRow("a close week") << QList<double>{2600, 2700, 2850, 2400, 2650, 2600, 2550} << 13.0
                                      << QList<double>{0, 2000, 4000};
        // Every step that passes 1800's number by leaves the bars under half the height: the plain one.
        QTest::newRow("a number under a line")
            << QList<double>{1500, 1800, 1200} << 13.0 << QList<double>{0, 1000, 2000, 3000};
        QTest::newRow("a low week") << QList<double>{600, 900, 400} << 13.0 << QList<double>{0, 500, 1000, 1500};
        // A 3000 bar touching a 3000 line is not enough without numbers: the top line moves up to
        // 4000, while a tallest bar of 2550 stays under 3000.
        QTest::newRow("no numbers, tallest at the top")
            << QList<double>{3000, 2400} << 0.0 << QList<double>{0, 1000, 2000, 3000, 4000};
        QTest::newRow("no numbers, room below the top")
            << QList<double>{2550, 2400} << 0.0 << QList<double>{0, 1000, 2000, 3000};
        // All-zero values give the single tick 0 even with numbers to clear, as axisTicks(0) does.
        QTest::newRow("nothing") << QList<double>{0, 0} << 13.0 << QList<double>{0};
    }
    void chartAxisClearsTheNumbers() {
        QFETCH(QList<double>, values);
        QFETCH(double, label);
        QFETCH(QList<double>, ticks);
        QCOMPARE(chartAxisTicks(values, 118, label, 2), ticks);
    }

    // Each row gives the band width per label, the label widths and the expected stride; the call
    // adds a last argument of 2. The rows are consistent with labels shown stride apart sitting
    // stride × band apart and needing half of each neighbour's width plus 2: 18 and 18 in a 20
    // band need 9 + 9 + 2 = 20 and fit, 20 and 20 need 22 and fall to stride 2, and 25-wide labels
    // in a 10 band need 27, more than 20, so stride 3 gives 30.
    void axisLabelStride_data() {
        QTest::addColumn<double>("band");
        QTest::addColumn<QList<double>>("widths");
        QTest::addColumn<int>("stride");
        QTest::newRow("fit with room") << 20.0 << QList<double>{15, 15, 15} << 1;
        QTest::newRow("a wide one between narrow ones") << 20.0 << QList<double>{14, 21, 14} << 1;
        QTest::newRow("fit with the gap exactly") << 20.0 << QList<double>{18, 18} << 1;
        QTest::newRow("two wide ones touch") << 20.0 << QList<double>{15, 20, 20, 15} << 2;
        QTest::newRow("every third") << 10.0 << QList<double>{25, 25, 25, 25} << 3;
        // Two 40-wide labels in a 10 band would need 42 at any stride that shows both, so the
        // stride equals the label count and only the first label shows.
        QTest::newRow("only the first") << 10.0 << QList<double>{40, 40} << 2;
        // A zero band width gives stride 1 instead of thinning the labels.
        QTest::newRow("no band") << 0.0 << QList<double>{25, 25} << 1;
    }
    void axisLabelStride() {
        QFETCH(double, band);
        QFETCH(QList<double>, widths);
        QFETCH(int, stride);
        QCOMPARE(StatisticsRules::axisLabelStride(band, widths, 2), stride);
    }

    // Uses the seven-day fixture: the 1,771 ml average reads 59.9 oz (1,771 / 29.57 ≈ 59.9), the
    // best and worst days come back as weekday captions, and a missing average prints "-". A key
    // with month 13 cannot be read, so its caption is nullopt.
    void weekCards() {
        const WeekAggregate week(weekFixture());
        QCOMPARE(metricVolumeText(week.averageMl, UnitSystem::ml), QStringLiteral("1,771 ml"));
        QCOMPARE(metricVolumeText(week.averageMl, UnitSystem::oz), QStringLiteral("59.9 oz"));
        QCOMPARE(weekGoalHitText(week), QStringLiteral("4 / 7"));
        QCOMPARE(week.bestDay->dayKey, QStringLiteral("2024-05-08")); // ties with the 11th: the earlier day
        QCOMPARE(weekDayCaption(week.bestDay), QStringLiteral("We"));
        QCOMPARE(weekDayCaption(week.worstDay), QStringLiteral("Su"));
        QCOMPARE(metricVolumeText(std::nullopt, UnitSystem::ml), QStringLiteral("-"));
        QCOMPARE(weekDayCaption(summary("2024-13-01", 5)), std::nullopt);
    }

    // Moves three fixture days onto the opacity thresholds and appends a zero-intake Monday of the
    // following week, so eight rows share only seven weekday labels.
    void weekBars() {
        QList<DailySummary> days = weekFixture();
        days[1].totalMl = 580;                 // 0.29
        days[2].totalMl = 600;                 // 0.3
        days[3].totalMl = 1600;                // 0.8
        days.append(summary("2024-05-13", 0)); // a second Monday
        // Rows keep the input order and length; each id joins the row index and the day key, so
        // "2-2024-05-08" is the third row, and two days with the same weekday still get different
        // ids.
        const QList<WeekBarRow> rows = weekBarRows(days, QDate(2024, 5, 15));
        QCOMPARE(rows.size(), 8);
        QCOMPARE(rows.at(2).id, QStringLiteral("2-2024-05-08"));
        QCOMPARE(rows.at(1).opacity, 0.3);
        QCOMPARE(rows.at(2).opacity, 0.65);
        QCOMPARE(rows.at(3).opacity, 1.0);
        // Bar annotations print the total with a thousands separator and no unit; a zero total
        // gives an empty string, so an empty bar carries no number.
        QCOMPARE(weekBarAnnotation(rows.at(0).totalMl), QStringLiteral("2,100"));
        QCOMPARE(weekBarAnnotation(2000), QStringLiteral("2,000"));
        QCOMPARE(weekBarAnnotation(0), QString());
        // Equal labels share one band; a tap there opens the first of them.
        QCOMPARE(weekBands(rows), (QStringList{"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"}));
        QCOMPARE(weekBandDayKey(rows, QStringLiteral("Mo")), QStringLiteral("2024-05-06"));
        QCOMPARE(weekBandDayKey(rows, QStringLiteral("nowhere")), std::nullopt);
        // An unreadable key is labelled as today.
        QCOMPARE(weekBarRows({summary("garbage", 1)}, QDate(2024, 5, 15)).first().weekdayLabel, QStringLiteral("We"));
    }

    // Rows give the first weekday and the blank slots expected around May 2024, which begins on a
    // Wednesday and ends on a Friday. Monday first needs two leading blanks (Mo, Tu) and two
    // trailing (Sa, Su); Sunday first needs three leading and one trailing (Sa); both make 35
    // slots.
    void mayGrid_data() {
        QTest::addColumn<int>("firstDay");
        QTest::addColumn<int>("lead");
        QTest::addColumn<int>("trail");
        QTest::newRow("Monday first") << int(Qt::Monday) << 2 << 2;
        QTest::newRow("Sunday first") << int(Qt::Sunday) << 3 << 1;
    }
    void mayGrid() {
        QFETCH(int, firstDay);
        QFETCH(int, lead);
        QFETCH(int, trail);
        const QString today = QStringLiteral("2024-05-15");
        // The 2nd misses with 1900, the 3rd has no intake, the 14th hits with 2400, and the 20th
        // lies after today with a 2500 goal.
        const QList<DailySummary> month{summary("2024-05-02", 1900), summary("2024-05-03", 0),
                                        summary("2024-05-14", 2400), summary("2024-05-20", 2500, 2500)};
        // Today's live total of 700 ml is passed separately, and today's cell is built from it
        // rather than from any stored summary.
        const auto slots = heatmapSlots(today, month, QStringLiteral("2024-05-01"), QStringLiteral("2024-05-31"), 700,
                                        Qt::DayOfWeek(firstDay));
        QCOMPARE(slots.size(), lead + 31 + trail);
        QCOMPARE(slots.size() % 7, 0);
        // Slot ids run 0, 1, 2 … in order; only the month's own days carry a day, and the padding
        // slots carry none.
        for (int i = 0; i < slots.size(); ++i) {
            QCOMPARE(slots.at(i).id, i);
            QCOMPARE(slots.at(i).day.has_value(), i >= lead && i < lead + 31);
        }
        QCOMPARE(slots.at(lead).day->dayKey, QStringLiteral("2024-05-01"));
        const QList<QDate> header = weekdayHeaderDates(today, Qt::DayOfWeek(firstDay));
        QCOMPARE(header.size(), 7);
        QCOMPARE(header.first().dayOfWeek(), firstDay);

        // Today, the 15th, sits 14 slots after the 1st. Its goal of 2500 comes from the 20th as
        // the month's latest summary, even though that day is still ahead, and the cell is
        // outlined in the strong accent at width 1.5.
        const HeatmapDay todayCell = *slots.at(lead + 14).day;
        QCOMPARE(todayCell.totalMl, 700.0);
        QCOMPARE(todayCell.goalMl, 2500.0); // the month's latest goal
        QCOMPARE(heatmapCellStyle(todayCell, today).stroke, ColorToken::accentStrong);
        QCOMPARE(heatmapCellStyle(todayCell, today).strokeWidth, 1.5);

        // Days after today: inert, clear, uncounted, even with a stored summary.
        const HeatmapDay future = *slots.at(lead + 19).day;
        QVERIFY(!heatmapCellOpens(future, today));
        QVERIFY(heatmapCellOpens(todayCell, today));
        QCOMPARE(heatmapCellStyle(future, today),
                 (HeatmapCellStyle{ColorToken::clear, 1, ColorToken::outlineVariant, 1, ColorToken::textTertiary}));
        // Elapsed days run from the 1st to the 15th. Of these only the 14th reaches its goal: the
        // 2nd has 1900, and today's 700 falls short of 2500.
        QCOMPARE(heatmapElapsedDayCount(slots, today), 15);
        QCOMPARE(heatmapGoalDayCount(slots, today), 1); // the 14th; the 20th lies ahead
        QCOMPARE(heatmapCaption(slots, today), QStringLiteral("1 of 15 days at goal"));
    }

    // A zero-intake day gets a muted fill with an outlineVariant outline. Any intake gets the
    // accent at the opacity goalIntensityOpacity would give (0.3, 0.65, 1), with clear where the
    // empty day has outlineVariant. A zero goal drops the goal from the tooltip.
    void heatmapCells_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("goal");
        QTest::addColumn<HeatmapCellStyle>("style");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("no intake") << 0.0 << 2000.0
                                   << HeatmapCellStyle{ColorToken::surfaceMuted, 1, ColorToken::outlineVariant, 1,
                                                       ColorToken::textTertiary}
                                   << "0 ml / 2,000 ml";
        // A day with intake shows its number in whatever reads on its tint as drawn.
        QTest::newRow("goal 0") << 900.0 << 0.0
                                << HeatmapCellStyle{ColorToken::accent, 0.3, ColorToken::clear, 1,
                                                    ColorToken::readableOnFill}
                                << "900 ml";
        QTest::newRow("ratio 0.3") << 600.0 << 2000.0
                                   << HeatmapCellStyle{ColorToken::accent, 0.65, ColorToken::clear, 1,
                                                       ColorToken::readableOnFill}
                                   << "600 ml / 2,000 ml";
        QTest::newRow("ratio 0.8") << 1600.0 << 2000.0
                                   << HeatmapCellStyle{ColorToken::accent, 1, ColorToken::clear, 1,
                                                       ColorToken::readableOnFill}
                                   << "1,600 ml / 2,000 ml";
    }
    void heatmapCells() {
        QFETCH(double, total);
        QFETCH(double, goal);
        QFETCH(HeatmapCellStyle, style);
        QFETCH(QString, tooltip);
        // The cell is a past day, the 3rd, against today on the 15th, so neither the today outline
        // nor the future styling applies.
        const HeatmapDay day{QStringLiteral("2024-05-03"), QDate(2024, 5, 3), total, goal};
        QCOMPARE(heatmapCellStyle(day, QStringLiteral("2024-05-15")), style);
        QCOMPARE(heatmapTooltip(day, UnitSystem::ml), tooltip);
    }

    void todaysGoalInTheGrid_data() {
        QTest::addColumn<double>("effectiveGoal");
        QTest::addColumn<int>("goalDays");
        // First of June: no summary of the month yet. Without the page's goal today measures against
        // 2000 ml and 2100 ml would count; against the effective 2675 ml it does not.
        QTest::newRow("the page's goal") << 2675.0 << 0;
        QTest::newRow("no goal known: 2000 ml") << 0.0 << 1;
    }
    void todaysGoalInTheGrid() {
        QFETCH(double, effectiveGoal);
        QFETCH(int, goalDays);
        const QString today = QStringLiteral("2024-06-01");
        // With no month summaries, the passed effective goal is the only goal source for today's
        // cell.
        const auto slots =
            heatmapSlots(today, {}, today, QStringLiteral("2024-06-30"), 2100, Qt::Monday, effectiveGoal);
        QCOMPARE(heatmapGoalDayCount(slots, today), goalDays);
        QCOMPARE(heatmapElapsedDayCount(slots, today), 1);
    }

    // A range whose end comes before its start, or whose start is not a day key, yields no slots
    // at all rather than a partial grid.
    void unreadableRangeHasNoSlots() {
        QVERIFY(heatmapSlots("2024-05-15", {}, "2024-05-31", "2024-05-01", 0, Qt::Monday).isEmpty());
        QVERIFY(heatmapSlots("2024-05-15", {}, "May", "2024-05-31", 0, Qt::Monday).isEmpty());
    }

    void yearTab() {
        const QDateTime now(QDate(2024, 5, 15), QTime(12, 0), Qt::UTC);
        const QList<DailySummary> stored{summary("2024-01-10", 1800), summary("2024-03-02", 2000, 0),
                                         summary("2024-04-07", 1000)};
        // Today in the current year joins as a transient day; a past year never takes it.
        const auto current = yearSummariesIncludingToday(stored, 2024, "2024-05-15", 2000, 2000, now);
        // Today's 2000 ml against a 2000 goal is appended last, marked as hit and stamped with the
        // supplied time.
        QCOMPARE(current.size(), 4);
        QCOMPARE(current.last().dayKey, QStringLiteral("2024-05-15"));
        QVERIFY(current.last().goalHit);
        QCOMPARE(current.last().createdAt, now);
        // The stored list comes back as given in both cases: a year other than today's only leaves
        // out the transient day, and a zero today total adds none either.
        QCOMPARE(yearSummariesIncludingToday(stored, 2023, "2024-05-15", 2000, 2000, now).size(), 3);
        QCOMPARE(yearSummariesIncludingToday(stored, 2024, "2024-05-15", 0, 2000, now).size(), 3);

        // Stored days give 1800 + 2000 + 1000 = 4800, and today's 2000 brings the total to 6800,
        // shown as "6.8 L".
        double total = 0;
        for (const DailySummary& day : current)
            total += day.totalMl;
        QCOMPARE(yearTotalText(total, UnitSystem::ml), QStringLiteral("6.8 L"));
        QCOMPARE(yearTotalText(total, UnitSystem::oz), formatVolume(6800, UnitSystem::oz));
        QCOMPARE(goalDayCount(current), 1); // only today: January missed, March had no goal

        // Bars cover all twelve months with 1-based month numbers. March averages 2000 but takes
        // the lowest opacity because its goal is 0, May's only day is today's 2000, best-month
        // ties go to the earlier month, and an empty year has no best month.
        const QList<MonthBar> bars = yearMonthBars(current, 2024);
        QCOMPARE(bars.size(), 12);
        QCOMPARE(bars.at(2).opacity, 0.3);   // March: a goal of 0
        QCOMPARE(bars.at(5).averageMl, 0.0); // June: nothing recorded
        QCOMPARE(bestMonth(bars)->month, 3); // March and May tie at 2000: the earlier month
        QCOMPARE(bestMonth(yearMonthBars({}, 2024)), std::nullopt);
        QCOMPARE(shortMonthName(bestMonth(bars)->date), QStringLiteral("Mar"));
    }

    // Rows give a drink's stored name and icon and the icon and name expected on the label. A
    // stored icon, whether an escaped character or a symbol name such as "drop.fill", shows as is,
    // and an empty one gets a default. A seeded name is localized, and an empty name falls back to
    // the custom-entry string.
    void topDrink_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("shownIcon");
        QTest::addColumn<QString>("shownName");
        QTest::newRow("as stored") << "Lemonade"
                                   << "\U0001F34B"
                                   << "\U0001F34B"
                                   << "Lemonade";
        QTest::newRow("a symbol") << "Verre"
                                  << "drop.fill"
                                  << "drop.fill"
                                  << "Verre";
        QTest::newRow("no icon") << "Lemonade"
                                 << ""
                                 << "\U0001F4A7"
                                 << "Lemonade";
        QTest::newRow("a seeded name") << "Glass"
                                       << "\U0001F95B"
                                       << "\U0001F95B" << localizedDrinkName("Glass");
        QTest::newRow("no name") << ""
                                 << "\u2615"
                                 << "\u2615" << localizedString("timeline.entry.custom_name");
    }
    void topDrink() {
        QFETCH(QString, name);
        QFETCH(QString, icon);
        QFETCH(QString, shownIcon);
        QFETCH(QString, shownName);
        // Only the name and icon vary between rows; the count and volume stay 3 and 750, and the
        // whole TopDrinkLabel is compared.
        QCOMPARE(topDrinkLabel(DrinkTally{name, icon, 3, 750}), (TopDrinkLabel{shownIcon, shownName}));
    }

    // Each language's own plural rule: French counts 0 as one, Japanese and Turkish keep one form.
    void streak_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("text");
        // English takes the plural for negative counts as well.
        QTest::newRow("en -3") << "en" << -3 << "-3 days";
        QTest::newRow("en 0") << "en" << 0 << "0 days";
        QTest::newRow("en 1") << "en" << 1 << "1 day";
        QTest::newRow("en 2") << "en" << 2 << "2 days";
        QTest::newRow("fr 0") << "fr" << 0 << "0 jour";
        QTest::newRow("fr 1") << "fr" << 1 << "1 jour";
        QTest::newRow("fr 2") << "fr" << 2 << "2 jours";
        QTest::newRow("de 1") << "de" << 1 << "1 Tag";
        QTest::newRow("de 21") << "de" << 21 << "21 Tage";
        QTest::newRow("es 0") << "es" << 0 << "0 días";
        QTest::newRow("tr 2") << "tr" << 2 << "2 gün";
    }
    void streak() {
        QFETCH(QString, language);
        QFETCH(int, days);
        QFETCH(QString, text);
        // The override returns to English before QCOMPARE because a failing QCOMPARE returns from
        // the slot at once, which would leave later rows and slots in the wrong language.
        LocalizedBundle::shared().setLanguageOverride(language);
        const QString shown = streakText(days);
        LocalizedBundle::shared().setLanguageOverride(QStringLiteral("en"));
        QCOMPARE(shown, text);
    }
};

NERLO_TEST_MAIN(StatisticsRulesTest)
#include "tst_statisticsrules.moc"
