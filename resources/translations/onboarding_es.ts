<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Nerlo</name>
    <message>
        <source>onboarding.window.title</source>
        <translation>Te damos la bienvenida a Nerlo</translation>
    </message>
    <message>
        <source>onboarding.welcome.title</source>
        <translation>Te damos la bienvenida a Nerlo</translation>
    </message>
    <message>
        <source>onboarding.welcome.tagline</source>
        <translation>Un recordatorio amable para beber agua, desde la bandeja de tu panel. Vamos a configurarlo en un minuto.</translation>
    </message>
    <message>
        <source>onboarding.preferences.title</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <source>onboarding.preferences.subtitle</source>
        <translation>Elige el aspecto de Nerlo y si se abre al iniciar sesión. Puedes cambiarlo más tarde en Ajustes.</translation>
    </message>
    <message>
        <source>onboarding.profile.title</source>
        <translation>Sobre ti</translation>
    </message>
    <message>
        <source>onboarding.profile.weight_label</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>onboarding.profile.weight_unit_kg</source>
        <translation>kg</translation>
    </message>
    <message>
        <source>onboarding.profile.weight_unit_lb</source>
        <translation>lb</translation>
    </message>
    <message>
        <source>onboarding.profile.age_label</source>
        <translation>Edad</translation>
    </message>
    <message>
        <source>onboarding.profile.age_suffix</source>
        <translation>años</translation>
    </message>
    <message>
        <source>onboarding.profile.sex_label</source>
        <translation>Sexo</translation>
    </message>
    <message>
        <source>onboarding.profile.sex_female</source>
        <translation>Mujer</translation>
    </message>
    <message>
        <source>onboarding.profile.sex_male</source>
        <translation>Hombre</translation>
    </message>
    <message>
        <source>onboarding.profile.activity_label</source>
        <translation>Actividad</translation>
    </message>
    <message>
        <source>onboarding.profile.weight_helper</source>
        <translation>Tu objetivo diario se calcula con tu peso, edad, sexo y actividad. Más tarde puedes fijar tu propio objetivo.</translation>
    </message>
    <message>
        <source>onboarding.profile.weight_invalid</source>
        <translation>Introduce un peso entre 30 y 250 kg (67 y 550 lb).</translation>
    </message>
    <message numerus="yes">
        <source>onboarding.units.glasses_count %lld</source>
        <translation>
            <numerusform>≈ %lld vaso</numerusform>
            <numerusform>≈ %lld vasos</numerusform>
        </translation>
    </message>
    <message>
        <source>onboarding.permissions.title</source>
        <translation>Notificaciones</translation>
    </message>
    <message>
        <source>onboarding.permissions.subtitle</source>
        <translation>Nerlo te recuerda beber con una notificación. Puedes omitir este paso y permitirlo más tarde.</translation>
    </message>
    <message>
        <source>onboarding.permissions.notifications_label</source>
        <translation>Notificaciones</translation>
    </message>
    <message>
        <source>onboarding.permissions.notifications_description</source>
        <translation>Los recordatorios aparecen como notificaciones, con botones para registrar una bebida o posponer.</translation>
    </message>
    <message>
        <source>onboarding.permissions.finish</source>
        <translation>Terminar</translation>
    </message>
    <message>
        <source>onboarding.reminders.title</source>
        <translation>¿Cómo quieres que Nerlo te avise?</translation>
    </message>
    <message>
        <source>onboarding.nav.back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>onboarding.nav.next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>onboarding.step_indicator.label</source>
        <translation>Paso</translation>
    </message>
    <message>
        <source>onboarding.error.invalid_weight</source>
        <translation>Nerlo no puede guardar un peso fuera de 30–250 kg. Vuelve al paso del perfil para corregirlo.</translation>
    </message>
    <message>
        <source>onboarding.error.invalid_age</source>
        <translation>Nerlo no puede guardar una edad fuera de 13–120. Vuelve al paso del perfil para corregirla.</translation>
    </message>
    <message>
        <source>onboarding.error.save_failed</source>
        <translation>Nerlo no ha podido guardar tus ajustes. Inténtalo de nuevo.</translation>
    </message>
</context>
</TS>
