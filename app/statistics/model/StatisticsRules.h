#pragma once

#include "app/records/core/UnitSystem.h"
#include "app/records/store/DailySummary.h"
#include "app/records/store/DrinkChoice.h"
#include "app/records/store/WeekAggregate.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// What the statistics tabs show, as plain functions over the model's values, so the painted views only
// draw and every rule can be checked without a window.
namespace Nerlo::StatisticsRules {

// The colours the statistics draw with, by theme token; the views turn them into colours.
enum class ColorToken {
    accent,
    accentStrong,
    surfaceMuted,
    outlineVariant,
    clear,
    textPrimary,
    textInverse,
    textTertiary,
    // The number on a tinted square: TextPrimary, on a tint the view keeps light (or dark) enough for it.
    readableOnFill
};

// Intake against a goal: 0.3 below 30 % of the goal, 0.65 below 80 %, 1 from there on. A goal of 0 or
// less counts as no share at all.
double goalIntensityOpacity(double totalMl, double goalMl);

// Axis values from 0 to the lowest round top at or above `maxValue`: `desired` or one more equal steps, each
// 1, 1.5, 2, 2.5, 3, 4, 5, 6 or 8 times a power of ten and a whole number (12,000 in steps of 4,000 for 10,750).
// Between equal tops, the fewer steps.
QList<double> axisTicks(double maxValue, int desired = 3);

// Every how many bands the x axis shows a label, so that the labels shown, each centred on its band and
// as wide as given, keep `gap` between neighbours: 1 while all fit side by side, else the first band's and
// every 2nd, 3rd, … after it.
int axisLabelStride(double bandWidth, const QList<double>& labelWidths, double gap = 1);

// Week

struct WeekBarRow {
    QString id; // position, "-", day key
    int index = 0;
    QString dayKey;
    QString weekdayLabel;
    double totalMl = 0;
    double opacity = 0;
    bool operator==(const WeekBarRow&) const = default;
};

// One bar per summary, oldest first; a key that does not parse is labelled as `today`.
QList<WeekBarRow> weekBarRows(const QList<DailySummary>& summaries, QDate today);
// The categories of the x axis: each label once, in the order it first appears.
QStringList weekBands(const QList<WeekBarRow>& rows);
// The day a tap on a band opens: the first row with that label.
std::optional<QString> weekBandDayKey(const QList<WeekBarRow>& rows, const QString& label);
// A figure of a chart, on its axis or over a bar, written as the cards and the day detail write their amounts
// (formatWholeNumber): "2,850" over a bar of a card's "2,850 ml", "2.850" of "2.850 ml".
QString chartNumberText(double value);
// The number over a bar (millilitres as a chart figure, no unit); nothing for 0 or less.
QString weekBarAnnotation(double totalMl);
// "<goal days> / 7": the week always counts against seven days.
QString weekGoalHitText(const WeekAggregate& aggregate);
// The short weekday of the best or worst day, looked up as a key so an untranslated name shows as it is.
std::optional<QString> weekDayCaption(const std::optional<DailySummary>& day);
// The volume of a metric (formatAmount), or "-" for none.
QString metricVolumeText(const std::optional<double>& ml, UnitSystem unit);

// Month heat map

struct HeatmapDay {
    QString dayKey;
    QDate date;
    double totalMl = 0;
    double goalMl = 0;
    bool operator==(const HeatmapDay&) const = default;
};

struct HeatmapSlot {
    int id = 0;
    std::optional<HeatmapDay> day; // none for a blank before the first or after the last day
    bool operator==(const HeatmapSlot&) const = default;
};

// Today's goal in the grid: the effective goal the page knows when above 0, else the goal of today's
// summary, else that of the latest summary of the month, else 2000 ml.
double heatmapTodayGoal(const QString& todayKey, const QList<DailySummary>& summaries, double effectiveGoalMl);

// Whole weeks of cells from `firstDayOfWeek`: blanks, the days of [firstKey, lastKey], blanks. Today takes
// its live total and today's goal; other days their summary or 0. No slots for keys that do not parse or a
// first day after the last.
QList<HeatmapSlot> heatmapSlots(const QString& todayKey, const QList<DailySummary>& summaries, const QString& firstKey,
                                const QString& lastKey, double todayTotalMl, Qt::DayOfWeek firstDayOfWeek,
                                double effectiveGoalMl = 0);
// The seven dates of today's week from `firstDayOfWeek`, for the header labels.
QList<QDate> weekdayHeaderDates(const QString& todayKey, Qt::DayOfWeek firstDayOfWeek);

struct HeatmapCellStyle {
    ColorToken fill = ColorToken::surfaceMuted;
    double fillOpacity = 1;
    ColorToken stroke = ColorToken::outlineVariant;
    double strokeWidth = 1;
    ColorToken number = ColorToken::textTertiary;
    bool operator==(const HeatmapCellStyle&) const = default;
};

HeatmapCellStyle heatmapCellStyle(const HeatmapDay& day, const QString& todayKey);
// Only today and the days before it open.
bool heatmapCellOpens(const HeatmapDay& day, const QString& todayKey);
// "<total>" or "<total> / <goal>", not localised.
QString heatmapTooltip(const HeatmapDay& day, UnitSystem unit);
// Days up to today that reached a goal above 0 (today with its live total).
int heatmapGoalDayCount(const QList<HeatmapSlot>& slots, const QString& todayKey);
int heatmapElapsedDayCount(const QList<HeatmapSlot>& slots, const QString& todayKey);
QString heatmapCaption(const QList<HeatmapSlot>& slots, const QString& todayKey);

// Year

// The year's sealed summaries with today appended as a transient summary (never stored) while today lies
// in `year`, has a live total and has no summary yet.
QList<DailySummary> yearSummariesIncludingToday(const QList<DailySummary>& yearSummaries, int year,
                                                const QString& todayKey, double todayTotalMl, double todayGoalMl,
                                                const QDateTime& now);

struct MonthBar {
    int month = 0;
    QDate date;
    double averageMl = 0;
    double averageGoalMl = 0;
    double opacity = 0;
    bool operator==(const MonthBar&) const = default;
};

// Twelve bars, each the mean over the month's recorded days (not its calendar days).
QList<MonthBar> yearMonthBars(const QList<DailySummary>& summaries, int year);
// The first bar with the highest average above 0.
std::optional<MonthBar> bestMonth(const QList<MonthBar>& bars);
int goalDayCount(const QList<DailySummary>& summaries);
// Litres for metric, fluid ounces for imperial.
QString yearTotalText(double totalMl, UnitSystem unit);
// The drink's icon (the droplet when empty), drawn as every window draws a drink's icon, and its shown name (the
// custom-entry name when empty).
struct TopDrinkLabel {
    QString icon;
    QString name;
    bool operator==(const TopDrinkLabel&) const = default;
};
TopDrinkLabel topDrinkLabel(const DrinkTally& tally);

// Streak, page texts

QString streakText(int days);
// A key with "%lld" placeholders filled in order with the numbers.
QString fillIntegers(const QString& key, std::initializer_list<qint64> numbers);
QString monthTitle(QDate monthStart);
QString shortMonthName(QDate date);
QString shortWeekdayName(QDate date);

} // namespace Nerlo::StatisticsRules
