<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Nerlo</name>
    <message>
        <source>review_prompt.window_title</source>
        <translation>Nerlo bewerten</translation>
    </message>
    <message>
        <source>review_prompt.title</source>
        <translation>Gefällt dir Nerlo?</translation>
    </message>
    <message>
        <source>review_prompt.subtitle</source>
        <translation>Eine Bewertung und ein paar Worte helfen uns, Nerlo zu verbessern. Name und Rezension sind freiwillig.</translation>
    </message>
    <message numerus="yes">
        <source>review_prompt.star.a11y %lld</source>
        <translation>
            <numerusform>%lld von 5 Sternen</numerusform>
            <numerusform>%lld von 5 Sternen</numerusform>
        </translation>
    </message>
    <message>
        <source>review_prompt.name.placeholder</source>
        <translation>Dein Name (optional)</translation>
    </message>
    <message>
        <source>review_prompt.comment.placeholder</source>
        <translation>Was gefällt dir? Was könnte besser sein?</translation>
    </message>
    <message>
        <source>review_prompt.error</source>
        <translation>Deine Rezension konnte nicht gesendet werden. Bitte versuche es noch einmal.</translation>
    </message>
    <message>
        <source>review_prompt.not_now</source>
        <translation>Nicht jetzt</translation>
    </message>
    <message>
        <source>review_prompt.send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>review_prompt.sending</source>
        <translation>Wird gesendet…</translation>
    </message>
    <message>
        <source>review_prompt.thanks.title</source>
        <translation>Vielen Dank!</translation>
    </message>
    <message>
        <source>review_prompt.thanks.body</source>
        <translation>Deine Rezension ist angekommen und hilft uns, Nerlo weiter zu verbessern.</translation>
    </message>
    <message>
        <source>review_prompt.close</source>
        <translation>Schließen</translation>
    </message>
</context>
</TS>
