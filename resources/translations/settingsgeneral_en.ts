<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Nerlo</name>
    <message>
        <source>settings.general.day_start_caption</source>
        <translation>Drinks before this time still count for the day before. A whole hour, from 3:00 to 6:00.</translation>
    </message>
    <message>
        <source>settings.general.day_start_label</source>
        <translation>Day starts at</translation>
    </message>
    <message>
        <source>settings.general.group.basics</source>
        <translation>Look and behaviour</translation>
    </message>
    <message>
        <source>settings.general.group.day</source>
        <translation>Your day</translation>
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
        <translation>Language</translation>
    </message>
    <message>
        <source>settings.general.launch_at_login_label</source>
        <translation>Open at login</translation>
    </message>
    <message>
        <source>settings.general.login_item_error_approval</source>
        <translation>Nerlo needs your approval to open at login. Allow it in your desktop’s startup settings.</translation>
    </message>
    <message>
        <source>settings.general.login_item_error_not_found</source>
        <translation>Nerlo could not find its own program to open at login.</translation>
    </message>
    <message>
        <source>settings.general.menubar_text.off</source>
        <translation>Symbol only</translation>
    </message>
    <message>
        <source>settings.general.menubar_text_caption</source>
        <translation>What Nerlo shows beside its symbol in the tray.</translation>
    </message>
    <message>
        <source>settings.general.menubar_text_caption_tooltip</source>
        <translation>What Nerlo shows beside its symbol in the tray. This tray has no room for text beside its symbols: Nerlo shows it in its symbol’s tooltip.</translation>
    </message>
    <message>
        <source>settings.general.menubar_text_label</source>
        <translation>Tray text</translation>
    </message>
    <message>
        <source>settings.general.menubar_tile.amount</source>
        <translation>Amount today</translation>
    </message>
    <message>
        <source>settings.general.menubar_tile.percent</source>
        <translation>Share of goal</translation>
    </message>
    <message>
        <source>settings.general.theme.dark</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>settings.general.theme.light</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>settings.general.theme.system</source>
        <translation>System</translation>
    </message>
    <message>
        <source>settings.general.theme_label</source>
        <translation>Theme</translation>
    </message>
    <message>
        <source>settings.reminders.caption</source>
        <translation>How and when Nerlo reminds you to drink.</translation>
    </message>
    <message>
        <source>settings.reminders.end_time_label</source>
        <translation>Quiet hours end</translation>
    </message>
    <message>
        <source>settings.reminders.every_label</source>
        <translation>Remind at most every</translation>
    </message>
    <message>
        <source>settings.reminders.interruptions_label</source>
        <translation>Interruptions</translation>
    </message>
    <message>
        <source>settings.reminders.interval_label</source>
        <translation>Reminder interval</translation>
    </message>
    <message numerus="yes">
        <source>settings.reminders.minutes_format %lld</source>
        <translation>
            <numerusform>%1 min</numerusform>
            <numerusform>%1 min</numerusform>
        </translation>
    </message>
    <message>
        <source>settings.reminders.mode.notification_description</source>
        <translation>A desktop notification with buttons to log a drink or snooze.</translation>
    </message>
    <message>
        <source>settings.reminders.mode.notification_label</source>
        <translation>Notification</translation>
    </message>
    <message>
        <source>settings.reminders.mode.silent_description</source>
        <translation>No notifications; the tray symbol alone shows how you are doing.</translation>
    </message>
    <message>
        <source>settings.reminders.mode.silent_label</source>
        <translation>Silent</translation>
    </message>
    <message>
        <source>settings.reminders.mode_section</source>
        <translation>Reminder style</translation>
    </message>
    <message>
        <source>settings.reminders.pause_calls_caption</source>
        <translation>Holds reminders while a meeting or call program is in use.</translation>
    </message>
    <message>
        <source>settings.reminders.pause_calls_label</source>
        <translation>Pause during calls</translation>
    </message>
    <message>
        <source>settings.reminders.pause_fullscreen_caption</source>
        <translation>Holds reminders while a window fills the screen.</translation>
    </message>
    <message>
        <source>settings.reminders.pause_fullscreen_label</source>
        <translation>Pause in full screen</translation>
    </message>
    <message>
        <source>settings.reminders.preview_caption</source>
        <translation>This is how a reminder looks.</translation>
    </message>
    <message>
        <source>settings.reminders.preview_now</source>
        <translation>now</translation>
    </message>
    <message>
        <source>settings.reminders.quiet_hours_caption</source>
        <translation>No reminders between these times.</translation>
    </message>
    <message>
        <source>settings.reminders.quiet_hours_error_equal</source>
        <translation>Start and end are the same time, so there are no quiet hours.</translation>
    </message>
    <message>
        <source>settings.reminders.quiet_hours_label</source>
        <translation>Quiet hours</translation>
    </message>
    <message>
        <source>settings.reminders.start_time_label</source>
        <translation>Quiet hours start</translation>
    </message>
    <message>
        <source>settings.reminders.title</source>
        <translation>Reminders</translation>
    </message>
    <message>
        <source>settings.reminders.when_heading</source>
        <translation>When</translation>
    </message>
    <message>
        <source>settings.tab.general.caption</source>
        <translation>Appearance, language and how Nerlo starts.</translation>
    </message>
</context>
</TS>
