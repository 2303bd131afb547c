<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Nerlo</name>
    <message>
        <source>confirm.cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>confirm.typePhrasePrompt %@</source>
        <translation>Escribe «%@» para confirmar</translation>
    </message>
    <message>
        <source>toast.dismiss</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>drag_handle.accessibility.label</source>
        <translation>Arrastra para reordenar</translation>
    </message>
    <message>
        <source>settings.reminders.mode.hybrid_recommended</source>
        <translation>Recomendado</translation>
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
        <translation>Cantidad en mililitros</translation>
    </message>
    <message>
        <source>popover.custom_amount.a11y_floz</source>
        <translation>Cantidad en onzas líquidas</translation>
    </message>
    <message>
        <source>onboarding.units.metric</source>
        <translation>Métrico (ml)</translation>
    </message>
    <message>
        <source>onboarding.units.imperial</source>
        <translation>Imperial (oz)</translation>
    </message>
    <message>
        <source>onboarding.profile.units_label</source>
        <translation>Unidades</translation>
    </message>
    <message>
        <source>time_picker.accessibility.label</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>stepper.decrease</source>
        <translation>Disminuir</translation>
    </message>
    <message>
        <source>stepper.increase</source>
        <translation>Aumentar</translation>
    </message>
    <message>
        <source>stepper.note.raised %@</source>
        <translation>Por debajo del mínimo, se cambió a %@.</translation>
    </message>
    <message>
        <source>stepper.note.lowered %@</source>
        <translation>Por encima del máximo, se cambió a %@.</translation>
    </message>
    <message>
        <source>stepper.note.unreadable %@</source>
        <translation>No es un número, se mantiene %@.</translation>
    </message>
    <message>
        <source>drink_picker.presets_heading</source>
        <translation>Tus bebidas</translation>
    </message>
    <message>
        <source>drink_picker.kinds_heading</source>
        <translation>Tipos de bebida</translation>
    </message>
</context>
</TS>
