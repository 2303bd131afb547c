<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Nerlo</name>
    <message>
        <source>widget.display_name</source>
        <translation>Nerlo</translation>
    </message>
    <message>
        <source>widget.description</source>
        <translation>Today’s water against your goal, your week and one-click drinks.</translation>
    </message>
    <message>
        <source>widget.autostart_name</source>
        <translation>Nerlo Widget</translation>
    </message>
    <message>
        <source>widget.today.title</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>widget.today.remaining %@</source>
        <translation>%@ to go</translation>
    </message>
    <message>
        <source>widget.today.goal_hit</source>
        <translation>Goal reached</translation>
    </message>
    <message>
        <source>widget.week.title</source>
        <translation>This week</translation>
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
            <numerusform>%lld-day streak</numerusform>
            <numerusform>%lld-day streak</numerusform>
        </translation>
    </message>
    <message>
        <source>widget.empty.title</source>
        <translation>Open Nerlo once to show your progress here.</translation>
    </message>
    <message>
        <source>widget.day_ended.title</source>
        <translation>Your day has ended. Open Nerlo to start today.</translation>
    </message>
    <message numerus="yes">
        <source>widget.accessibility.summary</source>
        <translation>
            <numerusform>%1$@ of %2$@, %3$lld percent</numerusform>
            <numerusform>%1$@ of %2$@, %3$lld percent</numerusform>
        </translation>
    </message>
    <message>
        <source>widget.accessibility.pace.ahead %@</source>
        <translation>ahead of pace by %@</translation>
    </message>
    <message>
        <source>widget.accessibility.pace.behind %@</source>
        <translation>behind pace by %@</translation>
    </message>
    <message>
        <source>widget.quickadd.accessibility %@</source>
        <translation>Log %@</translation>
    </message>
    <message>
        <source>widget.menu.small</source>
        <translation>Small</translation>
    </message>
    <message>
        <source>widget.menu.medium</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>widget.menu.remove</source>
        <translation>Remove Widget</translation>
    </message>
</context>
</TS>
