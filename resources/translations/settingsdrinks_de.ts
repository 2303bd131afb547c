<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Nerlo</name>
    <message>
        <source>settings.drinks.editor_title_add</source>
        <translation>Getränk hinzufügen</translation>
    </message>
    <message>
        <source>settings.drinks.editor_title_edit</source>
        <translation>Getränk bearbeiten</translation>
    </message>
    <message>
        <source>settings.drinks.icon_label</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>settings.drinks.name_placeholder</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>settings.drinks.volume_label</source>
        <translation>Menge</translation>
    </message>
    <message>
        <source>settings.drinks.kind_label</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>settings.drinks.caffeine_label</source>
        <translation>Koffein</translation>
    </message>
    <message>
        <source>settings.drinks.hydration_factor_label</source>
        <translation>Hydrationsfaktor</translation>
    </message>
    <message>
        <source>settings.drinks.hydration_ratio_disclaimer</source>
        <translation>Der Hydrationsfaktor schätzt, wie viel eines Getränks zu deinem Ziel zählt. Er ist keine medizinische Beratung.</translation>
    </message>
    <message>
        <source>settings.drinks.error.empty_name</source>
        <translation>Gib einen Namen für das Getränk ein.</translation>
    </message>
    <message>
        <source>settings.drinks.error.invalid_volume</source>
        <translation>Gib eine Menge zwischen 50 und 2.000 ml ein.</translation>
    </message>
    <message>
        <source>settings.drinks.max_limit_error</source>
        <translation>Du kannst bis zu 8 Getränke anlegen. Lösche eines, um ein neues hinzuzufügen.</translation>
    </message>
    <message>
        <source>settings.drinks.error.unknown</source>
        <translation>Das Getränk konnte nicht gespeichert werden. Bitte versuche es erneut.</translation>
    </message>
    <message>
        <source>settings.drinks.delete_button</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>settings.drinks.editor_cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>settings.drinks.editor_save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>settings.drinks.delete_title</source>
        <translation>Getränk löschen?</translation>
    </message>
    <message>
        <source>settings.drinks.delete_message %@</source>
        <translation>„%@“ wird aus deinen Getränken entfernt. Bereits eingetragene Getränke bleiben im Verlauf.</translation>
    </message>
    <message>
        <source>settings.drinks.delete_confirm</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>emoji_picker.emoji_title</source>
        <translation>Emoji</translation>
    </message>
    <message>
        <source>settings.drinks.default_badge</source>
        <translation>Standard</translation>
    </message>
    <message numerus="yes">
        <source>settings.drinks.caffeine_badge %lld</source>
        <translation>
            <numerusform>%lld mg</numerusform>
            <numerusform>%lld mg</numerusform>
        </translation>
    </message>
    <message>
        <source>settings.drinks.edit_button</source>
        <translation>Bearbeiten</translation>
    </message>
    <message numerus="yes">
        <source>settings.drinks.header_caption %lld %lld</source>
        <translation>
            <numerusform>%lld von %lld Getränken</numerusform>
            <numerusform>%lld von %lld Getränken</numerusform>
        </translation>
    </message>
    <message>
        <source>settings.drinks.add_button</source>
        <translation>Getränk hinzufügen</translation>
    </message>
    <message>
        <source>settings.drinks.quick_add_heading</source>
        <translation>Schnell hinzufügen</translation>
    </message>
    <message>
        <source>settings.drinks.quick_add_caption</source>
        <translation>Angeheftete Getränke erscheinen als Knöpfe zum Schnellhinzufügen in Nerlos Fenster im Infobereich.</translation>
    </message>
    <message>
        <source>settings.drinks.quick_add_empty</source>
        <translation>Noch keine Getränke angeheftet. Nutze die Nadel in der Liste unten.</translation>
    </message>
    <message>
        <source>settings.drinks.list_heading</source>
        <translation>Deine Getränke</translation>
    </message>
    <message>
        <source>settings.drinks.empty_title</source>
        <translation>Noch keine Getränke</translation>
    </message>
    <message>
        <source>settings.drinks.empty_message</source>
        <translation>Lege die Getränke an, die du am häufigsten trinkst, und trag sie mit einem Klick ein.</translation>
    </message>
    <message>
        <source>settings.drinks.caffeine_heading</source>
        <translation>Koffein</translation>
    </message>
    <message>
        <source>settings.drinks.caffeine_toggle</source>
        <translation>Koffein erfassen</translation>
    </message>
    <message>
        <source>settings.drinks.caffeine_toggle_caption</source>
        <translation>Zeigt das Koffein deiner Getränke und zählt es jeden Tag.</translation>
    </message>
    <message>
        <source>settings.drinks.caffeine_limit_label</source>
        <translation>Tageslimit</translation>
    </message>
    <message>
        <source>settings.drinks.caffeine_limit_caption</source>
        <translation>Die meisten Erwachsenen vertragen bis zu 400 mg am Tag.</translation>
    </message>
    <message>
        <source>unit.suffix.oz</source>
        <translation>oz</translation>
    </message>
    <message>
        <source>unit.suffix.mg</source>
        <translation>mg</translation>
    </message>
    <message>
        <source>unit.suffix.percent</source>
        <translation>%</translation>
    </message>
    <message>
        <source>settings.profile.title</source>
        <translation>Profil &amp; Ziel</translation>
    </message>
    <message>
        <source>settings.profile.caption</source>
        <translation>Dein Tagesziel und die Körperdaten, aus denen es berechnet wird.</translation>
    </message>
    <message>
        <source>settings.profile.loading</source>
        <translation>Profil wird geladen …</translation>
    </message>
    <message>
        <source>settings.goal.card.manual_caption</source>
        <translation>Dieses Ziel hast du selbst festgelegt.</translation>
    </message>
    <message>
        <source>settings.goal.card.auto_caption</source>
        <translation>Berechnet aus Gewicht, Alter, Geschlecht und Aktivität.</translation>
    </message>
    <message>
        <source>settings.goal.manual_label</source>
        <translation>Tagesziel</translation>
    </message>
    <message>
        <source>settings.goal.mode.auto</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>settings.goal.mode.manual</source>
        <translation>Manuell</translation>
    </message>
    <message>
        <source>settings.units.metric</source>
        <translation>Metrisch</translation>
    </message>
    <message>
        <source>settings.units.metric_caption</source>
        <translation>Milliliter und Kilogramm</translation>
    </message>
    <message>
        <source>settings.units.imperial</source>
        <translation>Imperial</translation>
    </message>
    <message>
        <source>settings.units.imperial_caption</source>
        <translation>Flüssigunzen und Pfund</translation>
    </message>
    <message>
        <source>settings.profile.toast_saved %@</source>
        <translation>Gespeichert. Dein Tagesziel ist %@.</translation>
    </message>
    <message>
        <source>settings.profile.weight_label</source>
        <translation>Gewicht</translation>
    </message>
    <message>
        <source>settings.profile.age_label</source>
        <translation>Alter</translation>
    </message>
    <message>
        <source>settings.profile.sex_label</source>
        <translation>Geschlecht</translation>
    </message>
    <message>
        <source>settings.profile.activity_label</source>
        <translation>Aktivität</translation>
    </message>
    <message>
        <source>settings.profile.activity_level.low</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>settings.profile.activity_level.moderate</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>settings.profile.activity_level.high</source>
        <translation>Hoch</translation>
    </message>
</context>
</TS>
