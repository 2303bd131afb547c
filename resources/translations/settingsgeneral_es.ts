<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Nerlo</name>
    <message>
        <source>settings.general.day_start_caption</source>
        <translation>Las bebidas antes de esta hora cuentan para el día anterior. Una hora en punto, de las 3:00 a las 6:00.</translation>
    </message>
    <message>
        <source>settings.general.day_start_label</source>
        <translation>El día empieza a las</translation>
    </message>
    <message>
        <source>settings.general.group.basics</source>
        <translation>Aspecto y comportamiento</translation>
    </message>
    <message>
        <source>settings.general.group.day</source>
        <translation>Tu día</translation>
    </message>
    <message>
        <source>settings.general.language.english</source>
        <translation>English</translation>
    </message>
    <message>
        <source>settings.general.language.french</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>settings.general.language.german</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>settings.general.language.japanese</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>settings.general.language.spanish</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>settings.general.language.system</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>settings.general.language.turkish</source>
        <translation>Türkçe</translation>
    </message>
    <message>
        <source>settings.general.language_label</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>settings.general.launch_at_login_label</source>
        <translation>Abrir al iniciar sesión</translation>
    </message>
    <message>
        <source>settings.general.login_item_error_approval</source>
        <translation>Nerlo necesita tu aprobación para abrirse al iniciar sesión. Permítelo en los ajustes de inicio de tu escritorio.</translation>
    </message>
    <message>
        <source>settings.general.login_item_error_not_found</source>
        <translation>Nerlo no encontró su propio programa para abrirlo al iniciar sesión.</translation>
    </message>
    <message>
        <source>settings.general.menubar_text.off</source>
        <translation>Solo icono</translation>
    </message>
    <message>
        <source>settings.general.menubar_text_caption</source>
        <translation>Lo que Nerlo muestra junto a su icono en la bandeja.</translation>
    </message>
    <message>
        <source>settings.general.menubar_text_caption_tooltip</source>
        <translation>Lo que Nerlo muestra junto a su icono en la bandeja. Esta bandeja no tiene sitio para texto junto a sus iconos: Nerlo lo muestra en la información emergente de su icono.</translation>
    </message>
    <message>
        <source>settings.general.menubar_text_label</source>
        <translation>Texto en la bandeja</translation>
    </message>
    <message>
        <source>settings.general.menubar_tile.amount</source>
        <translation>Cantidad de hoy</translation>
    </message>
    <message>
        <source>settings.general.menubar_tile.percent</source>
        <translation>Porcentaje del objetivo</translation>
    </message>
    <message>
        <source>settings.general.theme.dark</source>
        <translation>Oscuro</translation>
    </message>
    <message>
        <source>settings.general.theme.light</source>
        <translation>Claro</translation>
    </message>
    <message>
        <source>settings.general.theme.system</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>settings.general.theme_label</source>
        <translation>Tema</translation>
    </message>
    <message>
        <source>settings.reminders.caption</source>
        <translation>Cómo y cuándo Nerlo te recuerda beber.</translation>
    </message>
    <message>
        <source>settings.reminders.end_time_label</source>
        <translation>Fin de las horas de silencio</translation>
    </message>
    <message>
        <source>settings.reminders.every_label</source>
        <translation>Recordar como máximo cada</translation>
    </message>
    <message>
        <source>settings.reminders.interruptions_label</source>
        <translation>Interrupciones</translation>
    </message>
    <message>
        <source>settings.reminders.interval_label</source>
        <translation>Intervalo de recordatorio</translation>
    </message>
    <message numerus="yes">
        <source>settings.reminders.minutes_format %lld</source>
        <translation>
            <numerusform>%1 min</numerusform>
            <numerusform>%1 min</numerusform>
        </translation>
    </message>
    <message>
        <source>settings.reminders.mode.notification_description</source>
        <translation>Una notificación de escritorio con botones para registrar una bebida o posponer.</translation>
    </message>
    <message>
        <source>settings.reminders.mode.notification_label</source>
        <translation>Notificación</translation>
    </message>
    <message>
        <source>settings.reminders.mode.silent_description</source>
        <translation>Sin notificaciones; solo el icono de la bandeja muestra tu progreso.</translation>
    </message>
    <message>
        <source>settings.reminders.mode.silent_label</source>
        <translation>Silencioso</translation>
    </message>
    <message>
        <source>settings.reminders.mode_section</source>
        <translation>Tipo de recordatorio</translation>
    </message>
    <message>
        <source>settings.reminders.pause_calls_caption</source>
        <translation>Retiene los recordatorios mientras usas un programa de reuniones o llamadas.</translation>
    </message>
    <message>
        <source>settings.reminders.pause_calls_label</source>
        <translation>Pausar durante llamadas</translation>
    </message>
    <message>
        <source>settings.reminders.pause_fullscreen_caption</source>
        <translation>Retiene los recordatorios mientras una ventana ocupa toda la pantalla.</translation>
    </message>
    <message>
        <source>settings.reminders.pause_fullscreen_label</source>
        <translation>Pausar en pantalla completa</translation>
    </message>
    <message>
        <source>settings.reminders.preview_caption</source>
        <translation>Así se ve un recordatorio.</translation>
    </message>
    <message>
        <source>settings.reminders.preview_now</source>
        <translation>ahora</translation>
    </message>
    <message>
        <source>settings.reminders.quiet_hours_caption</source>
        <translation>Sin recordatorios entre estas horas.</translation>
    </message>
    <message>
        <source>settings.reminders.quiet_hours_error_equal</source>
        <translation>El inicio y el final coinciden, así que no hay horas de silencio.</translation>
    </message>
    <message>
        <source>settings.reminders.quiet_hours_label</source>
        <translation>Horas de silencio</translation>
    </message>
    <message>
        <source>settings.reminders.start_time_label</source>
        <translation>Inicio de las horas de silencio</translation>
    </message>
    <message>
        <source>settings.reminders.title</source>
        <translation>Recordatorios</translation>
    </message>
    <message>
        <source>settings.reminders.when_heading</source>
        <translation>Cuándo</translation>
    </message>
    <message>
        <source>settings.tab.general.caption</source>
        <translation>Aspecto, idioma y cómo se inicia Nerlo.</translation>
    </message>
</context>
</TS>
