<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Nerlo</name>
    <message>
        <source>settings.goal.manual_range_warning</source>
        <extracomment>Validation message shown when the user enters an out-of-range manual goal</extracomment>
        <translation>Saisissez un objectif entre 500 et 6 000 ml.</translation>
    </message>
    <message>
        <source>settings.profile.error.weight</source>
        <extracomment>Why a weight edit was not stored</extracomment>
        <translation>Saisissez un poids entre 30 et 250 kg.</translation>
    </message>
    <message>
        <source>settings.profile.error.age</source>
        <extracomment>Why an age edit was not stored</extracomment>
        <translation>Saisissez un âge entre 13 et 120 ans.</translation>
    </message>
    <message>
        <source>settings.profile.error.day_start</source>
        <extracomment>Why a day-start edit was not stored</extracomment>
        <translation>Choisissez comme début de journée une heure pile, de 3:00 à 6:00.</translation>
    </message>
    <message>
        <source>settings.profile.error.not_saved</source>
        <extracomment>A profile edit the store could not take; the control shows the stored value again</extracomment>
        <translation>Cette modification n’a pas pu être enregistrée. La valeur enregistrée est de nouveau affichée.</translation>
    </message>
</context>
</TS>
