<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Nerlo</name>
    <message>
        <source>settings.window.title</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>settings.sidebar.title</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>settings.tab.general</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>settings.sidebar.profile</source>
        <translation>Profil &amp; Ziel</translation>
    </message>
    <message>
        <source>settings.sidebar.my_drinks</source>
        <translation>Meine Getränke</translation>
    </message>
    <message>
        <source>settings.sidebar.reminders</source>
        <translation>Erinnerungen</translation>
    </message>
    <message>
        <source>settings.sidebar.permissions</source>
        <translation>Berechtigungen</translation>
    </message>
    <message>
        <source>settings.sidebar.about</source>
        <translation>Über Nerlo</translation>
    </message>
    <message>
        <source>settings.sidebar.tip</source>
        <translation>Trinkgeld geben</translation>
    </message>
    <message>
        <source>settings.permissions.title</source>
        <translation>Berechtigungen</translation>
    </message>
    <message>
        <source>settings.permissions.caption</source>
        <translation>Was Nerlo auf diesem Computer verwenden darf.</translation>
    </message>
    <message>
        <source>settings.permissions.notifications.title</source>
        <translation>Benachrichtigungen</translation>
    </message>
    <message>
        <source>settings.permissions.notifications.description</source>
        <translation>Erinnerungen zum Trinken kommen als Benachrichtigungen.</translation>
    </message>
    <message>
        <source>settings.permissions.action.allow</source>
        <translation>Erlauben</translation>
    </message>
    <message>
        <source>settings.permissions.action.open_system_settings</source>
        <translation>Systemeinstellungen öffnen</translation>
    </message>
    <message>
        <source>settings.permissions.status.granted</source>
        <translation>Erlaubt</translation>
    </message>
    <message>
        <source>settings.permissions.status.denied</source>
        <translation>Nicht erlaubt</translation>
    </message>
    <message>
        <source>about.panel.version %@</source>
        <translation>Version %@</translation>
    </message>
    <message>
        <source>settings.about.byline</source>
        <translation>Ein sanfter Begleiter, um genug Wasser zu trinken.</translation>
    </message>
    <message>
        <source>settings.about.updates_heading</source>
        <translation>Updates</translation>
    </message>
    <message>
        <source>settings.about.updates_row</source>
        <translation>Softwareupdate</translation>
    </message>
    <message>
        <source>settings.about.check_updates.idle</source>
        <translation>Prüfen, ob es eine neuere Version gibt.</translation>
    </message>
    <message>
        <source>settings.about.check_updates.checking</source>
        <translation>Suche nach Updates …</translation>
    </message>
    <message>
        <source>settings.about.check_updates.up_to_date %@</source>
        <translation>Nerlo %@ ist auf dem neuesten Stand.</translation>
    </message>
    <message>
        <source>settings.about.check_updates.available %@</source>
        <translation>Version %@ ist verfügbar.</translation>
    </message>
    <message>
        <source>settings.about.check_updates.failed</source>
        <translation>Die Prüfung ist fehlgeschlagen. Versuche es später erneut.</translation>
    </message>
    <message>
        <source>settings.about.check_updates</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>settings.about.check_updates.install</source>
        <translation>Update installieren</translation>
    </message>
    <message>
        <source>settings.about.check_updates.retry</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>settings.about.updates_from_system</source>
        <translation>Updates kommen über die Paketverwaltung deines Systems.</translation>
    </message>
    <message>
        <source>settings.about.links_heading</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>settings.about.website_link</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>settings.about.privacy_link</source>
        <translation>Datenschutzerklärung</translation>
    </message>
    <message>
        <source>settings.about.terms_link</source>
        <translation>Nutzungsbedingungen</translation>
    </message>
    <message>
        <source>settings.about.support_link</source>
        <translation>Support kontaktieren</translation>
    </message>
    <message>
        <source>settings.about.more_apps_link</source>
        <translation>Weitere Apps</translation>
    </message>
    <message>
        <source>settings.about.copyright</source>
        <translation>© Quendrel Studio. Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>settings.about.tip_link</source>
        <translation>Trinkgeld geben</translation>
    </message>
    <message>
        <source>settings.about.feedback_link</source>
        <translation>Feedback senden</translation>
    </message>
</context>
</TS>
