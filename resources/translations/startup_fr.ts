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
        <source>store.open_failed.message</source>
        <translation>Nerlo n’a pas pu ouvrir le fichier qui contient vos boissons et votre profil : il ne peut donc pas démarrer. Le fichier a été laissé tel quel. Si le disque est plein, libérez de l’espace, puis relancez Nerlo.</translation>
    </message>
    <message>
        <source>store.open_failed.file</source>
        <translation>Fichier :</translation>
    </message>
    <message>
        <source>store.open_failed.reason</source>
        <translation>Erreur :</translation>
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
