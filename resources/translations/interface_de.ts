<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Nerlo</name>
    <message>
        <source>confirm.cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>confirm.typePhrasePrompt %@</source>
        <translation>Zum Bestätigen „%@“ eingeben</translation>
    </message>
    <message>
        <source>toast.dismiss</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>drag_handle.accessibility.label</source>
        <translation>Zum Umsortieren ziehen</translation>
    </message>
    <message>
        <source>settings.reminders.mode.hybrid_recommended</source>
        <translation>Empfohlen</translation>
    </message>
    <message>
        <source>unit.suffix.ml</source>
        <translation>ml</translation>
    </message>
    <message>
        <source>unit.suffix.floz</source>
        <translation>fl oz</translation>
    </message>
    <message>
        <source>popover.custom_amount.a11y_ml</source>
        <translation>Menge in Millilitern</translation>
    </message>
    <message>
        <source>popover.custom_amount.a11y_floz</source>
        <translation>Menge in Flüssigunzen</translation>
    </message>
    <message>
        <source>onboarding.units.metric</source>
        <translation>Metrisch (ml)</translation>
    </message>
    <message>
        <source>onboarding.units.imperial</source>
        <translation>Imperial (oz)</translation>
    </message>
    <message>
        <source>onboarding.profile.units_label</source>
        <translation>Einheiten</translation>
    </message>
    <message>
        <source>time_picker.accessibility.label</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>stepper.decrease</source>
        <translation>Verringern</translation>
    </message>
    <message>
        <source>stepper.increase</source>
        <translation>Erhöhen</translation>
    </message>
    <message>
        <source>stepper.note.raised %@</source>
        <translation>Kleiner als erlaubt, daher auf %@ geändert.</translation>
    </message>
    <message>
        <source>stepper.note.lowered %@</source>
        <translation>Größer als erlaubt, daher auf %@ geändert.</translation>
    </message>
    <message>
        <source>stepper.note.unreadable %@</source>
        <translation>Keine Zahl, daher bleibt es bei %@.</translation>
    </message>
    <message>
        <source>drink_picker.presets_heading</source>
        <translation>Deine Getränke</translation>
    </message>
    <message>
        <source>drink_picker.kinds_heading</source>
        <translation>Getränkearten</translation>
    </message>
</context>
</TS>
