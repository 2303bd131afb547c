<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr">
<context>
    <name>Nerlo</name>
    <message>
        <source>widget.display_name</source>
        <translation>Nerlo</translation>
    </message>
    <message>
        <source>widget.description</source>
        <translation>Bugünkü suyunuz hedefinize karşı, haftanız ve tek tıkla içecekler.</translation>
    </message>
    <message>
        <source>widget.autostart_name</source>
        <translation>Nerlo Widget’ı</translation>
    </message>
    <message>
        <source>widget.today.title</source>
        <translation>Bugün</translation>
    </message>
    <message>
        <source>widget.today.remaining %@</source>
        <translation>%@ kaldı</translation>
    </message>
    <message>
        <source>widget.today.goal_hit</source>
        <translation>Hedefe ulaşıldı</translation>
    </message>
    <message>
        <source>widget.week.title</source>
        <translation>Bu hafta</translation>
    </message>
    <message numerus="yes">
        <source>widget.week.goal_hits %lld %lld</source>
        <translation>
            <numerusform>%lld/%lld</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>widget.week.streak %lld</source>
        <translation>
            <numerusform>%lld günlük seri</numerusform>
        </translation>
    </message>
    <message>
        <source>widget.empty.title</source>
        <translation>İlerlemenizi burada görmek için Nerlo’yu bir kez açın.</translation>
    </message>
    <message>
        <source>widget.day_ended.title</source>
        <translation>Gününüz bitti. Bugüne başlamak için Nerlo’yu açın.</translation>
    </message>
    <message numerus="yes">
        <source>widget.accessibility.summary</source>
        <translation>
            <numerusform>%2$@ hedefinizin %1$@ kadarı, yüzde %3$lld</numerusform>
        </translation>
    </message>
    <message>
        <source>widget.accessibility.pace.ahead %@</source>
        <translation>tempodan %@ öndesiniz</translation>
    </message>
    <message>
        <source>widget.accessibility.pace.behind %@</source>
        <translation>tempodan %@ geridesiniz</translation>
    </message>
    <message>
        <source>widget.quickadd.accessibility %@</source>
        <translation>%@ kaydet</translation>
    </message>
    <message>
        <source>widget.menu.small</source>
        <translation>Küçük</translation>
    </message>
    <message>
        <source>widget.menu.medium</source>
        <translation>Orta</translation>
    </message>
    <message>
        <source>widget.menu.remove</source>
        <translation>Widget’ı kaldır</translation>
    </message>
</context>
</TS>
