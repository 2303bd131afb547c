<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Nerlo</name>
    <message>
        <source>notification.title.reminder</source>
        <translation>C’est le moment de boire</translation>
    </message>
    <message>
        <source>notification.messages.behind.1</source>
        <translation>Vous êtes un peu en retard aujourd’hui. Un verre d’eau maintenant vous remet sur la bonne voie.</translation>
    </message>
    <message>
        <source>notification.messages.behind.2</source>
        <translation>Votre rythme de la journée indique qu’il est temps de boire.</translation>
    </message>
    <message>
        <source>notification.messages.behind.3</source>
        <translation>Quelques gorgées maintenant rendent la suite de la journée plus facile.</translation>
    </message>
    <message>
        <source>notification.messages.behind.4</source>
        <translation>Vous êtes en retard sur votre objectif. Et si vous buviez un verre d’eau ?</translation>
    </message>
    <message>
        <source>notification.messages.behind.5</source>
        <translation>Gardez le rythme : buvez quelque chose.</translation>
    </message>
    <message>
        <source>notification.messages.behind.6</source>
        <translation>Votre corps vous remerciera pour un verre d’eau maintenant.</translation>
    </message>
    <message>
        <source>notification.action.log_glass</source>
        <translation>Noter un verre</translation>
    </message>
    <message>
        <source>notification.action.log_drink %1 %2</source>
        <translation>Noter %1 %2</translation>
    </message>
    <message>
        <source>notification.action.snooze_30</source>
        <translation>Rappeler dans 30 min</translation>
    </message>
    <message>
        <source>notification.action.snooze_1h</source>
        <translation>Rappeler dans 1 heure</translation>
    </message>
    <message>
        <source>notification.action.mute_today</source>
        <translation>Silence pour aujourd’hui</translation>
    </message>
    <message>
        <source>notification.caffeine.title</source>
        <translation>Limite de caféine atteinte</translation>
    </message>
    <message>
        <source>notification.caffeine.body %1 %2</source>
        <translation>Vous avez pris %1 mg de caféine aujourd’hui. Votre limite est de %2 mg.</translation>
    </message>
</context>
</TS>
