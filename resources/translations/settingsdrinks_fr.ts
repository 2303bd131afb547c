<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Nerlo</name>
    <message>
        <source>settings.drinks.editor_title_add</source>
        <translation>Ajouter une boisson</translation>
    </message>
    <message>
        <source>settings.drinks.editor_title_edit</source>
        <translation>Modifier la boisson</translation>
    </message>
    <message>
        <source>settings.drinks.icon_label</source>
        <translation>Icône</translation>
    </message>
    <message>
        <source>settings.drinks.name_placeholder</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>settings.drinks.volume_label</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>settings.drinks.kind_label</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>settings.drinks.caffeine_label</source>
        <translation>Caféine</translation>
    </message>
    <message>
        <source>settings.drinks.hydration_factor_label</source>
        <translation>Facteur d’hydratation</translation>
    </message>
    <message>
        <source>settings.drinks.hydration_ratio_disclaimer</source>
        <translation>Le facteur d’hydratation estime la part d’une boisson qui compte pour votre objectif. Ce n’est pas un avis médical.</translation>
    </message>
    <message>
        <source>settings.drinks.error.empty_name</source>
        <translation>Saisissez un nom pour la boisson.</translation>
    </message>
    <message>
        <source>settings.drinks.error.invalid_volume</source>
        <translation>Saisissez un volume entre 50 et 2 000 ml.</translation>
    </message>
    <message>
        <source>settings.drinks.max_limit_error</source>
        <translation>Vous pouvez garder jusqu’à 8 boissons. Supprimez-en une pour en ajouter une autre.</translation>
    </message>
    <message>
        <source>settings.drinks.error.unknown</source>
        <translation>La boisson n’a pas pu être enregistrée. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>settings.drinks.delete_button</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>settings.drinks.editor_cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>settings.drinks.editor_save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>settings.drinks.delete_title</source>
        <translation>Supprimer la boisson ?</translation>
    </message>
    <message>
        <source>settings.drinks.delete_message %@</source>
        <translation>« %@ » sera retirée de vos boissons. Les boissons déjà notées restent dans votre historique.</translation>
    </message>
    <message>
        <source>settings.drinks.delete_confirm</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>emoji_picker.emoji_title</source>
        <translation>Emoji</translation>
    </message>
    <message>
        <source>settings.drinks.default_badge</source>
        <translation>Par défaut</translation>
    </message>
    <message numerus="yes">
        <source>settings.drinks.caffeine_badge %lld</source>
        <translation>
            <numerusform>%lld mg</numerusform>
            <numerusform>%lld mg</numerusform>
        </translation>
    </message>
    <message>
        <source>settings.drinks.edit_button</source>
        <translation>Modifier</translation>
    </message>
    <message numerus="yes">
        <source>settings.drinks.header_caption %lld %lld</source>
        <translation>
            <numerusform>%lld boisson sur %lld</numerusform>
            <numerusform>%lld boissons sur %lld</numerusform>
        </translation>
    </message>
    <message>
        <source>settings.drinks.add_button</source>
        <translation>Ajouter une boisson</translation>
    </message>
    <message>
        <source>settings.drinks.quick_add_heading</source>
        <translation>Ajout rapide</translation>
    </message>
    <message>
        <source>settings.drinks.quick_add_caption</source>
        <translation>Les boissons épinglées apparaissent comme boutons d’ajout rapide dans la fenêtre de Nerlo de la zone de notification.</translation>
    </message>
    <message>
        <source>settings.drinks.quick_add_empty</source>
        <translation>Aucune boisson épinglée pour l’instant. Utilisez l’épingle dans la liste ci-dessous.</translation>
    </message>
    <message>
        <source>settings.drinks.list_heading</source>
        <translation>Vos boissons</translation>
    </message>
    <message>
        <source>settings.drinks.empty_title</source>
        <translation>Aucune boisson pour l’instant</translation>
    </message>
    <message>
        <source>settings.drinks.empty_message</source>
        <translation>Ajoutez les boissons que vous prenez le plus souvent pour les noter en un clic.</translation>
    </message>
    <message>
        <source>settings.drinks.caffeine_heading</source>
        <translation>Caféine</translation>
    </message>
    <message>
        <source>settings.drinks.caffeine_toggle</source>
        <translation>Suivre la caféine</translation>
    </message>
    <message>
        <source>settings.drinks.caffeine_toggle_caption</source>
        <translation>Affiche la caféine de vos boissons et la compte chaque jour.</translation>
    </message>
    <message>
        <source>settings.drinks.caffeine_limit_label</source>
        <translation>Limite quotidienne</translation>
    </message>
    <message>
        <source>settings.drinks.caffeine_limit_caption</source>
        <translation>La plupart des adultes peuvent consommer jusqu’à 400 mg par jour.</translation>
    </message>
    <message>
        <source>unit.suffix.oz</source>
        <translation>oz</translation>
    </message>
    <message>
        <source>unit.suffix.mg</source>
        <translation>mg</translation>
    </message>
    <message>
        <source>unit.suffix.percent</source>
        <translation>%</translation>
    </message>
    <message>
        <source>settings.profile.title</source>
        <translation>Profil et objectif</translation>
    </message>
    <message>
        <source>settings.profile.caption</source>
        <translation>Votre objectif quotidien et les données corporelles d’où il est calculé.</translation>
    </message>
    <message>
        <source>settings.profile.loading</source>
        <translation>Chargement du profil…</translation>
    </message>
    <message>
        <source>settings.goal.card.manual_caption</source>
        <translation>Vous avez fixé cet objectif vous-même.</translation>
    </message>
    <message>
        <source>settings.goal.card.auto_caption</source>
        <translation>Calculé d’après votre poids, âge, sexe et activité.</translation>
    </message>
    <message>
        <source>settings.goal.manual_label</source>
        <translation>Objectif quotidien</translation>
    </message>
    <message>
        <source>settings.goal.mode.auto</source>
        <translation>Automatique</translation>
    </message>
    <message>
        <source>settings.goal.mode.manual</source>
        <translation>Manuel</translation>
    </message>
    <message>
        <source>settings.units.metric</source>
        <translation>Métrique</translation>
    </message>
    <message>
        <source>settings.units.metric_caption</source>
        <translation>Millilitres et kilogrammes</translation>
    </message>
    <message>
        <source>settings.units.imperial</source>
        <translation>Impérial</translation>
    </message>
    <message>
        <source>settings.units.imperial_caption</source>
        <translation>Onces liquides et livres</translation>
    </message>
    <message>
        <source>settings.profile.toast_saved %@</source>
        <translation>Enregistré. Votre objectif quotidien est de %@.</translation>
    </message>
    <message>
        <source>settings.profile.weight_label</source>
        <translation>Poids</translation>
    </message>
    <message>
        <source>settings.profile.age_label</source>
        <translation>Âge</translation>
    </message>
    <message>
        <source>settings.profile.sex_label</source>
        <translation>Sexe</translation>
    </message>
    <message>
        <source>settings.profile.activity_label</source>
        <translation>Activité</translation>
    </message>
    <message>
        <source>settings.profile.activity_level.low</source>
        <translation>Faible</translation>
    </message>
    <message>
        <source>settings.profile.activity_level.moderate</source>
        <translation>Modérée</translation>
    </message>
    <message>
        <source>settings.profile.activity_level.high</source>
        <translation>Élevée</translation>
    </message>
</context>
</TS>
