<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Nerlo</name>
    <message>
        <source>review_prompt.window_title</source>
        <translation>Noter Nerlo</translation>
    </message>
    <message>
        <source>review_prompt.title</source>
        <translation>Vous aimez Nerlo ?</translation>
    </message>
    <message>
        <source>review_prompt.subtitle</source>
        <translation>Une note et quelques mots nous aident à améliorer Nerlo. Votre nom et votre avis sont facultatifs.</translation>
    </message>
    <message numerus="yes">
        <source>review_prompt.star.a11y %lld</source>
        <translation>
            <numerusform>%lld étoile sur 5</numerusform>
            <numerusform>%lld étoiles sur 5</numerusform>
        </translation>
    </message>
    <message>
        <source>review_prompt.name.placeholder</source>
        <translation>Votre nom (facultatif)</translation>
    </message>
    <message>
        <source>review_prompt.comment.placeholder</source>
        <translation>Qu’aimez-vous ? Que pourrait-on améliorer ?</translation>
    </message>
    <message>
        <source>review_prompt.error</source>
        <translation>Votre avis n’a pas pu être envoyé. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>review_prompt.not_now</source>
        <translation>Pas maintenant</translation>
    </message>
    <message>
        <source>review_prompt.send</source>
        <translation>Envoyer</translation>
    </message>
    <message>
        <source>review_prompt.sending</source>
        <translation>Envoi…</translation>
    </message>
    <message>
        <source>review_prompt.thanks.title</source>
        <translation>Merci !</translation>
    </message>
    <message>
        <source>review_prompt.thanks.body</source>
        <translation>Votre avis est bien arrivé. Il nous aide à continuer d’améliorer Nerlo.</translation>
    </message>
    <message>
        <source>review_prompt.close</source>
        <translation>Fermer</translation>
    </message>
</context>
</TS>
