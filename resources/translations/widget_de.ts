<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Nerlo</name>
    <message>
        <source>widget.display_name</source>
        <translation>Nerlo</translation>
    </message>
    <message>
        <source>widget.description</source>
        <translation>Dein Wasser von heute gegen dein Ziel, deine Woche und Getränke mit einem Klick.</translation>
    </message>
    <message>
        <source>widget.autostart_name</source>
        <translation>Nerlo-Widget</translation>
    </message>
    <message>
        <source>widget.today.title</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>widget.today.remaining %@</source>
        <translation>Noch %@</translation>
    </message>
    <message>
        <source>widget.today.goal_hit</source>
        <translation>Ziel erreicht</translation>
    </message>
    <message>
        <source>widget.week.title</source>
        <translation>Diese Woche</translation>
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
            <numerusform>%lld Tag in Folge</numerusform>
            <numerusform>%lld Tage in Folge</numerusform>
        </translation>
    </message>
    <message>
        <source>widget.empty.title</source>
        <translation>Öffne Nerlo einmal, damit dein Fortschritt hier erscheint.</translation>
    </message>
    <message>
        <source>widget.day_ended.title</source>
        <translation>Dein Tag ist vorbei. Öffne Nerlo, um den heutigen Tag zu beginnen.</translation>
    </message>
    <message numerus="yes">
        <source>widget.accessibility.summary</source>
        <translation>
            <numerusform>%1$@ von %2$@, %3$lld Prozent</numerusform>
            <numerusform>%1$@ von %2$@, %3$lld Prozent</numerusform>
        </translation>
    </message>
    <message>
        <source>widget.accessibility.pace.ahead %@</source>
        <translation>dem Tempo um %@ voraus</translation>
    </message>
    <message>
        <source>widget.accessibility.pace.behind %@</source>
        <translation>hinter dem Tempo um %@</translation>
    </message>
    <message>
        <source>widget.quickadd.accessibility %@</source>
        <translation>%@ eintragen</translation>
    </message>
    <message>
        <source>widget.menu.small</source>
        <translation>Klein</translation>
    </message>
    <message>
        <source>widget.menu.medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>widget.menu.remove</source>
        <translation>Widget entfernen</translation>
    </message>
</context>
</TS>
