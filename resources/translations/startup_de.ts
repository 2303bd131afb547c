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
        <source>store.open_failed.damaged</source>
        <translation>Die Datei mit deinen Getränken und deinem Profil ist beschädigt, deshalb kann Nerlo sie nicht öffnen. Nerlo hat sie unverändert gelassen: Wenn du eine Sicherung davon hast, lege sie an ihre Stelle und starte Nerlo dann erneut.</translation>
    </message>
    <message>
        <source>store.open_failed.newer_version</source>
        <translation>Deine Getränke und dein Profil wurden von einer neueren Version von Nerlo gespeichert, die diese Version nicht lesen kann. Installiere die neuere Version wieder, um sie zu nutzen. Die Datei bleibt unverändert.</translation>
    </message>
    <message>
        <source>store.open_failed.unreadable</source>
        <translation>Nerlo konnte die Datei mit deinen Getränken und deinem Profil nicht lesen. Die Datei bleibt unverändert. Prüfe den Datenträger, auf dem sie liegt, und starte Nerlo dann erneut.</translation>
    </message>
    <message>
        <source>store.open_failed.disk_full</source>
        <translation>Der Datenträger ist voll, deshalb kann Nerlo die Datei mit deinen Getränken und deinem Profil nicht öffnen. Gib dort etwas Speicher frei und starte Nerlo dann erneut.</translation>
    </message>
    <message>
        <source>store.open_failed.no_access</source>
        <translation>Nerlo darf die Datei mit deinen Getränken und deinem Profil oder ihren Ordner nicht lesen oder ändern. Sorge dafür, dass beide dir gehören und du in sie schreiben darfst, und starte Nerlo dann erneut.</translation>
    </message>
    <message>
        <source>store.open_failed.no_data_folder</source>
        <translation>Nerlo weiß nicht, wo es deine Getränke und dein Profil speichern soll: Weder HOME noch XDG_DATA_HOME ist gesetzt. Einen gemeinsamen Ordner, den andere Benutzer erreichen könnten, verwendet Nerlo nicht. Starte Nerlo aus deiner Desktop-Sitzung.</translation>
    </message>
    <message>
        <source>store.open_failed.runtime_folder_foreign</source>
        <translation>Der Ordner, in dem Nerlo während der Ausführung arbeitet, gehört einem anderen Benutzer, deshalb verwendet Nerlo ihn nicht. Lass ihn entfernen (er enthält nichts von dir) und starte Nerlo dann erneut.</translation>
    </message>
    <message>
        <source>store.open_failed.file</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>store.open_failed.folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>store.open_failed.show_folder</source>
        <translation>Ordner anzeigen</translation>
    </message>
    <message>
        <source>store.open_failed.details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>store.open_failed.copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>store.open_failed.copied</source>
        <translation>Kopiert</translation>
    </message>
    <message>
        <source>store.open_failed.copy.help</source>
        <translation>Kopiert die Details in die Zwischenablage, für einen Fehlerbericht.</translation>
    </message>
    <message>
        <source>store.open_failed.quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>store.failed.notice</source>
        <translation>Nerlo konnte deine Getränke nicht lesen oder speichern. Die Datei ist vielleicht beschädigt oder der Datenträger voll.</translation>
    </message>
</context>
</TS>
