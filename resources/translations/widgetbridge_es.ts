<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Nerlo</name>
    <message>
        <source>widget.intent.log_drink</source>
        <translation>Registrar bebida</translation>
    </message>
    <message>
        <source>widget.intent.parameter.preset</source>
        <translation>Bebida</translation>
    </message>
</context>
</TS>
