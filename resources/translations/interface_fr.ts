<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Nerlo</name>
    <message>
        <source>confirm.cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>confirm.typePhrasePrompt %@</source>
        <translation>Saisissez « %@ » pour confirmer</translation>
    </message>
    <message>
        <source>toast.dismiss</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>drag_handle.accessibility.label</source>
        <translation>Faire glisser pour réordonner</translation>
    </message>
    <message>
        <source>settings.reminders.mode.hybrid_recommended</source>
        <translation>Recommandée</translation>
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
        <translation>Quantité en millilitres</translation>
    </message>
    <message>
        <source>popover.custom_amount.a11y_floz</source>
        <translation>Quantité en onces liquides</translation>
    </message>
    <message>
        <source>onboarding.units.metric</source>
        <translation>Métrique (ml)</translation>
    </message>
    <message>
        <source>onboarding.units.imperial</source>
        <translation>Impérial (oz)</translation>
    </message>
    <message>
        <source>onboarding.profile.units_label</source>
        <translation>Unités</translation>
    </message>
    <message>
        <source>time_picker.accessibility.label</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>stepper.decrease</source>
        <translation>Diminuer</translation>
    </message>
    <message>
        <source>stepper.increase</source>
        <translation>Augmenter</translation>
    </message>
    <message>
        <source>stepper.note.raised %@</source>
        <translation>Inférieur au minimum, remplacé par %@.</translation>
    </message>
    <message>
        <source>stepper.note.lowered %@</source>
        <translation>Supérieur au maximum, remplacé par %@.</translation>
    </message>
    <message>
        <source>stepper.note.unreadable %@</source>
        <translation>Ce n’est pas un nombre : %@ est conservé.</translation>
    </message>
    <message>
        <source>drink_picker.presets_heading</source>
        <translation>Vos boissons</translation>
    </message>
    <message>
        <source>drink_picker.kinds_heading</source>
        <translation>Types de boisson</translation>
    </message>
</context>
</TS>
