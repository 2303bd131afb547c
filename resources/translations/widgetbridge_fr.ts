<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Nerlo</name>
    <message>
        <source>widget.intent.log_drink</source>
        <translation>Noter une boisson</translation>
    </message>
    <message>
        <source>widget.intent.parameter.preset</source>
        <translation>Boisson</translation>
    </message>
</context>
</TS>
