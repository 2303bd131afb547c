<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Nerlo</name>
    <message>
        <source>settings.window.title</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>settings.sidebar.title</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>settings.tab.general</source>
        <translation>General</translation>
    </message>
    <message>
        <source>settings.sidebar.profile</source>
        <translation>Perfil y objetivo</translation>
    </message>
    <message>
        <source>settings.sidebar.my_drinks</source>
        <translation>Mis bebidas</translation>
    </message>
    <message>
        <source>settings.sidebar.reminders</source>
        <translation>Recordatorios</translation>
    </message>
    <message>
        <source>settings.sidebar.permissions</source>
        <translation>Permisos</translation>
    </message>
    <message>
        <source>settings.sidebar.about</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>settings.sidebar.tip</source>
        <translation>Dejar una propina</translation>
    </message>
    <message>
        <source>settings.permissions.title</source>
        <translation>Permisos</translation>
    </message>
    <message>
        <source>settings.permissions.caption</source>
        <translation>Lo que Nerlo puede usar en este ordenador.</translation>
    </message>
    <message>
        <source>settings.permissions.notifications.title</source>
        <translation>Notificaciones</translation>
    </message>
    <message>
        <source>settings.permissions.notifications.description</source>
        <translation>Los recordatorios para beber llegan como notificaciones.</translation>
    </message>
    <message>
        <source>settings.permissions.action.allow</source>
        <translation>Permitir</translation>
    </message>
    <message>
        <source>settings.permissions.action.open_system_settings</source>
        <translation>Abrir Ajustes del sistema</translation>
    </message>
    <message>
        <source>settings.permissions.status.granted</source>
        <translation>Permitido</translation>
    </message>
    <message>
        <source>settings.permissions.status.denied</source>
        <translation>No permitido</translation>
    </message>
    <message>
        <source>about.panel.version %@</source>
        <translation>Versión %@</translation>
    </message>
    <message>
        <source>settings.about.byline</source>
        <translation>Un compañero amable para beber suficiente agua.</translation>
    </message>
    <message>
        <source>settings.about.updates_heading</source>
        <translation>Actualizaciones</translation>
    </message>
    <message>
        <source>settings.about.updates_row</source>
        <translation>Actualización de software</translation>
    </message>
    <message>
        <source>settings.about.check_updates.idle</source>
        <translation>Comprueba si hay una versión más reciente.</translation>
    </message>
    <message>
        <source>settings.about.check_updates.checking</source>
        <translation>Buscando actualizaciones…</translation>
    </message>
    <message>
        <source>settings.about.check_updates.up_to_date %@</source>
        <translation>Nerlo %@ está actualizado.</translation>
    </message>
    <message>
        <source>settings.about.check_updates.available %@</source>
        <translation>La versión %@ está disponible.</translation>
    </message>
    <message>
        <source>settings.about.check_updates.failed</source>
        <translation>La comprobación no se completó. Inténtalo más tarde.</translation>
    </message>
    <message>
        <source>settings.about.check_updates</source>
        <translation>Buscar actualizaciones</translation>
    </message>
    <message>
        <source>settings.about.check_updates.install</source>
        <translation>Instalar actualización</translation>
    </message>
    <message>
        <source>settings.about.check_updates.retry</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>settings.about.updates_from_system</source>
        <translation>Las actualizaciones llegan con los paquetes de tu sistema.</translation>
    </message>
    <message>
        <source>settings.about.links_heading</source>
        <translation>Enlaces</translation>
    </message>
    <message>
        <source>settings.about.website_link</source>
        <translation>Sitio web</translation>
    </message>
    <message>
        <source>settings.about.privacy_link</source>
        <translation>Política de privacidad</translation>
    </message>
    <message>
        <source>settings.about.terms_link</source>
        <translation>Condiciones de uso</translation>
    </message>
    <message>
        <source>settings.about.support_link</source>
        <translation>Contactar con soporte</translation>
    </message>
    <message>
        <source>settings.about.more_apps_link</source>
        <translation>Más aplicaciones</translation>
    </message>
    <message>
        <source>settings.about.copyright</source>
        <translation>© Quendrel Studio. Todos los derechos reservados.</translation>
    </message>
    <message>
        <source>settings.about.tip_link</source>
        <translation>Dejar una propina</translation>
    </message>
    <message>
        <source>settings.about.feedback_link</source>
        <translation>Enviar comentarios</translation>
    </message>
</context>
</TS>
