<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Nerlo</name>
    <message>
        <source>settings.goal.manual_range_warning</source>
        <extracomment>Validation message shown when the user enters an out-of-range manual goal</extracomment>
        <translation>Introduce un objetivo entre 500 y 6.000 ml.</translation>
    </message>
    <message>
        <source>settings.profile.error.weight</source>
        <extracomment>Why a weight edit was not stored</extracomment>
        <translation>Introduce un peso entre 30 y 250 kg.</translation>
    </message>
    <message>
        <source>settings.profile.error.age</source>
        <extracomment>Why an age edit was not stored</extracomment>
        <translation>Introduce una edad entre 13 y 120.</translation>
    </message>
    <message>
        <source>settings.profile.error.day_start</source>
        <extracomment>Why a day-start edit was not stored</extracomment>
        <translation>Elige como inicio del día una hora en punto, de las 3:00 a las 6:00.</translation>
    </message>
    <message>
        <source>settings.profile.error.not_saved</source>
        <extracomment>A profile edit the store could not take; the control shows the stored value again</extracomment>
        <translation>No se pudo guardar el cambio. Se vuelve a mostrar el valor guardado.</translation>
    </message>
</context>
</TS>
