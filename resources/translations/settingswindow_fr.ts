<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Nerlo</name>
    <message>
        <source>settings.window.title</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>settings.sidebar.title</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>settings.tab.general</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>settings.sidebar.profile</source>
        <translation>Profil et objectif</translation>
    </message>
    <message>
        <source>settings.sidebar.my_drinks</source>
        <translation>Mes boissons</translation>
    </message>
    <message>
        <source>settings.sidebar.reminders</source>
        <translation>Rappels</translation>
    </message>
    <message>
        <source>settings.sidebar.permissions</source>
        <translation>Autorisations</translation>
    </message>
    <message>
        <source>settings.sidebar.about</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>settings.sidebar.tip</source>
        <translation>Laisser un pourboire</translation>
    </message>
    <message>
        <source>settings.permissions.title</source>
        <translation>Autorisations</translation>
    </message>
    <message>
        <source>settings.permissions.caption</source>
        <translation>Ce que Nerlo peut utiliser sur cet ordinateur.</translation>
    </message>
    <message>
        <source>settings.permissions.notifications.title</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>settings.permissions.notifications.description</source>
        <translation>Les rappels pour boire arrivent sous forme de notifications.</translation>
    </message>
    <message>
        <source>settings.permissions.action.allow</source>
        <translation>Autoriser</translation>
    </message>
    <message>
        <source>settings.permissions.action.open_system_settings</source>
        <translation>Ouvrir les Réglages système</translation>
    </message>
    <message>
        <source>settings.permissions.status.granted</source>
        <translation>Autorisées</translation>
    </message>
    <message>
        <source>settings.permissions.status.denied</source>
        <translation>Non autorisées</translation>
    </message>
    <message>
        <source>about.panel.version %@</source>
        <translation>Version %@</translation>
    </message>
    <message>
        <source>settings.about.byline</source>
        <translation>Un compagnon bienveillant pour boire assez d’eau.</translation>
    </message>
    <message>
        <source>settings.about.updates_heading</source>
        <translation>Mises à jour</translation>
    </message>
    <message>
        <source>settings.about.updates_row</source>
        <translation>Mise à jour logicielle</translation>
    </message>
    <message>
        <source>settings.about.check_updates.idle</source>
        <translation>Vérifiez si une version plus récente existe.</translation>
    </message>
    <message>
        <source>settings.about.check_updates.checking</source>
        <translation>Recherche de mises à jour…</translation>
    </message>
    <message>
        <source>settings.about.check_updates.up_to_date %@</source>
        <translation>Nerlo %@ est à jour.</translation>
    </message>
    <message>
        <source>settings.about.check_updates.available %@</source>
        <translation>La version %@ est disponible.</translation>
    </message>
    <message>
        <source>settings.about.check_updates.failed</source>
        <translation>La vérification a échoué. Réessayez plus tard.</translation>
    </message>
    <message>
        <source>settings.about.check_updates</source>
        <translation>Rechercher des mises à jour</translation>
    </message>
    <message>
        <source>settings.about.check_updates.install</source>
        <translation>Installer la mise à jour</translation>
    </message>
    <message>
        <source>settings.about.check_updates.retry</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>settings.about.updates_from_system</source>
        <translation>Les mises à jour arrivent avec les paquets de votre système.</translation>
    </message>
    <message>
        <source>settings.about.links_heading</source>
        <translation>Liens</translation>
    </message>
    <message>
        <source>settings.about.website_link</source>
        <translation>Site web</translation>
    </message>
    <message>
        <source>settings.about.privacy_link</source>
        <translation>Politique de confidentialité</translation>
    </message>
    <message>
        <source>settings.about.terms_link</source>
        <translation>Conditions d’utilisation</translation>
    </message>
    <message>
        <source>settings.about.support_link</source>
        <translation>Contacter l’assistance</translation>
    </message>
    <message>
        <source>settings.about.more_apps_link</source>
        <translation>Autres apps</translation>
    </message>
    <message>
        <source>settings.about.copyright</source>
        <translation>© Quendrel Studio. Tous droits réservés.</translation>
    </message>
    <message>
        <source>settings.about.tip_link</source>
        <translation>Laisser un pourboire</translation>
    </message>
    <message>
        <source>settings.about.feedback_link</source>
        <translation>Envoyer un avis</translation>
    </message>
</context>
</TS>
