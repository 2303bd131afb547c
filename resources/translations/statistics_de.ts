<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Nerlo</name>
    <message>
        <source>statistics.title</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>statistics.back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>statistics.range.today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>statistics.range.week</source>
        <translation>Woche</translation>
    </message>
    <message>
        <source>statistics.range.month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>statistics.range.year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>statistics.day.add_entry</source>
        <translation>Eintrag hinzufügen</translation>
    </message>
    <message>
        <source>statistics.day.back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>statistics.day.empty</source>
        <translation>Keine Einträge an diesem Tag</translation>
    </message>
    <message>
        <source>statistics.day.goal_hit</source>
        <translation>Ziel erreicht</translation>
    </message>
    <message>
        <source>statistics.metric.best_day</source>
        <translation>Bester Tag</translation>
    </message>
    <message>
        <source>statistics.metric.daily_average</source>
        <translatorcomment>A soft hyphen (U+00AD) after "Tages" lets the title break there in a narrow card.</translatorcomment>
        <translation>Tages­durchschnitt</translation>
    </message>
    <message>
        <source>statistics.metric.goal_hit_rate</source>
        <translation>Zielquote</translation>
    </message>
    <message>
        <source>statistics.metric.streak</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>statistics.metric.total</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>statistics.metric.worst_day</source>
        <translation>Schwächster Tag</translation>
    </message>
    <message>
        <source>statistics.month.heatmap_accessibility</source>
        <translation>Heatmap der täglichen Trinkmenge</translation>
    </message>
    <message numerus="yes">
        <source>statistics.month.heatmap_goal_days %lld %lld</source>
        <translation>
            <numerusform>An %lld von %lld Tag Ziel erreicht</numerusform>
            <numerusform>An %lld von %lld Tagen Ziel erreicht</numerusform>
        </translation>
    </message>
    <message>
        <source>statistics.month.rolling_average_caption</source>
        <translation>Durchschnitt der erfassten Tage</translation>
    </message>
    <message>
        <source>statistics.period.next</source>
        <translation>Nächster Zeitraum</translation>
    </message>
    <message>
        <source>statistics.period.previous</source>
        <translation>Vorheriger Zeitraum</translation>
    </message>
    <message numerus="yes">
        <source>statistics.streak.days %lld</source>
        <translation>
            <numerusform>%lld Tag</numerusform>
            <numerusform>%lld Tage</numerusform>
        </translation>
    </message>
    <message>
        <source>statistics.week.chart_accessibility</source>
        <translation>Tägliche Trinkmenge der letzten sieben Tage</translation>
    </message>
    <message>
        <source>statistics.week.chart_title</source>
        <translation>Letzte 7 Tage</translation>
    </message>
    <message>
        <source>statistics.week.empty.title</source>
        <translation>Noch keine Woche</translation>
    </message>
    <message>
        <source>empty.week.not_enough_data</source>
        <translation>Noch zu wenige Daten. Trag ein paar Tage lang Getränke ein, um deine Woche zu sehen.</translation>
    </message>
    <message>
        <source>statistics.week.goal_hit_caption</source>
        <translation>Tage mit Ziel</translation>
    </message>
    <message>
        <source>statistics.year.best_month</source>
        <translation>Bester Monat</translation>
    </message>
    <message>
        <source>statistics.year.chart_title</source>
        <translation>Tagesdurchschnitt je Monat</translation>
    </message>
    <message>
        <source>statistics.year.empty.subtitle</source>
        <translation>Getränke, die du dieses Jahr einträgst, erscheinen hier.</translation>
    </message>
    <message>
        <source>statistics.year.empty.title</source>
        <translation>Keine Daten für dieses Jahr</translation>
    </message>
    <message>
        <source>statistics.year.goal_days</source>
        <translation>Zieltage</translation>
    </message>
    <message numerus="yes">
        <source>statistics.year.goal_days_caption %lld</source>
        <translation>
            <numerusform>von %lld erfassten Tag</numerusform>
            <numerusform>von %lld erfassten Tagen</numerusform>
        </translation>
    </message>
    <message>
        <source>statistics.year.top_drink</source>
        <translation>Lieblingsgetränk</translation>
    </message>
    <message numerus="yes">
        <source>statistics.year.top_drink_count %lld</source>
        <translation>
            <numerusform>einmal eingetragen</numerusform>
            <numerusform>%lld-mal eingetragen</numerusform>
        </translation>
    </message>
</context>
</TS>
