<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Nerlo</name>
    <message>
        <source>settings.general.day_start_caption</source>
        <translation>Les boissons avant cette heure comptent pour la veille. Une heure pile, de 3:00 à 6:00.</translation>
    </message>
    <message>
        <source>settings.general.day_start_label</source>
        <translation>La journée commence à</translation>
    </message>
    <message>
        <source>settings.general.group.basics</source>
        <translation>Apparence et comportement</translation>
    </message>
    <message>
        <source>settings.general.group.day</source>
        <translation>Votre journée</translation>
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
        <translation>Système</translation>
    </message>
    <message>
        <source>settings.general.language.turkish</source>
        <translation>Türkçe</translation>
    </message>
    <message>
        <source>settings.general.language_label</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>settings.general.launch_at_login_label</source>
        <translation>Lancer à l’ouverture de session</translation>
    </message>
    <message>
        <source>settings.general.login_item_error_approval</source>
        <translation>Nerlo a besoin de votre accord pour s’ouvrir à l’ouverture de session. Autorisez-le dans les réglages de démarrage de votre bureau.</translation>
    </message>
    <message>
        <source>settings.general.login_item_error_not_found</source>
        <translation>Nerlo n’a pas trouvé son propre programme à ouvrir à l’ouverture de session.</translation>
    </message>
    <message>
        <source>settings.general.menubar_text.off</source>
        <translation>Symbole seul</translation>
    </message>
    <message>
        <source>settings.general.menubar_text_caption</source>
        <translation>Ce que Nerlo affiche à côté de son symbole dans la barre.</translation>
    </message>
    <message>
        <source>settings.general.menubar_text_caption_tooltip</source>
        <translation>Ce que Nerlo affiche à côté de son symbole dans la barre. Cette barre n’a pas de place pour du texte à côté des symboles : Nerlo l’affiche dans l’infobulle de son symbole.</translation>
    </message>
    <message>
        <source>settings.general.menubar_text_label</source>
        <translation>Texte dans la barre</translation>
    </message>
    <message>
        <source>settings.general.menubar_tile.amount</source>
        <translation>Quantité du jour</translation>
    </message>
    <message>
        <source>settings.general.menubar_tile.percent</source>
        <translation>Part de l’objectif</translation>
    </message>
    <message>
        <source>settings.general.theme.dark</source>
        <translation>Sombre</translation>
    </message>
    <message>
        <source>settings.general.theme.light</source>
        <translation>Clair</translation>
    </message>
    <message>
        <source>settings.general.theme.system</source>
        <translation>Système</translation>
    </message>
    <message>
        <source>settings.general.theme_label</source>
        <translation>Thème</translation>
    </message>
    <message>
        <source>settings.reminders.caption</source>
        <translation>Comment et quand Nerlo vous rappelle de boire.</translation>
    </message>
    <message>
        <source>settings.reminders.end_time_label</source>
        <translation>Fin des heures calmes</translation>
    </message>
    <message>
        <source>settings.reminders.every_label</source>
        <translation>Rappeler au plus toutes les</translation>
    </message>
    <message>
        <source>settings.reminders.interruptions_label</source>
        <translation>Interruptions</translation>
    </message>
    <message>
        <source>settings.reminders.interval_label</source>
        <translation>Intervalle des rappels</translation>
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
        <translation>Une notification du bureau avec des boutons pour noter une boisson ou reporter.</translation>
    </message>
    <message>
        <source>settings.reminders.mode.notification_label</source>
        <translation>Notification</translation>
    </message>
    <message>
        <source>settings.reminders.mode.silent_description</source>
        <translation>Aucune notification ; seul le symbole de la barre montre où vous en êtes.</translation>
    </message>
    <message>
        <source>settings.reminders.mode.silent_label</source>
        <translation>Silencieux</translation>
    </message>
    <message>
        <source>settings.reminders.mode_section</source>
        <translation>Type de rappel</translation>
    </message>
    <message>
        <source>settings.reminders.pause_calls_caption</source>
        <translation>Retient les rappels pendant qu’un logiciel de réunion ou d’appel est utilisé.</translation>
    </message>
    <message>
        <source>settings.reminders.pause_calls_label</source>
        <translation>Pause pendant les appels</translation>
    </message>
    <message>
        <source>settings.reminders.pause_fullscreen_caption</source>
        <translation>Retient les rappels tant qu’une fenêtre occupe tout l’écran.</translation>
    </message>
    <message>
        <source>settings.reminders.pause_fullscreen_label</source>
        <translation>Pause en plein écran</translation>
    </message>
    <message>
        <source>settings.reminders.preview_caption</source>
        <translation>Voici à quoi ressemble un rappel.</translation>
    </message>
    <message>
        <source>settings.reminders.preview_now</source>
        <translation>maintenant</translation>
    </message>
    <message>
        <source>settings.reminders.quiet_hours_caption</source>
        <translation>Aucun rappel entre ces heures.</translation>
    </message>
    <message>
        <source>settings.reminders.quiet_hours_error_equal</source>
        <translation>Le début et la fin sont identiques : il n’y a donc pas d’heures calmes.</translation>
    </message>
    <message>
        <source>settings.reminders.quiet_hours_label</source>
        <translation>Heures calmes</translation>
    </message>
    <message>
        <source>settings.reminders.start_time_label</source>
        <translation>Début des heures calmes</translation>
    </message>
    <message>
        <source>settings.reminders.title</source>
        <translation>Rappels</translation>
    </message>
    <message>
        <source>settings.reminders.when_heading</source>
        <translation>Quand</translation>
    </message>
    <message>
        <source>settings.tab.general.caption</source>
        <translation>Apparence, langue et démarrage de Nerlo.</translation>
    </message>
</context>
</TS>
