<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Nerlo</name>
    <message>
        <source>settings.goal.manual_range_warning</source>
        <extracomment>Validation message shown when the user enters an out-of-range manual goal</extracomment>
        <translation>Gib ein Ziel zwischen 500 und 6.000 ml ein.</translation>
    </message>
    <message>
        <source>settings.profile.error.weight</source>
        <extracomment>Why a weight edit was not stored</extracomment>
        <translation>Gib ein Gewicht zwischen 30 und 250 kg ein.</translation>
    </message>
    <message>
        <source>settings.profile.error.age</source>
        <extracomment>Why an age edit was not stored</extracomment>
        <translation>Gib ein Alter zwischen 13 und 120 ein.</translation>
    </message>
    <message>
        <source>settings.profile.error.day_start</source>
        <extracomment>Why a day-start edit was not stored</extracomment>
        <translation>Wähle als Tagesbeginn eine volle Stunde von 3:00 bis 6:00.</translation>
    </message>
    <message>
        <source>settings.profile.error.not_saved</source>
        <extracomment>A profile edit the store could not take; the control shows the stored value again</extracomment>
        <translation>Die Änderung konnte nicht gespeichert werden. Der gespeicherte Wert wird wieder angezeigt.</translation>
    </message>
</context>
</TS>
