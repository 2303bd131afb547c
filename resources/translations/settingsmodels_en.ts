<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Nerlo</name>
    <message>
        <source>settings.goal.manual_range_warning</source>
        <extracomment>Validation message shown when the user enters an out-of-range manual goal</extracomment>
        <translation>Enter a goal between 500 and 6,000 ml.</translation>
    </message>
    <message>
        <source>settings.profile.error.weight</source>
        <extracomment>Why a weight edit was not stored</extracomment>
        <translation>Enter a weight between 30 and 250 kg.</translation>
    </message>
    <message>
        <source>settings.profile.error.age</source>
        <extracomment>Why an age edit was not stored</extracomment>
        <translation>Enter an age between 13 and 120.</translation>
    </message>
    <message>
        <source>settings.profile.error.day_start</source>
        <extracomment>Why a day-start edit was not stored</extracomment>
        <translation>Pick a whole hour from 3:00 to 6:00 for the day start.</translation>
    </message>
    <message>
        <source>settings.profile.error.not_saved</source>
        <extracomment>A profile edit the store could not take; the control shows the stored value again</extracomment>
        <translation>This change could not be saved. The saved value is shown again.</translation>
    </message>
</context>
</TS>
