<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Nerlo</name>
    <message>
        <source>widget.display_name</source>
        <translation>Nerlo</translation>
    </message>
    <message>
        <source>widget.description</source>
        <translation>El agua de hoy frente a tu objetivo, tu semana y bebidas con un clic.</translation>
    </message>
    <message>
        <source>widget.autostart_name</source>
        <translation>Widget de Nerlo</translation>
    </message>
    <message>
        <source>widget.today.title</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>widget.today.remaining %@</source>
        <translation>Faltan %@</translation>
    </message>
    <message>
        <source>widget.today.goal_hit</source>
        <translation>Objetivo alcanzado</translation>
    </message>
    <message>
        <source>widget.week.title</source>
        <translation>Esta semana</translation>
    </message>
    <message numerus="yes">
        <source>widget.week.goal_hits %lld %lld</source>
        <translation>
            <numerusform>%lld/%lld</numerusform>
            <numerusform>%lld/%lld</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>widget.week.streak %lld</source>
        <translation>
            <numerusform>Racha de %lld día</numerusform>
            <numerusform>Racha de %lld días</numerusform>
        </translation>
    </message>
    <message>
        <source>widget.empty.title</source>
        <translation>Abre Nerlo una vez para ver tu progreso aquí.</translation>
    </message>
    <message>
        <source>widget.day_ended.title</source>
        <translation>Tu día ha terminado. Abre Nerlo para empezar hoy.</translation>
    </message>
    <message numerus="yes">
        <source>widget.accessibility.summary</source>
        <translation>
            <numerusform>%1$@ de %2$@, %3$lld por ciento</numerusform>
            <numerusform>%1$@ de %2$@, %3$lld por ciento</numerusform>
        </translation>
    </message>
    <message>
        <source>widget.accessibility.pace.ahead %@</source>
        <translation>por delante del ritmo en %@</translation>
    </message>
    <message>
        <source>widget.accessibility.pace.behind %@</source>
        <translation>por detrás del ritmo en %@</translation>
    </message>
    <message>
        <source>widget.quickadd.accessibility %@</source>
        <translation>Registrar %@</translation>
    </message>
    <message>
        <source>widget.menu.small</source>
        <translation>Pequeño</translation>
    </message>
    <message>
        <source>widget.menu.medium</source>
        <translation>Mediano</translation>
    </message>
    <message>
        <source>widget.menu.remove</source>
        <translation>Quitar widget</translation>
    </message>
</context>
</TS>
