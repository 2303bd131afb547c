<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Nerlo</name>
    <message>
        <source>store.open_failed.title</source>
        <translation>Nerlo can’t start</translation>
    </message>
    <message>
        <source>store.open_failed.message</source>
        <translation>Nerlo could not open the file that holds your drinks and your profile, so it can’t start. The file has been left as it is. If the disk is full, free some space, then start Nerlo again.</translation>
    </message>
    <message>
        <source>store.open_failed.file</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>store.open_failed.reason</source>
        <translation>What failed:</translation>
    </message>
    <message>
        <source>store.open_failed.quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>store.failed.notice</source>
        <translation>Nerlo could not read or save your drinks. Their file may be damaged, or the disk full.</translation>
    </message>
</context>
</TS>
