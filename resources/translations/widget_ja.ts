<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>Nerlo</name>
    <message>
        <source>widget.display_name</source>
        <translation>Nerlo</translation>
    </message>
    <message>
        <source>widget.description</source>
        <translation>今日の水分と目標、1⁠週⁠間の記録、ワンクリックで記録できる飲み物。</translation>
    </message>
    <message>
        <source>widget.autostart_name</source>
        <translation>Nerlo ウィジェット</translation>
    </message>
    <message>
        <source>widget.today.title</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>widget.today.remaining %@</source>
        <translation>残り %@</translation>
    </message>
    <message>
        <source>widget.today.goal_hit</source>
        <translation>目標達成</translation>
    </message>
    <message>
        <source>widget.week.title</source>
        <translation>今週</translation>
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
            <numerusform>%lld⁠日連続</numerusform>
        </translation>
    </message>
    <message>
        <source>widget.empty.title</source>
        <translation>進捗を​ここに​表示するには、​Nerloを​一度​開いてください。</translation>
    </message>
    <message>
        <source>widget.day_ended.title</source>
        <translation>1日が​終わりました。​Nerloを​開いて​今日を​始めましょう。</translation>
    </message>
    <message numerus="yes">
        <source>widget.accessibility.summary</source>
        <translation>
            <numerusform>%2$@ 中 %1$@、%3$lld パーセント</numerusform>
        </translation>
    </message>
    <message>
        <source>widget.accessibility.pace.ahead %@</source>
        <translation>ペースより %@ 先行</translation>
    </message>
    <message>
        <source>widget.accessibility.pace.behind %@</source>
        <translation>ペースより %@ 遅れ</translation>
    </message>
    <message>
        <source>widget.quickadd.accessibility %@</source>
        <translation>%@ を記録</translation>
    </message>
    <message>
        <source>widget.menu.small</source>
        <translation>小</translation>
    </message>
    <message>
        <source>widget.menu.medium</source>
        <translation>中</translation>
    </message>
    <message>
        <source>widget.menu.remove</source>
        <translation>ウィジェットを削除</translation>
    </message>
</context>
</TS>
