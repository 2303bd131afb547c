<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Nerlo</name>
    <message>
        <source>stats.streak.day_one_hint</source>
        <translation>Un nouveau jour : notez votre première boisson</translation>
    </message>
    <message>
        <source>stats.label.behind_target</source>
        <translation>En retard sur l’objectif</translation>
    </message>
    <message>
        <source>stats.label.on_track</source>
        <translation>En bonne voie</translation>
    </message>
    <message>
        <source>stats.label.goal_hit</source>
        <translation>Objectif atteint</translation>
    </message>
    <message>
        <source>stats.label.goal_hit_bonus</source>
        <translation>Objectif dépassé, bravo !</translation>
    </message>
    <message>
        <source>stats.label.hydration_progress</source>
        <translation>Progression d’hydratation</translation>
    </message>
    <message>
        <source>progress.accessibility.label</source>
        <translation>Progression du jour</translation>
    </message>
    <message>
        <source>permission.notification.title</source>
        <translation>Notifications désactivées : aucun rappel ne s’affichera</translation>
    </message>
    <message>
        <source>permission.open_settings</source>
        <translation>Ouvre les réglages des notifications</translation>
    </message>
    <message>
        <source>permission.banner.dismiss</source>
        <translation>Masquer</translation>
    </message>
    <message>
        <source>menu.statistics</source>
        <translation>Statistiques</translation>
    </message>
    <message>
        <source>menu.settings</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>menubar.menu.quit</source>
        <translation>Quitter Nerlo</translation>
    </message>
    <message>
        <source>popover.quickadd.label</source>
        <translation>Ajout rapide</translation>
    </message>
    <message>
        <source>popover.quickadd.pin_a_drink</source>
        <translation>Épinglez une boisson</translation>
    </message>
    <message>
        <source>popover.quickadd.pin_a_drink_in_settings_a11y</source>
        <translation>Épinglez une boisson à l’ajout rapide dans les réglages</translation>
    </message>
    <message>
        <source>popover.quickadd.custom</source>
        <translation>Quantité libre</translation>
    </message>
    <message>
        <source>popover.quickadd.added_format</source>
        <translation>%@ ajouté</translation>
    </message>
    <message>
        <source>popover.quickadd.recents_heading</source>
        <translation>Récents aujourd’hui</translation>
    </message>
    <message>
        <source>quickadd.custom.empty</source>
        <translation>Aucune quantité libre aujourd’hui</translation>
    </message>
    <message>
        <source>popover.customamount.caption</source>
        <translation>Notez n’importe quelle quantité de boisson</translation>
    </message>
    <message>
        <source>popover.customamount.range %@ %@ %@</source>
        <translation>%1$@ à %2$@ %3$@</translation>
    </message>
    <message>
        <source>popover.customamount.drink_label</source>
        <translation>Boisson</translation>
    </message>
    <message>
        <source>popover.timeline.title</source>
        <translation>Aujourd’hui</translation>
    </message>
    <message>
        <source>popover.timeline.empty</source>
        <translation>Rien de noté pour l’instant</translation>
    </message>
    <message>
        <source>empty.today.no_logs</source>
        <translation>Vos boissons du jour apparaîtront ici.</translation>
    </message>
    <message>
        <source>timeline.entry.custom_name</source>
        <translation>Quantité libre</translation>
    </message>
    <message>
        <source>timeline.entry.counted_hint</source>
        <translation>compte pour %@</translation>
    </message>
    <message>
        <source>timeline.entry.edit_hint</source>
        <translation>Ouvre l’entrée pour la modifier ou la supprimer</translation>
    </message>
    <message numerus="yes">
        <source>timeline.list.a11y %lld %lld %lld</source>
        <translation>
            <numerusform>Entrée %1$lld sur %3$lld</numerusform>
            <numerusform>Entrées %lld à %lld sur %lld</numerusform>
        </translation>
    </message>
    <message>
        <source>timeline.entry.position %lld %lld</source>
        <translation>Entrée %lld sur %lld</translation>
    </message>
    <message numerus="yes">
        <source>popover.caffeine.a11y %lld %lld</source>
        <translation>
            <numerusform>Caféine aujourd’hui : %lld sur %lld mg</numerusform>
            <numerusform>Caféine aujourd’hui : %lld sur %lld mg</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>popover.caffeine.help %lld</source>
        <translation>
            <numerusform>Caféine notée aujourd’hui ; votre limite quotidienne est de %lld mg</numerusform>
            <numerusform>Caféine notée aujourd’hui ; votre limite quotidienne est de %lld mg</numerusform>
        </translation>
    </message>
    <message>
        <source>popover.undo.button</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>common.add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>common.delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>timeline.entry.delete_title</source>
        <translation>Supprimer cette entrée ?</translation>
    </message>
    <message>
        <source>log_editor.delete_confirm</source>
        <translation>La boisson ne comptera plus pour votre journée.</translation>
    </message>
    <message>
        <source>log_editor.title_add</source>
        <translation>Ajouter une entrée</translation>
    </message>
    <message>
        <source>log_editor.title_edit</source>
        <translation>Modifier l’entrée</translation>
    </message>
    <message>
        <source>log_editor.drink_label</source>
        <translation>Boisson</translation>
    </message>
    <message>
        <source>log_editor.amount_label</source>
        <translation>Quantité</translation>
    </message>
    <message>
        <source>log_editor.time_label</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>log_editor.time_future_error</source>
        <translation>Cette heure n’est pas encore passée.</translation>
    </message>
    <message>
        <source>log_editor.save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>preset.pin.accessibility.label</source>
        <translation>Épingler à l’ajout rapide</translation>
    </message>
    <message>
        <source>preset.pin.state.pinned</source>
        <translation>Épinglée</translation>
    </message>
    <message>
        <source>preset.pin.state.unpinned</source>
        <translation>Non épinglée</translation>
    </message>
</context>
</TS>
