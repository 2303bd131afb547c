<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr">
<context>
    <name>Nerlo</name>
    <message>
        <source>confirm.cancel</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>confirm.typePhrasePrompt %@</source>
        <translation>Onaylamak için “%@” yazın</translation>
    </message>
    <message>
        <source>toast.dismiss</source>
        <translation>Kapat</translation>
    </message>
    <message>
        <source>drag_handle.accessibility.label</source>
        <translation>Sıralamak için sürükleyin</translation>
    </message>
    <message>
        <source>settings.reminders.mode.hybrid_recommended</source>
        <translation>Önerilen</translation>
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
        <translation>Mililitre cinsinden miktar</translation>
    </message>
    <message>
        <source>popover.custom_amount.a11y_floz</source>
        <translation>Sıvı ons cinsinden miktar</translation>
    </message>
    <message>
        <source>onboarding.units.metric</source>
        <translation>Metrik (ml)</translation>
    </message>
    <message>
        <source>onboarding.units.imperial</source>
        <translation>Emperyal (oz)</translation>
    </message>
    <message>
        <source>onboarding.profile.units_label</source>
        <translation>Birimler</translation>
    </message>
    <message>
        <source>time_picker.accessibility.label</source>
        <translation>Saat</translation>
    </message>
    <message>
        <source>stepper.decrease</source>
        <translation>Azalt</translation>
    </message>
    <message>
        <source>stepper.increase</source>
        <translation>Artır</translation>
    </message>
    <message>
        <source>stepper.note.raised %@</source>
        <translation>İzin verilenden küçük, %@ yapıldı.</translation>
    </message>
    <message>
        <source>stepper.note.lowered %@</source>
        <translation>İzin verilenden büyük, %@ yapıldı.</translation>
    </message>
    <message>
        <source>stepper.note.unreadable %@</source>
        <translation>Sayı değil, %@ olarak kaldı.</translation>
    </message>
    <message>
        <source>drink_picker.presets_heading</source>
        <translation>İçecekleriniz</translation>
    </message>
    <message>
        <source>drink_picker.kinds_heading</source>
        <translation>İçecek türleri</translation>
    </message>
</context>
</TS>
