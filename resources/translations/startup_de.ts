<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Nerlo</name>
    <message>
        <source>store.open_failed.title</source>
        <translation>Nerlo kann nicht starten</translation>
    </message>
    <message>
        <source>store.open_failed.message</source>
        <translation>Nerlo konnte die Datei mit deinen Getränken und deinem Profil nicht öffnen und kann deshalb nicht starten. Die Datei bleibt unverändert. Wenn der Datenträger voll ist, gib etwas Speicher frei und starte Nerlo dann erneut.</translation>
    </message>
    <message>
        <source>store.open_failed.file</source>
        <translation>Datei:</translation>
    </message>
    <message>
        <source>store.open_failed.reason</source>
        <translation>Fehler:</translation>
    </message>
    <message>
        <source>store.open_failed.quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>store.failed.notice</source>
        <translation>Nerlo konnte deine Getränke nicht lesen oder speichern. Ihre Datei ist vielleicht beschädigt oder der Datenträger voll.</translation>
    </message>
</context>
</TS>
