<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Nerlo</name>
    <message>
        <source>hotkey.togglePopover</source>
        <translation>Show or hide Nerlo’s tray window</translation>
    </message>
    <message>
        <source>hotkey.logFirstPinned</source>
        <translation>Log the first pinned drink in Nerlo</translation>
    </message>
</context>
</TS>
