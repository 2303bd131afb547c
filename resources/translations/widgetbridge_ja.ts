<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>Nerlo</name>
    <message>
        <source>widget.intent.log_drink</source>
        <translation>飲み物を記録</translation>
    </message>
    <message>
        <source>widget.intent.parameter.preset</source>
        <translation>飲み物</translation>
    </message>
</context>
</TS>
