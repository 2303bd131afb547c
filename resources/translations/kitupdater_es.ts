<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Nerlo</name>
    <message>
        <source>updater.title</source>
        <translation>Actualización de software</translation>
    </message>
    <message>
        <source>updater.close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>updater.available.heading</source>
        <translation>%1 %2 está disponible</translation>
    </message>
    <message>
        <source>updater.available.current</source>
        <translation>Tienes la versión %1.</translation>
    </message>
    <message>
        <source>updater.notes</source>
        <translation>Notas de la versión</translation>
    </message>
    <message>
        <source>updater.download</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <source>updater.install</source>
        <translation>Instalar</translation>
    </message>
    <message>
        <source>updater.install.help</source>
        <translation>Abre la página de la versión en el navegador</translation>
    </message>
    <message>
        <source>updater.downloading</source>
        <translation>Descargando…</translation>
    </message>
    <message>
        <source>updater.downloaded</source>
        <translation>Descargado y verificado: %1</translation>
    </message>
    <message>
        <source>updater.badSignature</source>
        <translation>La descarga no tiene una firma válida y se ha eliminado.</translation>
    </message>
    <message>
        <source>updater.downloadFailed</source>
        <translation>La descarga ha fallado. Inténtalo de nuevo más tarde.</translation>
    </message>
    <message>
        <source>updater.upToDate.heading</source>
        <translation>Todo está al día</translation>
    </message>
    <message>
        <source>updater.upToDate.body</source>
        <translation>%1 %2 es la versión más reciente disponible.</translation>
    </message>
    <message>
        <source>updater.failed.heading</source>
        <translation>No se pudo buscar actualizaciones</translation>
    </message>
    <message>
        <source>updater.failed.body</source>
        <translation>No se pudo cargar la información de actualización. Inténtalo de nuevo más tarde.</translation>
    </message>
</context>
</TS>
