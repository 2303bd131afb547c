<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr">
<context>
    <name>Nerlo</name>
    <message>
        <source>widget.intent.log_drink</source>
        <translation>İçecek Kaydet</translation>
    </message>
    <message>
        <source>widget.intent.parameter.preset</source>
        <translation>İçecek</translation>
    </message>
</context>
</TS>
