#include "GuiTestMain.h"
#include "ToolTipTesting.h"
#include "app/statistics/model/StatisticsRules.h"
#include "app/statistics/views/BarChartWidget.h"
#include "app/statistics/views/MonthHeatmap.h"
#include "app/statistics/views/StatisticsColors.h"
#include "app/statistics/views/StatisticsControls.h"
#include "platform/core/LocalizedBundle.h"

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

    // The year chart's twelve month labels keep apart: all of them in English, every second one in
    // Japanese, whose "10月" would run into "11月".
    void monthLabelsThinOnlyWhereTheyWouldTouch_data() {
        QTest::addColumn<QStringList>("months");
        QTest::addColumn<bool>("allShown");
        QTest::newRow("en") << QStringList{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}
                            << true;
        QStringList japanese;
        for (int month = 1; month <= 12; ++month)
            japanese.append(QString::number(month) + QStringLiteral("\u6708"));
        QTest::newRow("ja") << japanese << false;
    }
    void monthLabelsThinOnlyWhereTheyWouldTouch() {
        QFETCH(QStringList, months);
        QFETCH(bool, allShown);
        BarChartWidget chart;
        chart.setAxisFontPixelSize(9);
        QList<BarChartWidget::Bar> bars;
        for (const QString& month : months)
            bars.append({month, QString(), 2000, 1, QString()});
        chart.setBars(bars);
        chart.resize(278, 156); // as in the popover's year tab, beside its scroll bar
        const QStringList shown = chart.shownLabels();
        QCOMPARE(shown.size() == months.size(), allShown);
        QCOMPARE(shown.first(), months.first());
        const QFontMetricsF metrics(NerloFont{9, QFont::Medium}.font());
        const qreal band = chart.bandRect(0).width();
        for (qsizetype i = 1; i < shown.size(); ++i) {
            const qreal apart = band * (months.indexOf(shown.at(i)) - months.indexOf(shown.at(i - 1)));
            const qreal needed =
                (metrics.horizontalAdvance(shown.at(i)) + metrics.horizontalAdvance(shown.at(i - 1))) / 2;
            QVERIFY2(apart >= needed + 1, qPrintable(shown.at(i - 1) + QStringLiteral(" runs into ") + shown.at(i)));
        }
    }

    // A stat card's text cut short shows whole as the tooltip where it is drawn; a caption that may take two
    // lines is cut only when two are not enough.
    void statCardCutTextsShowWholeAsTooltips() {
        StatCard card(QStringLiteral("statistics.year.goal_days"));
        card.setValue(QStringLiteral("113"));
        const QString caption = QStringLiteral("of 340 recorded days");
        card.setCaption(caption);
        const int oneLine = card.sizeHint().height();
        card.setCaptionLines(2);
        QCOMPARE(card.sizeHint().height(), oneLine + 14);
        card.resize(90, card.sizeHint().height());
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        const QPoint onCaption(20, card.height() - 12);
        QCOMPARE(Testing::toolTipShownAt(&card, onCaption), QString());
        card.setCaptionLines(1);
        QCOMPARE(Testing::toolTipShownAt(&card, onCaption), caption);

        // A number is never cut: in a third of the narrowest popover an average or a total in either unit
        // shrinks until it fits whole.
        for (const QString& amount :
             {QStringLiteral("2,621 ml"), QStringLiteral("88.6 fl oz"), QStringLiteral("18.4 L")}) {
            card.setValue(amount);
            QCOMPARE(Testing::toolTipShownAt(&card, QPoint(20, 40)), QString());
        }

        card.setValue(QStringLiteral("Sparkling water with lemon"));
        QCOMPARE(Testing::toolTipShownAt(&card, QPoint(20, 40)), QStringLiteral("Sparkling water with lemon"));
        card.resize(400, card.height());
        QCOMPARE(Testing::toolTipShownAt(&card, QPoint(20, 40)), QString());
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
