<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Nerlo</name>
    <message>
        <source>stats.streak.day_one_hint</source>
        <translation>Ein neuer Tag – trag dein erstes Getränk ein</translation>
    </message>
    <message>
        <source>stats.label.behind_target</source>
        <translation>Hinter dem Ziel</translation>
    </message>
    <message>
        <source>stats.label.on_track</source>
        <translation>Auf Kurs</translation>
    </message>
    <message>
        <source>stats.label.goal_hit</source>
        <translation>Ziel erreicht</translation>
    </message>
    <message>
        <source>stats.label.goal_hit_bonus</source>
        <translation>Ziel übertroffen – Bonus!</translation>
    </message>
    <message>
        <source>stats.label.hydration_progress</source>
        <translation>Trinkfortschritt</translation>
    </message>
    <message>
        <source>progress.accessibility.label</source>
        <translation>Tagesfortschritt</translation>
    </message>
    <message>
        <source>permission.notification.title</source>
        <translation>Benachrichtigungen sind aus – keine Erinnerungen</translation>
    </message>
    <message>
        <source>permission.open_settings</source>
        <translation>Öffnet die Benachrichtigungseinstellungen</translation>
    </message>
    <message>
        <source>permission.banner.dismiss</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>menu.statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>menu.settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>menubar.menu.quit</source>
        <translation>Nerlo beenden</translation>
    </message>
    <message>
        <source>popover.quickadd.label</source>
        <translation>Schnell hinzufügen</translation>
    </message>
    <message>
        <source>popover.quickadd.pin_a_drink</source>
        <translation>Getränk anheften</translation>
    </message>
    <message>
        <source>popover.quickadd.pin_a_drink_in_settings_a11y</source>
        <translation>In den Einstellungen ein Getränk zum Schnellhinzufügen anheften</translation>
    </message>
    <message>
        <source>popover.quickadd.custom</source>
        <translation>Eigene Menge</translation>
    </message>
    <message>
        <source>popover.quickadd.added_format</source>
        <translation>%@ hinzugefügt</translation>
    </message>
    <message>
        <source>popover.quickadd.recents_heading</source>
        <translation>Heute zuletzt</translation>
    </message>
    <message>
        <source>quickadd.custom.empty</source>
        <translation>Heute noch keine eigenen Mengen</translation>
    </message>
    <message>
        <source>popover.customamount.caption</source>
        <translation>Beliebige Menge eines Getränks eintragen</translation>
    </message>
    <message>
        <source>popover.customamount.range %@ %@ %@</source>
        <translation>%1$@–%2$@ %3$@</translation>
    </message>
    <message>
        <source>popover.customamount.drink_label</source>
        <translation>Getränk</translation>
    </message>
    <message>
        <source>popover.timeline.title</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>popover.timeline.empty</source>
        <translation>Noch nichts eingetragen</translation>
    </message>
    <message>
        <source>empty.today.no_logs</source>
        <translation>Deine Getränke von heute erscheinen hier.</translation>
    </message>
    <message>
        <source>timeline.entry.custom_name</source>
        <translation>Eigene Menge</translation>
    </message>
    <message>
        <source>timeline.entry.counted_hint</source>
        <translation>zählt als %@</translation>
    </message>
    <message>
        <source>timeline.entry.edit_hint</source>
        <translation>Öffnet den Eintrag zum Bearbeiten oder Löschen</translation>
    </message>
    <message numerus="yes">
        <source>timeline.list.a11y %lld %lld %lld</source>
        <translation>
            <numerusform>Eintrag %1$lld von %3$lld</numerusform>
            <numerusform>Einträge %lld bis %lld von %lld</numerusform>
        </translation>
    </message>
    <message>
        <source>timeline.entry.position %lld %lld</source>
        <translation>Eintrag %lld von %lld</translation>
    </message>
    <message numerus="yes">
        <source>popover.caffeine.a11y %lld %lld</source>
        <translation>
            <numerusform>Koffein heute: %lld von %lld mg</numerusform>
            <numerusform>Koffein heute: %lld von %lld mg</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>popover.caffeine.help %lld</source>
        <translation>
            <numerusform>Heute eingetragenes Koffein; dein Tageslimit ist %lld mg</numerusform>
            <numerusform>Heute eingetragenes Koffein; dein Tageslimit ist %lld mg</numerusform>
        </translation>
    </message>
    <message>
        <source>popover.undo.button</source>
        <translation>Widerrufen</translation>
    </message>
    <message>
        <source>common.add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>common.delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>timeline.entry.delete_title</source>
        <translation>Diesen Eintrag löschen?</translation>
    </message>
    <message>
        <source>log_editor.delete_confirm</source>
        <translation>Das Getränk zählt dann nicht mehr für deinen Tag.</translation>
    </message>
    <message>
        <source>log_editor.title_add</source>
        <translation>Eintrag hinzufügen</translation>
    </message>
    <message>
        <source>log_editor.title_edit</source>
        <translation>Eintrag bearbeiten</translation>
    </message>
    <message>
        <source>log_editor.drink_label</source>
        <translation>Getränk</translation>
    </message>
    <message>
        <source>log_editor.amount_label</source>
        <translation>Menge</translation>
    </message>
    <message>
        <source>log_editor.time_label</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>log_editor.time_future_error</source>
        <translation>Diese Uhrzeit liegt in der Zukunft.</translation>
    </message>
    <message>
        <source>log_editor.save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>preset.pin.accessibility.label</source>
        <translation>Zum Schnellhinzufügen anheften</translation>
    </message>
    <message>
        <source>preset.pin.state.pinned</source>
        <translation>Angeheftet</translation>
    </message>
    <message>
        <source>preset.pin.state.unpinned</source>
        <translation>Nicht angeheftet</translation>
    </message>
</context>
</TS>
