<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Nerlo</name>
    <message>
        <source>updater.title</source>
        <translation>Software Update</translation>
    </message>
    <message>
        <source>updater.close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>updater.available.heading</source>
        <translation>%1 %2 is available</translation>
    </message>
    <message>
        <source>updater.available.current</source>
        <translation>You have version %1.</translation>
    </message>
    <message>
        <source>updater.notes</source>
        <translation>Release notes</translation>
    </message>
    <message>
        <source>updater.download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>updater.install</source>
        <translation>Install</translation>
    </message>
    <message>
        <source>updater.install.help</source>
        <translation>Opens the release page in your browser</translation>
    </message>
    <message>
        <source>updater.downloading</source>
        <translation>Downloading…</translation>
    </message>
    <message>
        <source>updater.downloaded</source>
        <translation>Downloaded and verified: %1</translation>
    </message>
    <message>
        <source>updater.badSignature</source>
        <translation>The download does not carry a valid signature and was deleted.</translation>
    </message>
    <message>
        <source>updater.downloadFailed</source>
        <translation>The download failed. Please try again later.</translation>
    </message>
    <message>
        <source>updater.upToDate.heading</source>
        <translation>You’re up to date</translation>
    </message>
    <message>
        <source>updater.upToDate.body</source>
        <translation>%1 %2 is the newest version available.</translation>
    </message>
    <message>
        <source>updater.failed.heading</source>
        <translation>Update check failed</translation>
    </message>
    <message>
        <source>updater.failed.body</source>
        <translation>The update information could not be loaded. Please try again later.</translation>
    </message>
</context>
</TS>
