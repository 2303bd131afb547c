<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>Nerlo</name>
    <message>
        <source>hotkey.togglePopover</source>
        <translation>トレイの Nerlo ウィンドウを表示・非表示</translation>
    </message>
    <message>
        <source>hotkey.logFirstPinned</source>
        <translation>ピン留めした最初の飲み物を Nerlo に記録</translation>
    </message>
</context>
</TS>
