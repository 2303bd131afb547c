<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Nerlo</name>
    <message>
        <source>store.open_failed.title</source>
        <translation>Nerlo ne peut pas démarrer</translation>
    </message>
    <message>
        <source>store.open_failed.damaged</source>
        <translation>Le fichier qui contient vos boissons et votre profil est endommagé, Nerlo ne peut donc pas l’ouvrir. Nerlo l’a laissé tel quel : si vous en avez une sauvegarde, mettez-la à sa place, puis relancez Nerlo.</translation>
    </message>
    <message>
        <source>store.open_failed.newer_version</source>
        <translation>Vos boissons et votre profil ont été enregistrés par une version plus récente de Nerlo, que celle-ci ne sait pas lire. Réinstallez la version plus récente pour les retrouver. Le fichier a été laissé tel quel.</translation>
    </message>
    <message>
        <source>store.open_failed.unreadable</source>
        <translation>Nerlo n’a pas pu lire le fichier qui contient vos boissons et votre profil. Le fichier a été laissé tel quel. Vérifiez le disque sur lequel il se trouve, puis relancez Nerlo.</translation>
    </message>
    <message>
        <source>store.open_failed.disk_full</source>
        <translation>Le disque est plein, Nerlo ne peut donc pas ouvrir le fichier qui contient vos boissons et votre profil. Libérez de l’espace, puis relancez Nerlo.</translation>
    </message>
    <message>
        <source>store.open_failed.no_access</source>
        <translation>Nerlo n’a pas le droit de lire ou de modifier le fichier qui contient vos boissons et votre profil, ni son dossier. Vérifiez que les deux vous appartiennent et que vous pouvez y écrire, puis relancez Nerlo.</translation>
    </message>
    <message>
        <source>store.open_failed.no_data_folder</source>
        <translation>Nerlo ne sait pas où conserver vos boissons et votre profil : ni HOME ni XDG_DATA_HOME n’est défini. Nerlo n’utilise pas de dossier partagé auquel d’autres utilisateurs pourraient accéder. Lancez Nerlo depuis votre session de bureau.</translation>
    </message>
    <message>
        <source>store.open_failed.runtime_folder_foreign</source>
        <translation>Le dossier dans lequel Nerlo travaille pendant son exécution appartient à un autre utilisateur : Nerlo ne l’utilisera donc pas. Faites-le supprimer (il ne contient rien qui vous appartienne), puis relancez Nerlo.</translation>
    </message>
    <message>
        <source>store.open_failed.file</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>store.open_failed.folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>store.open_failed.show_folder</source>
        <translation>Afficher le dossier</translation>
    </message>
    <message>
        <source>store.open_failed.details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>store.open_failed.copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>store.open_failed.copied</source>
        <translation>Copié</translation>
    </message>
    <message>
        <source>store.open_failed.copy.help</source>
        <translation>Copie les détails dans le presse-papiers, pour un rapport de bug.</translation>
    </message>
    <message>
        <source>store.open_failed.quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>store.failed.notice</source>
        <translation>Nerlo n’a pas pu lire ou enregistrer vos boissons. Leur fichier est peut-être endommagé, ou le disque plein.</translation>
    </message>
</context>
</TS>
