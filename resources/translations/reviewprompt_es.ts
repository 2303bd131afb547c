<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Nerlo</name>
    <message>
        <source>review_prompt.window_title</source>
        <translation>Valorar Nerlo</translation>
    </message>
    <message>
        <source>review_prompt.title</source>
        <translation>¿Te gusta Nerlo?</translation>
    </message>
    <message>
        <source>review_prompt.subtitle</source>
        <translation>Una valoración y unas palabras nos ayudan a mejorar Nerlo. Tu nombre y tu reseña son opcionales.</translation>
    </message>
    <message numerus="yes">
        <source>review_prompt.star.a11y %lld</source>
        <translation>
            <numerusform>%lld de 5 estrellas</numerusform>
            <numerusform>%lld de 5 estrellas</numerusform>
        </translation>
    </message>
    <message>
        <source>review_prompt.name.placeholder</source>
        <translation>Tu nombre (opcional)</translation>
    </message>
    <message>
        <source>review_prompt.comment.placeholder</source>
        <translation>¿Qué te gusta? ¿Qué podría mejorar?</translation>
    </message>
    <message>
        <source>review_prompt.error</source>
        <translation>No se pudo enviar tu reseña. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>review_prompt.not_now</source>
        <translation>Ahora no</translation>
    </message>
    <message>
        <source>review_prompt.send</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>review_prompt.sending</source>
        <translation>Enviando…</translation>
    </message>
    <message>
        <source>review_prompt.thanks.title</source>
        <translation>¡Gracias!</translation>
    </message>
    <message>
        <source>review_prompt.thanks.body</source>
        <translation>Tu reseña ha llegado. Nos ayuda a seguir mejorando Nerlo.</translation>
    </message>
    <message>
        <source>review_prompt.close</source>
        <translation>Cerrar</translation>
    </message>
</context>
</TS>
