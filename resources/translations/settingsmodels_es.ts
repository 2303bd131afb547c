<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Nerlo</name>
    <message>
        <source>settings.goal.manual_range_warning</source>
        <extracomment>Validation message shown when the user enters an out-of-range manual goal</extracomment>
        <translation>Introduce un objetivo entre 500 y 6000 ml.</translation>
    </message>
</context>
</TS>
