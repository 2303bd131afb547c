<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Nerlo</name>
    <message>
        <source>settings.drinks.editor_title_add</source>
        <translation>Añadir bebida</translation>
    </message>
    <message>
        <source>settings.drinks.editor_title_edit</source>
        <translation>Editar bebida</translation>
    </message>
    <message>
        <source>settings.drinks.icon_label</source>
        <translation>Icono</translation>
    </message>
    <message>
        <source>settings.drinks.name_placeholder</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>settings.drinks.volume_label</source>
        <translation>Volumen</translation>
    </message>
    <message>
        <source>settings.drinks.kind_label</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>settings.drinks.caffeine_label</source>
        <translation>Cafeína</translation>
    </message>
    <message>
        <source>settings.drinks.hydration_factor_label</source>
        <translation>Factor de hidratación</translation>
    </message>
    <message>
        <source>settings.drinks.hydration_ratio_disclaimer</source>
        <translation>El factor de hidratación estima qué parte de una bebida cuenta para tu objetivo. No es un consejo médico.</translation>
    </message>
    <message>
        <source>settings.drinks.error.empty_name</source>
        <translation>Escribe un nombre para la bebida.</translation>
    </message>
    <message>
        <source>settings.drinks.error.invalid_volume</source>
        <translation>Indica un volumen entre 50 y 2.000 ml.</translation>
    </message>
    <message>
        <source>settings.drinks.max_limit_error</source>
        <translation>Puedes tener hasta 8 bebidas. Elimina una para añadir otra.</translation>
    </message>
    <message>
        <source>settings.drinks.error.unknown</source>
        <translation>No se pudo guardar la bebida. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>settings.drinks.delete_button</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>settings.drinks.editor_cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>settings.drinks.editor_save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>settings.drinks.delete_title</source>
        <translation>¿Eliminar bebida?</translation>
    </message>
    <message>
        <source>settings.drinks.delete_message %@</source>
        <translation>«%@» se quitará de tus bebidas. Las bebidas ya registradas se quedan en tu historial.</translation>
    </message>
    <message>
        <source>settings.drinks.delete_confirm</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>emoji_picker.emoji_title</source>
        <translation>Emoji</translation>
    </message>
    <message>
        <source>settings.drinks.default_badge</source>
        <translation>Predeterminada</translation>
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
        <translation>Editar</translation>
    </message>
    <message numerus="yes">
        <source>settings.drinks.header_caption %lld %lld</source>
        <translation>
            <numerusform>%lld de %lld bebidas</numerusform>
            <numerusform>%lld de %lld bebidas</numerusform>
        </translation>
    </message>
    <message>
        <source>settings.drinks.add_button</source>
        <translation>Añadir bebida</translation>
    </message>
    <message>
        <source>settings.drinks.quick_add_heading</source>
        <translation>Añadir rápido</translation>
    </message>
    <message>
        <source>settings.drinks.quick_add_caption</source>
        <translation>Las bebidas fijadas aparecen como botones de Añadir rápido en la ventana de Nerlo de la bandeja.</translation>
    </message>
    <message>
        <source>settings.drinks.quick_add_empty</source>
        <translation>Aún no hay bebidas fijadas. Usa la chincheta de la lista de abajo.</translation>
    </message>
    <message>
        <source>settings.drinks.list_heading</source>
        <translation>Tus bebidas</translation>
    </message>
    <message>
        <source>settings.drinks.empty_title</source>
        <translation>Aún no hay bebidas</translation>
    </message>
    <message>
        <source>settings.drinks.empty_message</source>
        <translation>Añade las bebidas que tomas más a menudo para registrarlas con un clic.</translation>
    </message>
    <message>
        <source>settings.drinks.caffeine_heading</source>
        <translation>Cafeína</translation>
    </message>
    <message>
        <source>settings.drinks.caffeine_toggle</source>
        <translation>Registrar cafeína</translation>
    </message>
    <message>
        <source>settings.drinks.caffeine_toggle_caption</source>
        <translation>Muestra la cafeína de tus bebidas y la cuenta cada día.</translation>
    </message>
    <message>
        <source>settings.drinks.caffeine_limit_label</source>
        <translation>Límite diario</translation>
    </message>
    <message>
        <source>settings.drinks.caffeine_limit_caption</source>
        <translation>La mayoría de los adultos pueden tomar hasta 400 mg al día.</translation>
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
        <translation>Perfil y objetivo</translation>
    </message>
    <message>
        <source>settings.profile.caption</source>
        <translation>Tu objetivo diario y los datos corporales con los que se calcula.</translation>
    </message>
    <message>
        <source>settings.profile.loading</source>
        <translation>Cargando perfil…</translation>
    </message>
    <message>
        <source>settings.goal.card.manual_caption</source>
        <translation>Este objetivo lo has fijado tú.</translation>
    </message>
    <message>
        <source>settings.goal.card.auto_caption</source>
        <translation>Calculado a partir de tu peso, edad, sexo y actividad.</translation>
    </message>
    <message>
        <source>settings.goal.manual_label</source>
        <translation>Objetivo diario</translation>
    </message>
    <message>
        <source>settings.goal.mode.auto</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>settings.goal.mode.manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>settings.units.metric</source>
        <translation>Métrico</translation>
    </message>
    <message>
        <source>settings.units.metric_caption</source>
        <translation>Mililitros y kilogramos</translation>
    </message>
    <message>
        <source>settings.units.imperial</source>
        <translation>Imperial</translation>
    </message>
    <message>
        <source>settings.units.imperial_caption</source>
        <translation>Onzas líquidas y libras</translation>
    </message>
    <message>
        <source>settings.profile.toast_saved %@</source>
        <translation>Guardado. Tu objetivo diario es %@.</translation>
    </message>
    <message>
        <source>settings.profile.weight_label</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>settings.profile.age_label</source>
        <translation>Edad</translation>
    </message>
    <message>
        <source>settings.profile.sex_label</source>
        <translation>Sexo</translation>
    </message>
    <message>
        <source>settings.profile.activity_label</source>
        <translation>Actividad</translation>
    </message>
    <message>
        <source>settings.profile.activity_level.low</source>
        <translation>Baja</translation>
    </message>
    <message>
        <source>settings.profile.activity_level.moderate</source>
        <translation>Moderada</translation>
    </message>
    <message>
        <source>settings.profile.activity_level.high</source>
        <translation>Alta</translation>
    </message>
</context>
</TS>
