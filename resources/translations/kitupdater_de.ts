<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Nerlo</name>
    <message>
        <source>updater.title</source>
        <translation>Softwareupdate</translation>
    </message>
    <message>
        <source>updater.close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>updater.available.heading</source>
        <translation>%1 %2 ist verfügbar</translation>
    </message>
    <message>
        <source>updater.available.current</source>
        <translation>Du hast Version %1.</translation>
    </message>
    <message>
        <source>updater.notes</source>
        <translation>Versionshinweise</translation>
    </message>
    <message>
        <source>updater.download</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>updater.install</source>
        <translation>Installieren</translation>
    </message>
    <message>
        <source>updater.install.help</source>
        <translation>Öffnet die Versionsseite im Browser</translation>
    </message>
    <message>
        <source>updater.downloading</source>
        <translation>Wird geladen …</translation>
    </message>
    <message>
        <source>updater.downloaded</source>
        <translation>Geladen und geprüft: %1</translation>
    </message>
    <message>
        <source>updater.badSignature</source>
        <translation>Die Datei trägt keine gültige Signatur und wurde gelöscht.</translation>
    </message>
    <message>
        <source>updater.downloadFailed</source>
        <translation>Das Laden ist fehlgeschlagen. Bitte versuche es später erneut.</translation>
    </message>
    <message>
        <source>updater.upToDate.heading</source>
        <translation>Alles aktuell</translation>
    </message>
    <message>
        <source>updater.upToDate.body</source>
        <translation>%1 %2 ist die neueste verfügbare Version.</translation>
    </message>
    <message>
        <source>updater.failed.heading</source>
        <translation>Suche nach Updates fehlgeschlagen</translation>
    </message>
    <message>
        <source>updater.failed.body</source>
        <translation>Die Update-Informationen konnten nicht geladen werden. Bitte versuche es später erneut.</translation>
    </message>
</context>
</TS>
