<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Nerlo</name>
    <message>
        <source>onboarding.window.title</source>
        <translation>Bienvenue dans Nerlo</translation>
    </message>
    <message>
        <source>onboarding.welcome.title</source>
        <translation>Bienvenue dans Nerlo</translation>
    </message>
    <message>
        <source>onboarding.welcome.tagline</source>
        <translation>Un rappel tout en douceur pour boire de l’eau, depuis la zone de notification de votre barre. Configurons tout en une minute.</translation>
    </message>
    <message>
        <source>onboarding.preferences.title</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>onboarding.preferences.subtitle</source>
        <translation>Choisissez l’apparence de Nerlo et s’il s’ouvre à la connexion. Vous pourrez modifier cela plus tard dans les Réglages.</translation>
    </message>
    <message>
        <source>onboarding.profile.title</source>
        <translation>À propos de vous</translation>
    </message>
    <message>
        <source>onboarding.profile.weight_label</source>
        <translation>Poids</translation>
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
        <translation>Âge</translation>
    </message>
    <message>
        <source>onboarding.profile.age_suffix</source>
        <translation>ans</translation>
    </message>
    <message>
        <source>onboarding.profile.sex_label</source>
        <translation>Sexe</translation>
    </message>
    <message>
        <source>onboarding.profile.sex_female</source>
        <translation>Femme</translation>
    </message>
    <message>
        <source>onboarding.profile.sex_male</source>
        <translation>Homme</translation>
    </message>
    <message>
        <source>onboarding.profile.activity_label</source>
        <translation>Activité</translation>
    </message>
    <message>
        <source>onboarding.profile.weight_helper</source>
        <translation>Votre objectif quotidien dépend de votre poids, de votre âge, de votre sexe et de votre activité. Vous pourrez le personnaliser plus tard.</translation>
    </message>
    <message>
        <source>onboarding.profile.weight_invalid</source>
        <translation>Saisissez un poids compris entre 30 et 250 kg (67 et 550 lb).</translation>
    </message>
    <message numerus="yes">
        <source>onboarding.units.glasses_count %lld</source>
        <translation>
            <numerusform>≈ %lld verre</numerusform>
            <numerusform>≈ %lld verres</numerusform>
        </translation>
    </message>
    <message>
        <source>onboarding.permissions.title</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>onboarding.permissions.subtitle</source>
        <translation>Nerlo vous rappelle de boire par une notification. Vous pouvez passer cette étape et l’autoriser plus tard.</translation>
    </message>
    <message>
        <source>onboarding.permissions.notifications_label</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>onboarding.permissions.notifications_description</source>
        <translation>Les rappels s’affichent sous forme de notifications, avec des boutons pour noter une boisson ou reporter.</translation>
    </message>
    <message>
        <source>onboarding.permissions.finish</source>
        <translation>Terminer</translation>
    </message>
    <message>
        <source>onboarding.reminders.title</source>
        <translation>Comment Nerlo doit-il vous le rappeler ?</translation>
    </message>
    <message>
        <source>onboarding.nav.back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>onboarding.nav.next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>onboarding.step_indicator.label</source>
        <translation>Étape</translation>
    </message>
    <message>
        <source>onboarding.error.invalid_weight</source>
        <translation>Nerlo ne peut pas enregistrer un poids hors de 30 à 250 kg. Revenez à l’étape du profil pour le corriger.</translation>
    </message>
    <message>
        <source>onboarding.error.invalid_age</source>
        <translation>Nerlo ne peut pas enregistrer un âge hors de 13 à 120 ans. Revenez à l’étape du profil pour le corriger.</translation>
    </message>
    <message>
        <source>onboarding.error.save_failed</source>
        <translation>Nerlo n’a pas pu enregistrer vos réglages. Veuillez réessayer.</translation>
    </message>
</context>
</TS>
