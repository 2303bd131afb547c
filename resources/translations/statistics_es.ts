<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Nerlo</name>
    <message>
        <source>statistics.title</source>
        <translation>Estadísticas</translation>
    </message>
    <message>
        <source>statistics.back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>statistics.range.today</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>statistics.range.week</source>
        <translation>Semana</translation>
    </message>
    <message>
        <source>statistics.range.month</source>
        <translation>Mes</translation>
    </message>
    <message>
        <source>statistics.range.year</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>statistics.day.add_entry</source>
        <translation>Añadir entrada</translation>
    </message>
    <message>
        <source>statistics.day.back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>statistics.day.empty</source>
        <translation>No hay entradas este día</translation>
    </message>
    <message>
        <source>statistics.day.goal_hit</source>
        <translation>Objetivo alcanzado</translation>
    </message>
    <message>
        <source>statistics.metric.best_day</source>
        <translation>Mejor día</translation>
    </message>
    <message>
        <source>statistics.metric.daily_average</source>
        <translation>Media diaria</translation>
    </message>
    <message>
        <source>statistics.metric.goal_hit_rate</source>
        <translation>Tasa de objetivo</translation>
    </message>
    <message>
        <source>statistics.metric.streak</source>
        <translation>Racha</translation>
    </message>
    <message>
        <source>statistics.metric.total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>statistics.metric.worst_day</source>
        <translation>Peor día</translation>
    </message>
    <message>
        <source>statistics.month.heatmap_accessibility</source>
        <translation>Mapa de calor del consumo diario</translation>
    </message>
    <message numerus="yes">
        <source>statistics.month.heatmap_goal_days %lld %lld</source>
        <translation>
            <numerusform>%lld de %lld día con el objetivo</numerusform>
            <numerusform>%lld de %lld días con el objetivo</numerusform>
        </translation>
    </message>
    <message>
        <source>statistics.month.rolling_average_caption</source>
        <translation>Media de los días registrados</translation>
    </message>
    <message>
        <source>statistics.period.next</source>
        <translation>Periodo siguiente</translation>
    </message>
    <message>
        <source>statistics.period.previous</source>
        <translation>Periodo anterior</translation>
    </message>
    <message numerus="yes">
        <source>statistics.streak.days %lld</source>
        <translation>
            <numerusform>%lld día</numerusform>
            <numerusform>%lld días</numerusform>
        </translation>
    </message>
    <message>
        <source>statistics.week.chart_accessibility</source>
        <translation>Consumo diario de los últimos siete días</translation>
    </message>
    <message>
        <source>statistics.week.chart_title</source>
        <translation>Últimos 7 días</translation>
    </message>
    <message>
        <source>statistics.week.empty.title</source>
        <translation>Aún no hay semana</translation>
    </message>
    <message>
        <source>empty.week.not_enough_data</source>
        <translation>Aún no hay datos suficientes. Registra bebidas unos días para ver tu semana.</translation>
    </message>
    <message>
        <source>statistics.week.goal_hit_caption</source>
        <translation>días con el objetivo</translation>
    </message>
    <message>
        <source>statistics.year.best_month</source>
        <translation>Mejor mes</translation>
    </message>
    <message>
        <source>statistics.year.chart_title</source>
        <translation>Media diaria por mes</translation>
    </message>
    <message>
        <source>statistics.year.empty.subtitle</source>
        <translation>Las bebidas que registres este año aparecerán aquí.</translation>
    </message>
    <message>
        <source>statistics.year.empty.title</source>
        <translation>No hay datos de este año</translation>
    </message>
    <message>
        <source>statistics.year.goal_days</source>
        <translation>Días con objetivo</translation>
    </message>
    <message numerus="yes">
        <source>statistics.year.goal_days_caption %lld</source>
        <translation>
            <numerusform>de %lld día registrado</numerusform>
            <numerusform>de %lld días registrados</numerusform>
        </translation>
    </message>
    <message>
        <source>statistics.year.top_drink</source>
        <translation>Bebida favorita</translation>
    </message>
    <message numerus="yes">
        <source>statistics.year.top_drink_count %lld</source>
        <translation>
            <numerusform>registrada una vez</numerusform>
            <numerusform>registrada %lld veces</numerusform>
        </translation>
    </message>
</context>
</TS>
