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
        <source>store.open_failed.damaged</source>
        <translation>El archivo que guarda tus bebidas y tu perfil está dañado, así que Nerlo no puede abrirlo. Nerlo lo ha dejado tal como estaba: si tienes una copia de seguridad, ponla en su lugar y vuelve a abrir Nerlo.</translation>
    </message>
    <message>
        <source>store.open_failed.newer_version</source>
        <translation>Tus bebidas y tu perfil se guardaron con una versión más reciente de Nerlo, que esta no puede leer. Vuelve a instalar la versión más reciente para usarlos. El archivo se ha dejado tal como estaba.</translation>
    </message>
    <message>
        <source>store.open_failed.unreadable</source>
        <translation>Nerlo no ha podido leer el archivo que guarda tus bebidas y tu perfil. El archivo se ha dejado tal como estaba. Revisa el disco en el que está y vuelve a abrir Nerlo.</translation>
    </message>
    <message>
        <source>store.open_failed.disk_full</source>
        <translation>El disco está lleno, así que Nerlo no puede abrir el archivo que guarda tus bebidas y tu perfil. Libera espacio y vuelve a abrir Nerlo.</translation>
    </message>
    <message>
        <source>store.open_failed.no_access</source>
        <translation>Nerlo no tiene permiso para leer o modificar el archivo que guarda tus bebidas y tu perfil, o su carpeta. Comprueba que ambos son tuyos y que puedes escribir en ellos, y vuelve a abrir Nerlo.</translation>
    </message>
    <message>
        <source>store.open_failed.no_data_folder</source>
        <translation>Nerlo no sabe dónde guardar tus bebidas y tu perfil: no están definidas ni HOME ni XDG_DATA_HOME. Nerlo no usa una carpeta compartida a la que otros usuarios podrían acceder. Abre Nerlo desde tu sesión de escritorio.</translation>
    </message>
    <message>
        <source>store.open_failed.runtime_folder_foreign</source>
        <translation>La carpeta en la que Nerlo trabaja mientras se ejecuta pertenece a otro usuario, así que Nerlo no la usará. Pide que la eliminen (no contiene nada tuyo) y vuelve a abrir Nerlo.</translation>
    </message>
    <message>
        <source>store.open_failed.file</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>store.open_failed.folder</source>
        <translation>Carpeta</translation>
    </message>
    <message>
        <source>store.open_failed.show_folder</source>
        <translation>Mostrar carpeta</translation>
    </message>
    <message>
        <source>store.open_failed.details</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>store.open_failed.copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>store.open_failed.copied</source>
        <translation>Copiado</translation>
    </message>
    <message>
        <source>store.open_failed.copy.help</source>
        <translation>Copia los detalles al portapapeles, para un informe de errores.</translation>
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
