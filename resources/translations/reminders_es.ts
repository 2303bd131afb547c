<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Nerlo</name>
    <message>
        <source>notification.title.reminder</source>
        <translation>Hora de beber algo</translation>
    </message>
    <message>
        <source>notification.messages.behind.1</source>
        <translation>Hoy vas un poco atrasado. Un vaso de agua ahora te pone al día.</translation>
    </message>
    <message>
        <source>notification.messages.behind.2</source>
        <translation>Tu ritmo del día dice que es hora de beber algo.</translation>
    </message>
    <message>
        <source>notification.messages.behind.3</source>
        <translation>Unos sorbos ahora hacen más fácil el resto del día.</translation>
    </message>
    <message>
        <source>notification.messages.behind.4</source>
        <translation>Te has quedado atrás en tu objetivo. ¿Qué tal un vaso de agua?</translation>
    </message>
    <message>
        <source>notification.messages.behind.5</source>
        <translation>Mantén el ritmo: toma algo de beber.</translation>
    </message>
    <message>
        <source>notification.messages.behind.6</source>
        <translation>Tu cuerpo te agradecerá un vaso de agua ahora.</translation>
    </message>
    <message>
        <source>notification.action.log_glass</source>
        <translation>Registrar un vaso</translation>
    </message>
    <message>
        <source>notification.action.log_drink %1 %2</source>
        <translation>Registrar %1 %2</translation>
    </message>
    <message>
        <source>notification.action.snooze_30</source>
        <translation>Posponer 30 min</translation>
    </message>
    <message>
        <source>notification.action.snooze_1h</source>
        <translation>Posponer 1 hora</translation>
    </message>
    <message>
        <source>notification.action.mute_today</source>
        <translation>Silenciar por hoy</translation>
    </message>
    <message>
        <source>notification.caffeine.title</source>
        <translation>Límite de cafeína alcanzado</translation>
    </message>
    <message>
        <source>notification.caffeine.body %1 %2</source>
        <translation>Hoy has tomado %1 mg de cafeína. Tu límite es de %2 mg.</translation>
    </message>
</context>
</TS>
