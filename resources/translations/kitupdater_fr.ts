<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Nerlo</name>
    <message>
        <source>updater.title</source>
        <translation>Mise à jour logicielle</translation>
    </message>
    <message>
        <source>updater.close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>updater.available.heading</source>
        <translation>%1 %2 est disponible</translation>
    </message>
    <message>
        <source>updater.available.current</source>
        <translation>Vous avez la version %1.</translation>
    </message>
    <message>
        <source>updater.notes</source>
        <translation>Notes de version</translation>
    </message>
    <message>
        <source>updater.download</source>
        <translation>Télécharger</translation>
    </message>
    <message>
        <source>updater.install</source>
        <translation>Installer</translation>
    </message>
    <message>
        <source>updater.install.help</source>
        <translation>Ouvre la page de la version dans votre navigateur</translation>
    </message>
    <message>
        <source>updater.downloading</source>
        <translation>Téléchargement…</translation>
    </message>
    <message>
        <source>updater.downloaded</source>
        <translation>Téléchargé et vérifié : %1</translation>
    </message>
    <message>
        <source>updater.badSignature</source>
        <translation>Le fichier téléchargé n’a pas de signature valide et a été supprimé.</translation>
    </message>
    <message>
        <source>updater.downloadFailed</source>
        <translation>Le téléchargement a échoué. Veuillez réessayer plus tard.</translation>
    </message>
    <message>
        <source>updater.upToDate.heading</source>
        <translation>Vous êtes à jour</translation>
    </message>
    <message>
        <source>updater.upToDate.body</source>
        <translation>%1 %2 est la version la plus récente.</translation>
    </message>
    <message>
        <source>updater.failed.heading</source>
        <translation>Échec de la recherche de mises à jour</translation>
    </message>
    <message>
        <source>updater.failed.body</source>
        <translation>Les informations de mise à jour n’ont pas pu être chargées. Veuillez réessayer plus tard.</translation>
    </message>
</context>
</TS>
