<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Nerlo</name>
    <message>
        <source>confirm.cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>confirm.typePhrasePrompt %@</source>
        <translation>Type “%@” to confirm</translation>
    </message>
    <message>
        <source>toast.dismiss</source>
        <translation>Dismiss</translation>
    </message>
    <message>
        <source>drag_handle.accessibility.label</source>
        <translation>Drag to reorder</translation>
    </message>
    <message>
        <source>settings.reminders.mode.hybrid_recommended</source>
        <translation>Recommended</translation>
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
        <translation>Amount in millilitres</translation>
    </message>
    <message>
        <source>popover.custom_amount.a11y_floz</source>
        <translation>Amount in fluid ounces</translation>
    </message>
    <message>
        <source>onboarding.units.metric</source>
        <translation>Metric (ml)</translation>
    </message>
    <message>
        <source>onboarding.units.imperial</source>
        <translation>Imperial (oz)</translation>
    </message>
    <message>
        <source>onboarding.profile.units_label</source>
        <translation>Units</translation>
    </message>
    <message>
        <source>time_picker.accessibility.label</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>stepper.decrease</source>
        <translation>Decrease</translation>
    </message>
    <message>
        <source>stepper.increase</source>
        <translation>Increase</translation>
    </message>
    <message>
        <source>stepper.note.raised %@</source>
        <translation>Below the lowest allowed, so changed to %@.</translation>
    </message>
    <message>
        <source>stepper.note.lowered %@</source>
        <translation>Above the highest allowed, so changed to %@.</translation>
    </message>
    <message>
        <source>stepper.note.unreadable %@</source>
        <translation>Not a number, so %@ stays.</translation>
    </message>
    <message>
        <source>drink_picker.presets_heading</source>
        <translation>Your drinks</translation>
    </message>
    <message>
        <source>drink_picker.kinds_heading</source>
        <translation>Kinds of drink</translation>
    </message>
</context>
</TS>
