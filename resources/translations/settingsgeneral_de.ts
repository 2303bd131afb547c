<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Nerlo</name>
    <message>
        <source>settings.general.day_start_caption</source>
        <translation>Getränke vor dieser Uhrzeit zählen noch zum Vortag. Eine volle Stunde von 3:00 bis 6:00.</translation>
    </message>
    <message>
        <source>settings.general.day_start_label</source>
        <translation>Tag beginnt um</translation>
    </message>
    <message>
        <source>settings.general.group.basics</source>
        <translation>Aussehen und Verhalten</translation>
    </message>
    <message>
        <source>settings.general.group.day</source>
        <translation>Dein Tag</translation>
    </message>
    <message>
        <source>settings.general.language.english</source>
        <translation>English</translation>
    </message>
    <message>
        <source>settings.general.language.french</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>settings.general.language.german</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>settings.general.language.japanese</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>settings.general.language.spanish</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>settings.general.language.system</source>
        <translation>System</translation>
    </message>
    <message>
        <source>settings.general.language.turkish</source>
        <translation>Türkçe</translation>
    </message>
    <message>
        <source>settings.general.language_label</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>settings.general.launch_at_login_label</source>
        <translation>Beim Anmelden öffnen</translation>
    </message>
    <message>
        <source>settings.general.login_item_error_approval</source>
        <translation>Nerlo braucht deine Zustimmung, um beim Anmelden zu starten. Erlaube es in den Autostart-Einstellungen deines Desktops.</translation>
    </message>
    <message>
        <source>settings.general.login_item_error_not_found</source>
        <translation>Nerlo konnte sein eigenes Programm für den Start beim Anmelden nicht finden.</translation>
    </message>
    <message>
        <source>settings.general.menubar_text.off</source>
        <translation>Nur Symbol</translation>
    </message>
    <message>
        <source>settings.general.menubar_text_caption</source>
        <translation>Was Nerlo in der Leiste neben seinem Symbol zeigt.</translation>
    </message>
    <message>
        <source>settings.general.menubar_text_caption_tooltip</source>
        <translation>Was Nerlo in der Leiste neben seinem Symbol zeigt. Diese Leiste hat keinen Platz für Text neben Symbolen: Nerlo zeigt ihn im Tooltip seines Symbols.</translation>
    </message>
    <message>
        <source>settings.general.menubar_text_label</source>
        <translation>Text in der Leiste</translation>
    </message>
    <message>
        <source>settings.general.menubar_tile.amount</source>
        <translation>Menge heute</translation>
    </message>
    <message>
        <source>settings.general.menubar_tile.percent</source>
        <translation>Anteil am Ziel</translation>
    </message>
    <message>
        <source>settings.general.theme.dark</source>
        <translation>Dunkel</translation>
    </message>
    <message>
        <source>settings.general.theme.light</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>settings.general.theme.system</source>
        <translation>System</translation>
    </message>
    <message>
        <source>settings.general.theme_label</source>
        <translation>Design</translation>
    </message>
    <message>
        <source>settings.reminders.caption</source>
        <translation>Wie und wann Nerlo dich ans Trinken erinnert.</translation>
    </message>
    <message>
        <source>settings.reminders.end_time_label</source>
        <translation>Ende der Ruhezeit</translation>
    </message>
    <message>
        <source>settings.reminders.every_label</source>
        <translation>Höchstens erinnern alle</translation>
    </message>
    <message>
        <source>settings.reminders.interruptions_label</source>
        <translation>Unterbrechungen</translation>
    </message>
    <message>
        <source>settings.reminders.interval_label</source>
        <translation>Erinnerungsabstand</translation>
    </message>
    <message numerus="yes">
        <source>settings.reminders.minutes_format %lld</source>
        <translation>
            <numerusform>%1 Min.</numerusform>
            <numerusform>%1 Min.</numerusform>
        </translation>
    </message>
    <message>
        <source>settings.reminders.mode.notification_description</source>
        <translation>Eine Desktop-Benachrichtigung mit Knöpfen zum Eintragen oder Verschieben.</translation>
    </message>
    <message>
        <source>settings.reminders.mode.notification_label</source>
        <translation>Benachrichtigung</translation>
    </message>
    <message>
        <source>settings.reminders.mode.silent_description</source>
        <translation>Keine Benachrichtigungen; nur das Symbol in der Leiste zeigt deinen Stand.</translation>
    </message>
    <message>
        <source>settings.reminders.mode.silent_label</source>
        <translation>Still</translation>
    </message>
    <message>
        <source>settings.reminders.mode_section</source>
        <translation>Art der Erinnerung</translation>
    </message>
    <message>
        <source>settings.reminders.pause_calls_caption</source>
        <translation>Hält Erinnerungen zurück, solange ein Meeting- oder Anrufprogramm läuft.</translation>
    </message>
    <message>
        <source>settings.reminders.pause_calls_label</source>
        <translation>Bei Anrufen pausieren</translation>
    </message>
    <message>
        <source>settings.reminders.pause_fullscreen_caption</source>
        <translation>Hält Erinnerungen zurück, solange ein Fenster den Bildschirm füllt.</translation>
    </message>
    <message>
        <source>settings.reminders.pause_fullscreen_label</source>
        <translation>Im Vollbild pausieren</translation>
    </message>
    <message>
        <source>settings.reminders.preview_caption</source>
        <translation>So sieht eine Erinnerung aus.</translation>
    </message>
    <message>
        <source>settings.reminders.preview_now</source>
        <translation>jetzt</translation>
    </message>
    <message>
        <source>settings.reminders.quiet_hours_caption</source>
        <translation>Zwischen diesen Zeiten keine Erinnerungen.</translation>
    </message>
    <message>
        <source>settings.reminders.quiet_hours_error_equal</source>
        <translation>Beginn und Ende sind gleich, also gibt es keine Ruhezeit.</translation>
    </message>
    <message>
        <source>settings.reminders.quiet_hours_label</source>
        <translation>Ruhezeit</translation>
    </message>
    <message>
        <source>settings.reminders.start_time_label</source>
        <translation>Beginn der Ruhezeit</translation>
    </message>
    <message>
        <source>settings.reminders.title</source>
        <translation>Erinnerungen</translation>
    </message>
    <message>
        <source>settings.reminders.when_heading</source>
        <translation>Wann</translation>
    </message>
    <message>
        <source>settings.tab.general.caption</source>
        <translation>Aussehen, Sprache und wie Nerlo startet.</translation>
    </message>
</context>
</TS>
