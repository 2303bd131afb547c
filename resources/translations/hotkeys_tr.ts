<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr">
<context>
    <name>Nerlo</name>
    <message>
        <source>hotkey.togglePopover</source>
        <translation>Nerlo’nun tepsi penceresini göster veya gizle</translation>
    </message>
    <message>
        <source>hotkey.logFirstPinned</source>
        <translation>Sabitlenen ilk içeceği Nerlo’ya kaydet</translation>
    </message>
</context>
</TS>
