<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Nerlo</name>
    <message>
        <source>store.open_failed.title</source>
        <translation>Nerlo no puede iniciarse</translation>
    </message>
    <message>
        <source>store.open_failed.message</source>
        <translation>Nerlo no ha podido abrir el archivo que guarda tus bebidas y tu perfil, así que no puede iniciarse. El archivo se ha dejado tal como estaba. Si el disco está lleno, libera espacio y vuelve a abrir Nerlo.</translation>
    </message>
    <message>
        <source>store.open_failed.file</source>
        <translation>Archivo:</translation>
    </message>
    <message>
        <source>store.open_failed.reason</source>
        <translation>Qué ha fallado:</translation>
    </message>
    <message>
        <source>store.open_failed.quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>store.failed.notice</source>
        <translation>Nerlo no ha podido leer ni guardar tus bebidas. Puede que su archivo esté dañado o el disco lleno.</translation>
    </message>
</context>
</TS>
