<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Nerlo</name>
    <message>
        <source>widget.display_name</source>
        <translation>Nerlo</translation>
    </message>
    <message>
        <source>widget.description</source>
        <translation>L’eau du jour face à votre objectif, votre semaine et des boissons en un clic.</translation>
    </message>
    <message>
        <source>widget.autostart_name</source>
        <translation>Widget Nerlo</translation>
    </message>
    <message>
        <source>widget.today.title</source>
        <translation>Aujourd’hui</translation>
    </message>
    <message>
        <source>widget.today.remaining %@</source>
        <translation>Encore %@</translation>
    </message>
    <message>
        <source>widget.today.goal_hit</source>
        <translation>Objectif atteint</translation>
    </message>
    <message>
        <source>widget.week.title</source>
        <translation>Cette semaine</translation>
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
            <numerusform>Série de %lld jour</numerusform>
            <numerusform>Série de %lld jours</numerusform>
        </translation>
    </message>
    <message>
        <source>widget.empty.title</source>
        <translation>Ouvrez Nerlo une fois pour voir votre progression ici.</translation>
    </message>
    <message>
        <source>widget.day_ended.title</source>
        <translation>Votre journée est terminée. Ouvrez Nerlo pour commencer aujourd’hui.</translation>
    </message>
    <message numerus="yes">
        <source>widget.accessibility.summary</source>
        <translation>
            <numerusform>%1$@ sur %2$@, %3$lld pour cent</numerusform>
            <numerusform>%1$@ sur %2$@, %3$lld pour cent</numerusform>
        </translation>
    </message>
    <message>
        <source>widget.accessibility.pace.ahead %@</source>
        <translation>en avance sur le rythme de %@</translation>
    </message>
    <message>
        <source>widget.accessibility.pace.behind %@</source>
        <translation>en retard sur le rythme de %@</translation>
    </message>
    <message>
        <source>widget.quickadd.accessibility %@</source>
        <translation>Noter %@</translation>
    </message>
    <message>
        <source>widget.menu.small</source>
        <translation>Petit</translation>
    </message>
    <message>
        <source>widget.menu.medium</source>
        <translation>Moyen</translation>
    </message>
    <message>
        <source>widget.menu.remove</source>
        <translation>Supprimer le widget</translation>
    </message>
</context>
</TS>
