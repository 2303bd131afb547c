<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Nerlo</name>
    <message>
        <source>hotkey.togglePopover</source>
        <translation>Mostrar u ocultar la ventana de Nerlo de la bandeja</translation>
    </message>
    <message>
        <source>hotkey.logFirstPinned</source>
        <translation>Registrar en Nerlo la primera bebida fijada</translation>
    </message>
</context>
</TS>
