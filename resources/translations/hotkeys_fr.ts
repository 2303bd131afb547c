<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Nerlo</name>
    <message>
        <source>hotkey.togglePopover</source>
        <translation>Afficher ou masquer la fenêtre de Nerlo de la zone de notification</translation>
    </message>
    <message>
        <source>hotkey.logFirstPinned</source>
        <translation>Noter dans Nerlo la première boisson épinglée</translation>
    </message>
</context>
</TS>
