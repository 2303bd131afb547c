<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Nerlo</name>
    <message>
        <source>hotkey.togglePopover</source>
        <translation>Nerlos Fenster im Infobereich ein- oder ausblenden</translation>
    </message>
    <message>
        <source>hotkey.logFirstPinned</source>
        <translation>Das erste angeheftete Getränk in Nerlo eintragen</translation>
    </message>
</context>
</TS>
