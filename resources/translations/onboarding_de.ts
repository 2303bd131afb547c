<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Nerlo</name>
    <message>
        <source>onboarding.window.title</source>
        <translation>Willkommen bei Nerlo</translation>
    </message>
    <message>
        <source>onboarding.welcome.title</source>
        <translation>Willkommen bei Nerlo</translation>
    </message>
    <message>
        <source>onboarding.welcome.tagline</source>
        <translation>Eine sanfte Erinnerung ans Trinken, direkt aus dem Infobereich deiner Leiste. Richten wir alles in einer Minute ein.</translation>
    </message>
    <message>
        <source>onboarding.preferences.title</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>onboarding.preferences.subtitle</source>
        <translation>Wähle das Aussehen von Nerlo und ob es bei der Anmeldung startet. Du kannst das später in den Einstellungen ändern.</translation>
    </message>
    <message>
        <source>onboarding.profile.title</source>
        <translation>Über dich</translation>
    </message>
    <message>
        <source>onboarding.profile.weight_label</source>
        <translation>Gewicht</translation>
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
        <translation>Alter</translation>
    </message>
    <message>
        <source>onboarding.profile.age_suffix</source>
        <translation>Jahre</translation>
    </message>
    <message>
        <source>onboarding.profile.sex_label</source>
        <translation>Geschlecht</translation>
    </message>
    <message>
        <source>onboarding.profile.sex_female</source>
        <translation>Weiblich</translation>
    </message>
    <message>
        <source>onboarding.profile.sex_male</source>
        <translation>Männlich</translation>
    </message>
    <message>
        <source>onboarding.profile.activity_label</source>
        <translation>Aktivität</translation>
    </message>
    <message>
        <source>onboarding.profile.weight_helper</source>
        <translation>Dein Tagesziel ergibt sich aus Gewicht, Alter, Geschlecht und Aktivität. Später kannst du ein eigenes Ziel festlegen.</translation>
    </message>
    <message>
        <source>onboarding.profile.weight_invalid</source>
        <translation>Gib ein Gewicht zwischen 30 und 250 kg (67 und 550 lb) ein.</translation>
    </message>
    <message numerus="yes">
        <source>onboarding.units.glasses_count %lld</source>
        <translation>
            <numerusform>≈ %lld Glas</numerusform>
            <numerusform>≈ %lld Gläser</numerusform>
        </translation>
    </message>
    <message>
        <source>onboarding.permissions.title</source>
        <translation>Benachrichtigungen</translation>
    </message>
    <message>
        <source>onboarding.permissions.subtitle</source>
        <translation>Nerlo erinnert dich mit einer Benachrichtigung ans Trinken. Du kannst das überspringen und später erlauben.</translation>
    </message>
    <message>
        <source>onboarding.permissions.notifications_label</source>
        <translation>Benachrichtigungen</translation>
    </message>
    <message>
        <source>onboarding.permissions.notifications_description</source>
        <translation>Trinkerinnerungen erscheinen als Benachrichtigungen, mit Knöpfen zum Eintragen oder Verschieben.</translation>
    </message>
    <message>
        <source>onboarding.permissions.finish</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>onboarding.reminders.title</source>
        <translation>Wie soll Nerlo dich erinnern?</translation>
    </message>
    <message>
        <source>onboarding.nav.back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>onboarding.nav.next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>onboarding.step_indicator.label</source>
        <translation>Schritt</translation>
    </message>
    <message>
        <source>onboarding.error.invalid_weight</source>
        <translation>Nerlo kann kein Gewicht außerhalb von 30–250 kg speichern. Geh zum Profilschritt zurück, um es zu korrigieren.</translation>
    </message>
    <message>
        <source>onboarding.error.invalid_age</source>
        <translation>Nerlo kann kein Alter außerhalb von 13–120 speichern. Geh zum Profilschritt zurück, um es zu korrigieren.</translation>
    </message>
    <message>
        <source>onboarding.error.save_failed</source>
        <translation>Nerlo konnte deine Einstellungen nicht speichern. Bitte versuche es noch einmal.</translation>
    </message>
</context>
</TS>
