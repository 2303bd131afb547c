<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Nerlo</name>
    <message>
        <source>statistics.title</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>statistics.back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>statistics.range.today</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>statistics.range.week</source>
        <translation>Week</translation>
    </message>
    <message>
        <source>statistics.range.month</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>statistics.range.year</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>statistics.day.add_entry</source>
        <translation>Add entry</translation>
    </message>
    <message>
        <source>statistics.day.back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>statistics.day.empty</source>
        <translation>No entries on this day</translation>
    </message>
    <message>
        <source>statistics.day.goal_hit</source>
        <translation>Goal reached</translation>
    </message>
    <message>
        <source>statistics.metric.best_day</source>
        <translation>Best day</translation>
    </message>
    <message>
        <source>statistics.metric.daily_average</source>
        <translation>Daily average</translation>
    </message>
    <message>
        <source>statistics.metric.goal_hit_rate</source>
        <translation>Goal hit rate</translation>
    </message>
    <message>
        <source>statistics.metric.streak</source>
        <translation>Streak</translation>
    </message>
    <message>
        <source>statistics.metric.total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>statistics.metric.worst_day</source>
        <translation>Worst day</translation>
    </message>
    <message>
        <source>statistics.month.heatmap_accessibility</source>
        <translation>Daily intake heat map</translation>
    </message>
    <message numerus="yes">
        <source>statistics.month.heatmap_goal_days %lld %lld</source>
        <translation>
            <numerusform>%lld of %lld day at goal</numerusform>
            <numerusform>%lld of %lld days at goal</numerusform>
        </translation>
    </message>
    <message>
        <source>statistics.month.rolling_average_caption</source>
        <translation>Average over recorded days</translation>
    </message>
    <message>
        <source>statistics.period.next</source>
        <translation>Next period</translation>
    </message>
    <message>
        <source>statistics.period.previous</source>
        <translation>Previous period</translation>
    </message>
    <message numerus="yes">
        <source>statistics.streak.days %lld</source>
        <translation>
            <numerusform>%lld day</numerusform>
            <numerusform>%lld days</numerusform>
        </translation>
    </message>
    <message>
        <source>statistics.week.chart_accessibility</source>
        <translation>Daily intake over the last seven days</translation>
    </message>
    <message>
        <source>statistics.week.chart_title</source>
        <translation>Last 7 days</translation>
    </message>
    <message>
        <source>statistics.week.empty.title</source>
        <translation>No week yet</translation>
    </message>
    <message>
        <source>empty.week.not_enough_data</source>
        <translation>Not enough data yet. Log drinks for a few days to see your week.</translation>
    </message>
    <message>
        <source>statistics.week.goal_hit_caption</source>
        <translation>days at goal</translation>
    </message>
    <message>
        <source>statistics.year.best_month</source>
        <translation>Best month</translation>
    </message>
    <message>
        <source>statistics.year.chart_title</source>
        <translation>Daily average by month</translation>
    </message>
    <message>
        <source>statistics.year.empty.subtitle</source>
        <translation>Drinks you log this year will show up here.</translation>
    </message>
    <message>
        <source>statistics.year.empty.title</source>
        <translation>No data for this year</translation>
    </message>
    <message>
        <source>statistics.year.goal_days</source>
        <translation>Goal days</translation>
    </message>
    <message numerus="yes">
        <source>statistics.year.goal_days_caption %lld</source>
        <translation>
            <numerusform>of %lld recorded day</numerusform>
            <numerusform>of %lld recorded days</numerusform>
        </translation>
    </message>
    <message>
        <source>statistics.year.top_drink</source>
        <translation>Top drink</translation>
    </message>
    <message numerus="yes">
        <source>statistics.year.top_drink_count %lld</source>
        <translation>
            <numerusform>logged once</numerusform>
            <numerusform>logged %lld times</numerusform>
        </translation>
    </message>
</context>
</TS>
