#include "DrawnText.h"
#include "GuiTestMain.h"
#include "ToolTipTesting.h"
#include "app/statistics/model/StatisticsRules.h"
#include "app/statistics/views/BarChartWidget.h"
#include "app/statistics/views/MonthHeatmap.h"
#include "app/statistics/views/StatisticsColors.h"
#include "app/statistics/views/StatisticsControls.h"
#include "app/today/views/TodayTimelineView.h"
#include "platform/core/LocalizedBundle.h"
#include "platform/core/PhraseBreaks.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

using namespace Nerlo;

namespace {

DailySummary summary(const QString& key, double total, double goal = 2000) {
    return DailySummary{QUuid::createUuid(), key, total, goal, DailySummary::isGoalHit(total, goal), {}};
}

QList<BarChartWidget::Bar> weekBars() {
    QList<BarChartWidget::Bar> bars;
    const QList<DailySummary> days{summary("2024-05-06", 2100), summary("2024-05-07", 600), summary("2024-05-08", 2400),
                                   summary("2024-05-13", 900)};
    for (const StatisticsRules::WeekBarRow& row : StatisticsRules::weekBarRows(days, QDate(2024, 5, 15)))
        bars.append(
            {row.weekdayLabel, row.dayKey, row.totalMl, row.opacity, StatisticsRules::weekBarAnnotation(row.totalMl)});
    return bars;
}

void clickAt(QWidget& widget, QPointF point) {
    QTest::mouseClick(&widget, Qt::LeftButton, {}, point.toPoint());
}

} // namespace

class StatisticsViewsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        LocalizedBundle::shared().setLanguageOverride(QStringLiteral("en"));
        StatisticsAccessibility::install();
    }

    void weekBandOpensItsFirstDay() {
        BarChartWidget chart;
        chart.resize(320, 160);
        chart.setBars(weekBars());
        chart.setSelectable(true);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        QCOMPARE(chart.bands(), (QStringList{"Mo", "Tu", "We"}));
        QSignalSpy selected(&chart, &BarChartWidget::keySelected);

        clickAt(chart, chart.bandRect(0).center()); // two Mondays share the band: the first wins
        clickAt(chart, chart.bandRect(2).center());
        clickAt(chart, QPointF(2, chart.height() / 2)); // the y axis, outside every band
        QCOMPARE(selected.size(), 2);
        QCOMPARE(selected.at(0).at(0).toString(), QStringLiteral("2024-05-06"));
        QCOMPARE(selected.at(1).at(0).toString(), QStringLiteral("2024-05-08"));

        chart.setSelectable(false); // the year chart takes no clicks
        clickAt(chart, chart.bandRect(1).center());
        QCOMPARE(selected.size(), 2);
        QVERIFY(!chart.grab().isNull());
    }

    // The year chart's twelve month labels keep 4 px apart: every second one in the popover, in English as in
    // Japanese, whose "10月" would run into "11月"; all of them where the chart is wide.
    void monthLabelsThinOnlyWhereTheyWouldTouch_data() {
        QTest::addColumn<QStringList>("months");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("allShown");
        const QStringList english{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        QStringList japanese;
        for (int month = 1; month <= 12; ++month)
            japanese.append(QString::number(month) + QStringLiteral("\u6708"));
        // 278: as in the popover's year tab, beside its scroll bar.
        QTest::newRow("en, popover") << english << 278 << false;
        QTest::newRow("ja, popover") << japanese << 278 << false;
        QTest::newRow("en, wide") << english << 700 << true;
    }
    void monthLabelsThinOnlyWhereTheyWouldTouch() {
        QFETCH(QStringList, months);
        QFETCH(int, width);
        QFETCH(bool, allShown);
        BarChartWidget chart;
        QList<BarChartWidget::Bar> bars;
        for (const QString& month : months)
            bars.append({month, QString(), 2000, 1, QString()});
        chart.setBars(bars);
        chart.resize(width, 156);
        const QStringList shown = chart.shownLabels();
        QCOMPARE(shown.size() == months.size(), allShown);
        QCOMPARE(shown.first(), months.first());
        const QFontMetricsF metrics(NerloFont{11, QFont::Medium}.font());
        const qreal band = chart.bandRect(0).width();
        for (qsizetype i = 1; i < shown.size(); ++i) {
            const qreal apart = band * (months.indexOf(shown.at(i)) - months.indexOf(shown.at(i - 1)));
            const qreal needed =
                (metrics.horizontalAdvance(shown.at(i)) + metrics.horizontalAdvance(shown.at(i - 1))) / 2;
            QVERIFY2(apart >= needed + 4, qPrintable(shown.at(i - 1) + QStringLiteral(" runs into ") + shown.at(i)));
        }
    }

    // The axis ends at the tallest bar's round top, and a line that would run through a bar's number is drawn
    // with a gap around it: the top line at 1800 passes 1800's number by, and is there on either side of it.
    void linesBreakAroundTheNumbers() {
        BarChartWidget chart;
        QList<BarChartWidget::Bar> bars;
        for (const auto& [label, ml] : {std::pair{"Mo", 1500.0}, std::pair{"Tu", 1800.0}, std::pair{"We", 1200.0}})
            bars.append({QString::fromLatin1(label), QString(), ml, 1, StatisticsRules::weekBarAnnotation(ml)});
        chart.setBars(bars);
        chart.resize(278, 176);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        QCOMPARE(chart.ticks(), (QList<double>{0, 600, 1200, 1800}));
        const qreal lineAt1800 = chart.gridLineYs().at(3);
        const Testing::DrawnWindow drawn = Testing::drawWindow(&chart);
        int pieces = 0;
        for (const Testing::DrawnLine& line : drawn.lines) {
            if (qAbs(line.line.y1() - lineAt1800) < 0.5)
                ++pieces;
            for (const Testing::DrawnText& text : drawn.texts) {
                const bool across = std::min(line.line.x1(), line.line.x2()) < text.box.right() &&
                                    std::max(line.line.x1(), line.line.x2()) > text.box.left();
                QVERIFY2(!(across && line.line.y1() >= text.box.top() && line.line.y1() <= text.box.bottom()),
                         qPrintable(text.text + QStringLiteral(" is crossed")));
            }
        }
        QCOMPARE(pieces, 2);
    }

    // A stat card's caption takes a second line before it is cut, and what is cut shows whole as the
    // tooltip where it is drawn; the value shrinks to fit, never below 11 px.
    // An entry's name in the page's lists runs up to its amount: a name that fills that room keeps one line and
    // the pencil yields to it; a short name leaves the pencil its place, after the name, as before.
    void entryNameTakesThePencilsRoom() {
        HydrationLog log;
        log.id = QUuid::createUuid();
        log.timestamp = QDateTime(QDate(2025, 3, 6), QTime(9, 30));
        log.amountMl = 250;
        log.adjustedMl = 250;
        log.presetSnapshotIcon = QStringLiteral("drop");
        const auto rowNamed = [&](const QString& name) {
            log.presetSnapshotName = name;
            auto row = std::make_unique<TodayTimelineRow>(log, UnitSystem::ml, [] {});
            row->resize(288, row->heightForWidth(288));
            return row;
        };
        QString longest = QStringLiteral("m");
        while (rowNamed(longest + QLatin1Char('m'))->nameLines().size() == 1)
            longest += QLatin1Char('m');
        const auto filled = rowNamed(longest);
        QCOMPARE(filled->nameLines(), QStringList{longest});
        QVERIFY(filled->pencilRect().isEmpty());

        const auto tea = rowNamed(QStringLiteral("Tea"));
        QCOMPARE(tea->nameLines(), QStringList{"Tea"});
        const QRectF pencil = tea->pencilRect();
        QVERIFY(!pencil.isEmpty());
        // The longest one-line name ends about where the amount's gap begins; the pencil sits inside that room.
        QVERIFY(pencil.right() <= filled->width() - 8);
        QVERIFY(pencil.width() >= 16);
    }

    void statCardCutTextsShowWholeAsTooltips() {
        StatCard card(QStringLiteral("statistics.year.goal_days"));
        card.setValue(QStringLiteral("113"));
        const int bare = card.heightForWidth(90);
        card.setCaption(QStringLiteral("of 340 recorded days"));
        QCOMPARE(card.heightForWidth(400), bare + 4 + 14);
        const int narrow = card.heightForWidth(110);
        QCOMPARE(narrow, bare + 4 + 2 * 14);
        card.resize(110, narrow);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        const QPoint onCaption(20, card.height() - 12);
        QCOMPARE(Testing::toolTipShownAt(&card, onCaption), QString());
        const QString longCaption = QStringLiteral("of 340 recorded days in the year of the great drought");
        card.setCaption(longCaption);
        QCOMPARE(card.heightForWidth(90), bare + 4 + 2 * 14);
        card.resize(90, card.heightForWidth(90));
        QCOMPARE(Testing::toolTipShownAt(&card, QPoint(20, card.height() - 12)), longCaption);

        // A number is never cut: in a third of the narrowest popover an average or a total in either unit
        // shrinks until it fits whole.
        for (const QString& amount :
             {QStringLiteral("2,621 ml"), QStringLiteral("88.6 fl oz"), QStringLiteral("18.4 L")}) {
            card.setValue(amount);
            QCOMPARE(Testing::toolTipShownAt(&card, QPoint(20, 40)), QString());
            QVERIFY(card.valuePixelSize() >= 11);
        }

        card.setValue(QStringLiteral("Sparkling water with lemon"));
        QCOMPARE(card.valuePixelSize(), 11);
        QCOMPARE(Testing::toolTipShownAt(&card, QPoint(20, 40)), QStringLiteral("Sparkling water with lemon"));
        card.resize(400, card.height());
        QCOMPARE(Testing::toolTipShownAt(&card, QPoint(20, 40)), QString());
    }

    // Cards side by side are equally wide where their words allow, in English as in Japanese (which may break
    // between any two letters); a card whose caption needs more room for two lines takes it, and the others
    // stay equal.
    void cardRowSharesEvenlyWhereTheWordsAllow_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en";
        QTest::newRow("ja") << "ja";
    }
    void cardRowSharesEvenlyWhereTheWordsAllow() {
        QFETCH(QString, language);
        LocalizedBundle::shared().setLanguageOverride(language);
        const auto restore = qScopeGuard([] { LocalizedBundle::shared().setLanguageOverride(QStringLiteral("en")); });
        auto* average = new StatCard(QStringLiteral("statistics.metric.daily_average"));
        auto* hits = new StatCard(QStringLiteral("statistics.metric.goal_hit_rate"));
        auto* streak = new StatCard(QStringLiteral("statistics.metric.streak"));
        average->setValue(QStringLiteral("2,621 ml"));
        hits->setValue(QStringLiteral("7 / 7"));
        streak->setValue(QStringLiteral("\U0001F525 9 days"));
        StatCardRow row({average, hits, streak});
        row.resize(330, row.heightForWidth(330));
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        QVERIFY(qAbs(average->width() - hits->width()) <= 1);
        QVERIFY(qAbs(streak->width() - hits->width()) <= 1);

        const QString caption = QStringLiteral("days on which the goal was reached in full");
        hits->setCaption(caption);
        QTRY_VERIFY(hits->width() > average->width() + 1);
        QVERIFY(qAbs(streak->width() - average->width()) <= 1);
        row.resize(330, row.heightForWidth(330));
        QCOMPARE(Testing::toolTipShownAt(hits, QPoint(20, hits->height() - 12)), QString());
        QCOMPARE(hits->heightForWidth(hits->width()), hits->heightForWidth(1000) + 14);
    }

    // The year's cards in the room the smallest screen leaves them, after a year of history: the best month's
    // average keeps its figure and its unit on one line, its card taking the room that needs.
    void cardRowKeepsFiguresWhole_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("average");
        QTest::newRow("de") << "de" << u"1.039,2 L"_qs << u"von 351 erfassten Tagen"_qs << u"3.270\u00A0ml"_qs;
        QTest::newRow("en") << "en" << u"1,039.2 L"_qs << u"of 351 recorded days"_qs << u"3,270\u00A0ml"_qs;
    }
    void cardRowKeepsFiguresWhole() {
        QFETCH(QString, language);
        QFETCH(QString, total);
        QFETCH(QString, days);
        QFETCH(QString, average);
        LocalizedBundle::shared().setLanguageOverride(language);
        const auto restore = qScopeGuard([] { LocalizedBundle::shared().setLanguageOverride(QStringLiteral("en")); });
        auto* sum = new StatCard(QStringLiteral("statistics.metric.total"));
        auto* goalDays = new StatCard(QStringLiteral("statistics.year.goal_days"));
        auto* bestMonth = new StatCard(QStringLiteral("statistics.year.best_month"));
        sum->setValue(total);
        goalDays->setValue(QStringLiteral("277"));
        goalDays->setCaption(days);
        bestMonth->setValue(QStringLiteral("Feb"));
        bestMonth->setCaption(average);
        StatCardRow row({sum, goalDays, bestMonth});
        row.resize(288, row.heightForWidth(288));
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        QStringList lines;
        for (const Testing::DrawnText& text : Testing::drawWindow(&row).texts)
            if (text.widget == bestMonth)
                lines.append(withoutPhraseMarks(text.text));
        QVERIFY2(std::any_of(lines.cbegin(), lines.cend(), [&](const QString& line) { return line == average; }),
                 qPrintable(lines.join(QStringLiteral(" / "))));
    }

    // A day's number reads with room above 4.5:1 on its square (thin digits render a little below their
    // colours' ratio), whatever share of the goal tints it, in both appearances; every tinted square has its
    // number in the same colour, so the digits do not flip between dark and light across the month.
    void heatmapNumbersReadOnEveryTint_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("goal");
        QTest::addColumn<bool>("today");
        for (const bool today : {false, true}) {
            const char* day = today ? "today" : "past day";
            QTest::addRow("%s, nothing", day) << 0.0 << 2000.0 << today;
            QTest::addRow("%s, no goal", day) << 900.0 << 0.0 << today;
            QTest::addRow("%s, 20 %%", day) << 400.0 << 2000.0 << today;
            QTest::addRow("%s, 30 %%", day) << 600.0 << 2000.0 << today;
            QTest::addRow("%s, 79 %%", day) << 1580.0 << 2000.0 << today;
            QTest::addRow("%s, 80 %%", day) << 1600.0 << 2000.0 << today;
            QTest::addRow("%s, 130 %%", day) << 2600.0 << 2000.0 << today;
        }
    }
    void heatmapNumbersReadOnEveryTint() {
        QFETCH(double, total);
        QFETCH(double, goal);
        QFETCH(bool, today);
        const QString todayKey = today ? QStringLiteral("2024-05-03") : QStringLiteral("2024-05-15");
        const StatisticsRules::HeatmapDay day{QStringLiteral("2024-05-03"), QDate(2024, 5, 3), total, goal};
        const StatisticsRules::HeatmapCellStyle style = StatisticsRules::heatmapCellStyle(day, todayKey);
        for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
            const QColor surface = Theme::color(ColorToken::Surface, appearance);
            const QColor fill = heatmapFillColor(style, appearance);
            const double a = fill.alphaF();
            const QColor square = QColor::fromRgbF(float(fill.redF() * a + surface.redF() * (1 - a)),
                                                   float(fill.greenF() * a + surface.greenF() * (1 - a)),
                                                   float(fill.blueF() * a + surface.blueF() * (1 - a)));
            const double ratio = Testing::contrastRatio(heatmapNumberColor(style, appearance), square);
            QVERIFY2(ratio >= 5, qPrintable(QStringLiteral("%1:1 on %2").arg(ratio).arg(square.name())));
            if (total > 0)
                QCOMPARE(heatmapNumberColor(style, appearance), Theme::color(ColorToken::TextPrimary, appearance));
        }
    }

    void heatmapOpensOnlyPastDays() {
        MonthHeatmap heatmap;
        heatmap.setFirstDayOfWeek(Qt::Monday);
        heatmap.setMonth("2024-05-15", {summary("2024-05-10", 2400), summary("2024-05-20", 2500)}, "2024-05-01",
                         "2024-05-31", 800, 2500, UnitSystem::ml);
        heatmap.resize(300, heatmap.heightForWidth(300));
        heatmap.show();
        QVERIFY(QTest::qWaitForWindowExposed(&heatmap));
        QSignalSpy selected(&heatmap, &MonthHeatmap::daySelected);
        const int lead = 2; // 1 May 2024 is a Wednesday

        clickAt(heatmap, heatmap.cellRect(lead + 9).center());  // the 10th
        clickAt(heatmap, heatmap.cellRect(lead + 14).center()); // today
        clickAt(heatmap, heatmap.cellRect(lead + 19).center()); // the 20th, ahead
        clickAt(heatmap, heatmap.cellRect(0).center());         // a blank
        QCOMPARE(selected.size(), 2);
        QCOMPARE(selected.at(0).at(0).toString(), QStringLiteral("2024-05-10"));
        QCOMPARE(selected.at(1).at(0).toString(), QStringLiteral("2024-05-15"));
        QVERIFY(!heatmap.grab().isNull());
    }

    void chartsAreSingleNamedElements() {
        MonthHeatmap heatmap;
        heatmap.setMonth("2024-05-15", {summary("2024-05-10", 2400)}, "2024-05-01", "2024-05-31", 0, 0, UnitSystem::ml);
        QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&heatmap);
        QVERIFY(element);
        QCOMPARE(element->role(), QAccessible::Chart);
        QCOMPARE(element->childCount(), 0);
        QCOMPARE(element->text(QAccessible::Name), QStringLiteral("Daily intake heat map"));
        QCOMPARE(element->text(QAccessible::Value), QStringLiteral("1 of 15 days at goal"));

        BarChartWidget chart;
        chart.setAccessibleName(localizedString(QStringLiteral("statistics.week.chart_accessibility")));
        QAccessibleInterface* chartElement = QAccessible::queryAccessibleInterface(&chart);
        QCOMPARE(chartElement->role(), QAccessible::Chart);
        QCOMPARE(chartElement->text(QAccessible::Name), QStringLiteral("Daily intake over the last seven days"));
    }

    void disabledPagerChevronIgnoresClicks() {
        PeriodPager pager;
        pager.setTitle(QStringLiteral("May 2024"));
        pager.setCanGoBack(false);
        pager.setCanGoForward(true);
        pager.resize(300, 28);
        pager.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pager));
        QSignalSpy back(&pager, &PeriodPager::back);
        QSignalSpy forward(&pager, &PeriodPager::forward);
        auto* previous = pager.findChild<QAbstractButton*>(QStringLiteral("statistics.period.previous"));
        auto* next = pager.findChild<QAbstractButton*>(QStringLiteral("statistics.period.next"));
        QVERIFY(previous && next);
        QCOMPARE(previous->accessibleName(), QStringLiteral("Previous period"));
        QTest::mouseClick(previous, Qt::LeftButton);
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(back.size(), 0);
        QCOMPARE(forward.size(), 1);
        QCOMPARE(pager.findChild<QWidget*>(QStringLiteral("statistics.period.title"))->property("text").toString(),
                 QStringLiteral("May 2024"));
    }

    void streakBadgeAndCardRead() {
        StreakBadge badge(true);
        badge.setDays(0);
        QVERIFY(badge.isHidden());
        badge.setDays(1);
        QVERIFY(!badge.isHidden());
        QCOMPARE(badge.accessibleName(), QStringLiteral("1 day"));
        QCOMPARE(badge.objectName(), QStringLiteral("statistics.streak.badge"));

        StatCard card(QStringLiteral("statistics.metric.best_day"));
        card.setValue(QStringLiteral("2400 ml"));
        const int twoLines = card.sizeHint().height();
        card.setCaption(QStringLiteral("We"));
        QVERIFY(card.sizeHint().height() > twoLines);
        QCOMPARE(card.accessibleName(), QStringLiteral("Best day, 2400 ml, We"));
        card.resize(60, card.sizeHint().height());
        QVERIFY(!card.grab().isNull());
    }
};

NERLO_TEST_GUI_MAIN(StatisticsViewsTest)
#include "tst_statisticsviews.moc"
