/*
 * Pure rules behind the statistics charts. They cover goal intensity, axis ticks and label
 * spacing, week rows, the month heat map's slots, styles and caption, year bars and localized
 * texts. Each function computes its result from its arguments alone, apart from the shared
 * formatters and localized strings. The widgets call these rules and only draw what comes back.
 */
#include "StatisticsRules.h"

#include "app/interface/formatting/FormatterCache.h"
#include "app/interface/formatting/Formatting.h"
#include "app/records/core/DayKey.h"
#include "platform/core/LocalizedBundle.h"

#include <QHash>
#include <QUuid>
#include <cmath>

namespace Nerlo::StatisticsRules {

namespace {

// This goal is used when the heat map has no effective goal and no summary to take a goal from.
constexpr double fallbackGoalMl = 2000;

// Keys that fail to parse fall back to the given date, so a row still gets a weekday label.
QDate parsedOr(const QString& key, QDate fallback) {
    const std::optional<QDate> date = DayKey::parse(key);
    return date ? *date : fallback;
}

} // namespace

// Shares of the goal map to three opacity bands. For example, 1200 of 2000 is 0.6, which gives
// 0.65. A goal of zero or less counts as a share of 0, which gives 0.3.
double goalIntensityOpacity(double totalMl, double goalMl) {
    const double ratio = goalMl > 0 ? totalMl / goalMl : 0;
    if (ratio < 0.3)
        return 0.3;
    if (ratio < 0.8)
        return 0.65;
    return 1.0;
}

// Returns the smallest stride at which every pair of shown labels, `stride` bands apart, is
// separated by at least half their combined widths plus the gap. For example, with 20-pixel bands,
// 30-pixel labels and a gap of 4, stride 1 fails because 20 < 34, and stride 2 passes because 40 ≥
// 34. If no stride works, it returns `count`, which shows only the first label.
int axisLabelStride(double bandWidth, const QList<double>& labelWidths, double gap) {
    const int count = int(labelWidths.size());
    if (!(bandWidth > 0) || count < 2)
        return 1;
    for (int stride = 1; stride < count; ++stride) {
        bool apart = true;
        for (int i = 0; i + stride < count && apart; i += stride)
            apart = stride * bandWidth >= (labelWidths.at(i) + labelWidths.at(i + stride)) / 2 + gap;
        if (apart)
            return stride;
    }
    return count;
}

QList<double> axisTicks(double maxValue, int desired) {
    if (!(maxValue > 0) || !std::isfinite(maxValue) || desired < 1)
        return {0};
    // The raw step is rounded up to 1, 2, 2.5, 5 or 10 times its power of ten. For example, a
    // maximum of 2300 with 4 desired gives 575, then 5.75 hundreds, then 10 hundreds. That makes a
    // step of 1000 and ticks 0 to 3000.
    const double raw = maxValue / desired;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double normalised = raw / magnitude;
    double step = 10;
    for (const double nice : {1.0, 2.0, 2.5, 5.0}) {
        if (normalised <= nice) {
            step = nice;
            break;
        }
    }
    step *= magnitude;
    // The epsilon keeps an exact multiple from gaining an extra interval. For example, 2000 / 500
    // stays 4.
    const int intervals = int(std::ceil(maxValue / step - 1e-9));
    QList<double> ticks;
    for (int i = 0; i <= intervals; ++i)
        ticks.append(i * step);
    return ticks;
}

namespace {

// The round steps after `step`: 1, 2, 2.5 and 5 times a power of ten.
double nextRoundStep(double step) {
    // The epsilon in the log places an exact power of ten in its own decade. For example, 500
    // steps to 1000, and 250 steps to 500.
    const double magnitude = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    for (const double nice : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (nice * magnitude > step * (1 + 1e-9))
            return nice * magnitude;
    return 10 * magnitude;
}

} // namespace

QList<double> chartAxisTicks(const QList<double>& values, double plotHeight, double labelHeight, double clearance,
                             int desired) {
    // Negative values never raise the maximum above zero.
    double maxValue = 0;
    for (const double value : values)
        maxValue = std::max(maxValue, value);
    const QList<double> base = axisTicks(maxValue, desired);
    const double room = labelHeight + clearance;
    // A chart too low for its numbers keeps the plain axis rather than looking for one that cannot be.
    if (base.size() < 2 || !(plotHeight > 2 * room))
        return base;
    // The top line a step at a time above the tallest bar and its number.
    const auto raisedTop = [&](double step) {
        // A worked case: a maximum of 1800 with a step of 500 and a height of 100, with 16 pixels
        // of room needed. 2000 leaves 10 pixels above the bar, so the top rises to 2500, which
        // leaves 28.
        double top = std::ceil(maxValue / step - 1e-9) * step;
        while ((top - maxValue) * plotHeight / top < room)
            top += step;
        return top;
    };
    // A number stands on its bar's top: a line through it, on its foot or just above it runs into it.
    const auto crossesANumber = [&](double step, double top) {
        const double unitsPerPixel = top / plotHeight;
        for (const double value : values) {
            if (!(value > 0))
                continue;
            // The first grid line at or above one pixel below the bar's top collides if it lies
            // inside the chart and within the label's room above the value. For example, a value
            // of 1000 with a step of 500 and 25 units per pixel gives a line at 1000.
            const double firstLine = std::ceil((value - unitsPerPixel) / step - 1e-9) * step;
            if (firstLine > 0 && firstLine < top && firstLine <= value + room * unitsPerPixel)
                return true;
        }
        return false;
    };
    const auto ticksUpTo = [](double step, double top) {
        QList<double> ticks;
        // Rounding top / step absorbs floating error, since top is always a whole number of steps.
        for (int i = 0; i <= int(std::lround(top / step)); ++i)
            ticks.append(i * step);
        return ticks;
    };
    const double plainStep = base.at(1);
    if (labelHeight > 0) {
        // A wider step whose lines all pass the numbers by, as long as the bars keep most of the height; else
        // the plain step, whose lines the chart breaks around the numbers.
        for (double step = plainStep;; step = nextRoundStep(step)) {
            const double top = raisedTop(step);
            // A top more than 1 / 0.55 of the maximum would shrink the bars below 55% of the
            // height. The search stops there, and the loop always ends because the top only grows.
            if (maxValue / top < 0.55)
                break;
            if (!crossesANumber(step, top))
                return ticksUpTo(step, top);
        }
    }
    return ticksUpTo(plainStep, raisedTop(plainStep));
}

QString shortWeekdayName(QDate date) {
    return FormatterCache::shared().shortWeekdayFormatter()->format(date);
}

QString shortMonthName(QDate date) {
    return FormatterCache::shared().shortMonthFormatter()->format(date);
}

QString monthTitle(QDate monthStart) {
    return FormatterCache::shared().monthTitleFormatter()->format(monthStart);
}

// The id joins the position and the day key, so it stays unique even if a day appears twice.
QList<WeekBarRow> weekBarRows(const QList<DailySummary>& summaries, QDate today) {
    QList<WeekBarRow> rows;
    rows.reserve(summaries.size());
    for (int i = 0; i < summaries.size(); ++i) {
        const DailySummary& summary = summaries.at(i);
        rows.append(WeekBarRow{QString::number(i) + QLatin1Char('-') + summary.dayKey, i, summary.dayKey,
                               shortWeekdayName(parsedOr(summary.dayKey, today)), summary.totalMl,
                               goalIntensityOpacity(summary.totalMl, summary.goalMl)});
    }
    return rows;
}

// Labels are deduplicated in first-seen order. Two rows with the same weekday share one band.
QStringList weekBands(const QList<WeekBarRow>& rows) {
    QStringList bands;
    for (const WeekBarRow& row : rows)
        if (!bands.contains(row.weekdayLabel))
            bands.append(row.weekdayLabel);
    return bands;
}

// If several rows share the label, the first row's day key is returned.
std::optional<QString> weekBandDayKey(const QList<WeekBarRow>& rows, const QString& label) {
    for (const WeekBarRow& row : rows)
        if (row.weekdayLabel == label)
            return row.dayKey;
    return std::nullopt;
}

QString chartNumberText(double value) {
    return formatWholeNumber(value);
}

QString weekBarAnnotation(double totalMl) {
    // Days with zero, negative or NaN totals get no annotation.
    if (!(totalMl > 0))
        return {};
    return chartNumberText(totalMl);
}

QString weekGoalHitText(const WeekAggregate& aggregate) {
    return QString::number(aggregate.goalHitCount) + QStringLiteral(" / 7");
}

std::optional<QString> weekDayCaption(const std::optional<DailySummary>& day) {
    if (!day)
        return std::nullopt;
    const std::optional<QDate> date = DayKey::parse(day->dayKey);
    if (!date)
        return std::nullopt;
    return localizedString(shortWeekdayName(*date));
}

QString metricVolumeText(const std::optional<double>& ml, UnitSystem unit) {
    return ml ? formatAmount(*ml, unit) : QStringLiteral("-");
}

// The goal is chosen in this order: a positive effective goal, then today's summary goal, then the
// goal of the summary with the greatest day key, then 2000 when there are no summaries.
double heatmapTodayGoal(const QString& todayKey, const QList<DailySummary>& summaries, double effectiveGoalMl) {
    if (effectiveGoalMl > 0)
        return effectiveGoalMl;
    const DailySummary* latest = nullptr;
    for (const DailySummary& summary : summaries) {
        if (summary.dayKey == todayKey)
            return summary.goalMl;
        if (!latest || summary.dayKey > latest->dayKey)
            latest = &summary;
    }
    return latest ? latest->goalMl : fallbackGoalMl;
}

QList<HeatmapSlot> heatmapSlots(const QString& todayKey, const QList<DailySummary>& summaries, const QString& firstKey,
                                const QString& lastKey, double todayTotalMl, Qt::DayOfWeek firstDayOfWeek,
                                double effectiveGoalMl) {
    const std::optional<QDate> first = DayKey::parse(firstKey);
    const std::optional<QDate> last = DayKey::parse(lastKey);
    if (!first || !last || *first > *last)
        return {};
    QHash<QString, const DailySummary*> byKey;
    for (const DailySummary& summary : summaries)
        byKey.insert(summary.dayKey, &summary); // a later summary of the same day wins
    const double todayGoal = heatmapTodayGoal(todayKey, summaries, effectiveGoalMl);

    QList<HeatmapSlot> slots;
    // Blank slots push the first day under its weekday column. For example, a month starting on a
    // Wednesday (3) with Monday (1) first gives (3 − 1 + 7) % 7 = 2. With Sunday (7) first, it
    // gives 3.
    const int lead = (first->dayOfWeek() - int(firstDayOfWeek) + 7) % 7;
    for (int i = 0; i < lead; ++i)
        slots.append(HeatmapSlot{i, std::nullopt});
    const qint64 days = first->daysTo(*last) + 1;
    for (qint64 i = 0; i < days; ++i) {
        const QDate date = first->addDays(i);
        HeatmapDay day{DayKey::format(date), date, 0, 0};
        // Today uses the live total and the chosen goal instead of any stored summary. A day with
        // no summary keeps 0 and 0.
        if (day.dayKey == todayKey) {
            day.totalMl = todayTotalMl;
            day.goalMl = todayGoal;
        } else if (const DailySummary* summary = byKey.value(day.dayKey)) {
            day.totalMl = summary->totalMl;
            day.goalMl = summary->goalMl;
        }
        slots.append(HeatmapSlot{int(slots.size()), day});
    }
    // Trailing blanks complete the last week, so the slot count is always a multiple of 7 or zero.
    while (slots.size() % 7 != 0)
        slots.append(HeatmapSlot{int(slots.size()), std::nullopt});
    return slots;
}

QList<QDate> weekdayHeaderDates(const QString& todayKey, Qt::DayOfWeek firstDayOfWeek) {
    const std::optional<QDate> today = DayKey::parse(todayKey);
    if (!today)
        return {};
    // Steps back to the first weekday on or before today. An unparsable today yields no header.
    const QDate start = today->addDays(-((today->dayOfWeek() - int(firstDayOfWeek) + 7) % 7));
    QList<QDate> dates;
    for (int i = 0; i < 7; ++i)
        dates.append(start.addDays(i));
    return dates;
}

HeatmapCellStyle heatmapCellStyle(const HeatmapDay& day, const QString& todayKey) {
    // Past, today and future are decided by comparing day keys as strings.
    const bool isToday = day.dayKey == todayKey;
    const bool isFuture = day.dayKey > todayKey;
    const bool hasIntake = day.totalMl > 0;
    HeatmapCellStyle style;
    // Future days are left clear. Past days with intake get the accent at their goal intensity.
    // Past empty days keep the default fill.
    if (isFuture) {
        style.fill = ColorToken::clear;
    } else if (hasIntake) {
        style.fill = ColorToken::accent;
        style.fillOpacity = goalIntensityOpacity(day.totalMl, day.goalMl);
    }
    if (isToday) {
        style.stroke = ColorToken::accentStrong;
        style.strokeWidth = 1.5;
    } else if (!isFuture && hasIntake) {
        style.stroke = ColorToken::clear;
    }
    // A day with intake shows its number on a tint of the accent whose tone depends on the share of the goal
    // and on the appearance: no one text token reads on every tint, so the number follows the drawn fill.
    style.number = !hasIntake || isFuture ? ColorToken::textTertiary : ColorToken::readableOnFill;
    return style;
}

// Today and every earlier day open. Future days do not.
bool heatmapCellOpens(const HeatmapDay& day, const QString& todayKey) {
    return day.dayKey <= todayKey;
}

QString heatmapTooltip(const HeatmapDay& day, UnitSystem unit) {
    QString text = formatAmount(day.totalMl, unit);
    // The goal part is left out when the goal is zero or less.
    if (day.goalMl > 0)
        text += QStringLiteral(" / ") + formatAmount(day.goalMl, unit);
    return text;
}

// Only days up to today count, and only those whose total meets the goal by
// DailySummary::isGoalHit.
int heatmapGoalDayCount(const QList<HeatmapSlot>& slots, const QString& todayKey) {
    int count = 0;
    for (const HeatmapSlot& slot : slots)
        if (slot.day && slot.day->dayKey <= todayKey && DailySummary::isGoalHit(slot.day->totalMl, slot.day->goalMl))
            ++count;
    return count;
}

int heatmapElapsedDayCount(const QList<HeatmapSlot>& slots, const QString& todayKey) {
    int count = 0;
    for (const HeatmapSlot& slot : slots)
        if (slot.day && slot.day->dayKey <= todayKey)
            ++count;
    return count;
}

QString heatmapCaption(const QList<HeatmapSlot>& slots, const QString& todayKey) {
    // The days agree with the days counted: "1 of 1 day at goal".
    const int elapsed = heatmapElapsedDayCount(slots, todayKey);
    return fillIntegers(localizedString(QStringLiteral("statistics.month.heatmap_goal_days %lld %lld"), elapsed),
                        {heatmapGoalDayCount(slots, todayKey), elapsed});
}

QList<DailySummary> yearSummariesIncludingToday(const QList<DailySummary>& yearSummaries, int year,
                                                const QString& todayKey, double todayTotalMl, double todayGoalMl,
                                                const QDateTime& now) {
    // Today's live total is appended only when today falls in `year`, the total is positive, and
    // no stored summary exists for today. Each call gives it a new UUID.
    QList<DailySummary> list = yearSummaries;
    const QString firstKey = DayKey::format(QDate(year, 1, 1));
    const QString lastKey = DayKey::format(QDate(year, 12, 31));
    const bool inYear = todayKey >= firstKey && todayKey <= lastKey;
    const bool sealed = std::any_of(list.cbegin(), list.cend(),
                                    [&](const DailySummary& summary) { return summary.dayKey == todayKey; });
    if (inYear && todayTotalMl > 0 && !sealed)
        list.append(DailySummary{QUuid::createUuid(), todayKey, todayTotalMl, todayGoalMl,
                                 DailySummary::isGoalHit(todayTotalMl, todayGoalMl), now});
    return list;
}

QList<MonthBar> yearMonthBars(const QList<DailySummary>& summaries, int year) {
    // The arrays are indexed by month 1 to 12, with index 0 collecting keys that do not parse.
    double totals[13] = {};
    double goals[13] = {};
    int counts[13] = {};
    for (const DailySummary& summary : summaries) {
        const std::optional<QDate> date = DayKey::parse(summary.dayKey);
        const int month = date ? date->month() : 0; // a key that does not parse belongs to no bar
        totals[month] += summary.totalMl;
        goals[month] += summary.goalMl;
        ++counts[month];
    }
    QList<MonthBar> bars;
    for (int month = 1; month <= 12; ++month) {
        // Averages are taken over the summaries present, not over calendar days. A month with none
        // divides by 1 and gets 0.
        const int n = std::max(counts[month], 1);
        const double average = totals[month] / n;
        const double averageGoal = goals[month] / n;
        bars.append(
            MonthBar{month, QDate(year, month, 1), average, averageGoal, goalIntensityOpacity(average, averageGoal)});
    }
    return bars;
}

// The earliest bar wins a tie, because only a strictly larger average replaces it. The result is
// empty when no month has intake.
std::optional<MonthBar> bestMonth(const QList<MonthBar>& bars) {
    std::optional<MonthBar> best;
    for (const MonthBar& bar : bars)
        if (bar.averageMl > 0 && (!best || bar.averageMl > best->averageMl))
            best = bar;
    return best;
}

// This counts the stored goalHit flags and does not recompute them from the totals.
int goalDayCount(const QList<DailySummary>& summaries) {
    return int(std::count_if(summaries.cbegin(), summaries.cend(),
                             [](const DailySummary& summary) { return summary.goalHit; }));
}

// Millilitres use the compact form. Ounces use the full volume form.
QString yearTotalText(double totalMl, UnitSystem unit) {
    return unit == UnitSystem::ml ? formatCompactVolume(totalMl, UnitSystem::ml)
                                  : formatVolume(totalMl, UnitSystem::oz);
}

// An empty icon falls back to a default glyph. An empty name falls back to the localized
// custom-entry name.
TopDrinkLabel topDrinkLabel(const DrinkTally& tally) {
    const QString icon = tally.icon.isEmpty() ? QStringLiteral("\U0001F4A7") : tally.icon;
    const QString name = tally.name.isEmpty() ? localizedString(QStringLiteral("timeline.entry.custom_name"))
                                              : localizedDrinkName(tally.name);
    return {icon, name};
}

QString streakText(int days) {
    return fillIntegers(localizedString(QStringLiteral("statistics.streak.days %lld"), days), {days});
}

// Each number replaces the next "%lld" in order. For example, "%lld of %lld" with {3, 5} gives "3
// of 5". The search resumes after the inserted digits so they are never scanned again. Extra
// numbers are ignored, and unused placeholders stay in the text.
QString fillIntegers(const QString& format, std::initializer_list<qint64> numbers) {
    static const QString placeholder = QStringLiteral("%lld");
    QString text = format;
    qsizetype from = 0;
    for (const qint64 number : numbers) {
        const qsizetype at = text.indexOf(placeholder, from);
        if (at < 0)
            break;
        const QString value = QString::number(number);
        text.replace(at, placeholder.size(), value);
        from = at + value.size();
    }
    return text;
}

} // namespace Nerlo::StatisticsRules
