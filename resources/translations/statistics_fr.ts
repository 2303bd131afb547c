<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Nerlo</name>
    <message>
        <source>statistics.title</source>
        <translation>Statistiques</translation>
    </message>
    <message>
        <source>statistics.back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>statistics.range.today</source>
        <translation>Aujourd’hui</translation>
    </message>
    <message>
        <source>statistics.range.week</source>
        <translation>Semaine</translation>
    </message>
    <message>
        <source>statistics.range.month</source>
        <translation>Mois</translation>
    </message>
    <message>
        <source>statistics.range.year</source>
        <translation>Année</translation>
    </message>
    <message>
        <source>statistics.day.add_entry</source>
        <translation>Ajouter une entrée</translation>
    </message>
    <message>
        <source>statistics.day.back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>statistics.day.empty</source>
        <translation>Aucune entrée ce jour-là</translation>
    </message>
    <message>
        <source>statistics.day.goal_hit</source>
        <translation>Objectif atteint</translation>
    </message>
    <message>
        <source>statistics.metric.best_day</source>
        <translation>Meilleur jour</translation>
    </message>
    <message>
        <source>statistics.metric.daily_average</source>
        <translation>Moyenne quotidienne</translation>
    </message>
    <message>
        <source>statistics.metric.goal_hit_rate</source>
        <translation>Taux de réussite</translation>
    </message>
    <message>
        <source>statistics.metric.streak</source>
        <translation>Série</translation>
    </message>
    <message>
        <source>statistics.metric.total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>statistics.metric.worst_day</source>
        <translation>Jour le plus faible</translation>
    </message>
    <message>
        <source>statistics.month.heatmap_accessibility</source>
        <translation>Carte de chaleur de la consommation quotidienne</translation>
    </message>
    <message numerus="yes">
        <source>statistics.month.heatmap_goal_days %lld %lld</source>
        <translation>
            <numerusform>Objectif atteint %lld fois sur %lld jour</numerusform>
            <numerusform>Objectif atteint %lld fois sur %lld jours</numerusform>
        </translation>
    </message>
    <message>
        <source>statistics.month.rolling_average_caption</source>
        <translation>Moyenne des jours enregistrés</translation>
    </message>
    <message>
        <source>statistics.period.next</source>
        <translation>Période suivante</translation>
    </message>
    <message>
        <source>statistics.period.previous</source>
        <translation>Période précédente</translation>
    </message>
    <message numerus="yes">
        <source>statistics.streak.days %lld</source>
        <translation>
            <numerusform>%lld jour</numerusform>
            <numerusform>%lld jours</numerusform>
        </translation>
    </message>
    <message>
        <source>statistics.week.chart_accessibility</source>
        <translation>Consommation quotidienne des sept derniers jours</translation>
    </message>
    <message>
        <source>statistics.week.chart_title</source>
        <translation>7 derniers jours</translation>
    </message>
    <message>
        <source>statistics.week.empty.title</source>
        <translation>Pas encore de semaine</translation>
    </message>
    <message>
        <source>empty.week.not_enough_data</source>
        <translation>Pas encore assez de données. Notez vos boissons quelques jours pour voir votre semaine.</translation>
    </message>
    <message>
        <source>statistics.week.goal_hit_caption</source>
        <translation>jours à l’objectif</translation>
    </message>
    <message>
        <source>statistics.year.best_month</source>
        <translation>Meilleur mois</translation>
    </message>
    <message>
        <source>statistics.year.chart_title</source>
        <translation>Moyenne quotidienne par mois</translation>
    </message>
    <message>
        <source>statistics.year.empty.subtitle</source>
        <translation>Les boissons notées cette année apparaîtront ici.</translation>
    </message>
    <message>
        <source>statistics.year.empty.title</source>
        <translation>Aucune donnée pour cette année</translation>
    </message>
    <message>
        <source>statistics.year.goal_days</source>
        <translation>Jours à l’objectif</translation>
    </message>
    <message numerus="yes">
        <source>statistics.year.goal_days_caption %lld</source>
        <translation>
            <numerusform>sur %lld jour enregistré</numerusform>
            <numerusform>sur %lld jours enregistrés</numerusform>
        </translation>
    </message>
    <message>
        <source>statistics.year.top_drink</source>
        <translation>Boisson préférée</translation>
    </message>
    <message numerus="yes">
        <source>statistics.year.top_drink_count %lld</source>
        <translation>
            <numerusform>notée %lld fois</numerusform>
            <numerusform>notée %lld fois</numerusform>
        </translation>
    </message>
</context>
</TS>
