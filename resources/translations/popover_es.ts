<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Nerlo</name>
    <message>
        <source>stats.streak.day_one_hint</source>
        <translation>Un nuevo día: registra tu primera bebida</translation>
    </message>
    <message>
        <source>stats.label.behind_target</source>
        <translation>Por debajo del objetivo</translation>
    </message>
    <message>
        <source>stats.label.on_track</source>
        <translation>Vas bien</translation>
    </message>
    <message>
        <source>stats.label.goal_hit</source>
        <translation>Objetivo alcanzado</translation>
    </message>
    <message>
        <source>stats.label.goal_hit_bonus</source>
        <translation>¡Objetivo superado!</translation>
    </message>
    <message>
        <source>stats.label.hydration_progress</source>
        <translation>Progreso de hidratación</translation>
    </message>
    <message>
        <source>progress.accessibility.label</source>
        <translation>Progreso diario</translation>
    </message>
    <message>
        <source>permission.notification.title</source>
        <translation>Las notificaciones están desactivadas: no verás recordatorios</translation>
    </message>
    <message>
        <source>permission.open_settings</source>
        <translation>Abre los ajustes de notificaciones</translation>
    </message>
    <message>
        <source>permission.banner.dismiss</source>
        <translation>Descartar</translation>
    </message>
    <message>
        <source>menu.statistics</source>
        <translation>Estadísticas</translation>
    </message>
    <message>
        <source>menu.settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>menubar.menu.quit</source>
        <translation>Salir de Nerlo</translation>
    </message>
    <message>
        <source>popover.quickadd.label</source>
        <translation>Añadir rápido</translation>
    </message>
    <message>
        <source>popover.quickadd.pin_a_drink</source>
        <translation>Fija una bebida</translation>
    </message>
    <message>
        <source>popover.quickadd.pin_a_drink_in_settings_a11y</source>
        <translation>Fija una bebida en Añadir rápido desde Ajustes</translation>
    </message>
    <message>
        <source>popover.quickadd.custom</source>
        <translation>Cantidad libre</translation>
    </message>
    <message>
        <source>popover.quickadd.added_format</source>
        <translation>Añadido: %@</translation>
    </message>
    <message>
        <source>popover.quickadd.recents_heading</source>
        <translation>Recientes de hoy</translation>
    </message>
    <message>
        <source>quickadd.custom.empty</source>
        <translation>Aún no hay cantidades libres hoy</translation>
    </message>
    <message>
        <source>popover.customamount.caption</source>
        <translation>Registra cualquier cantidad de cualquier bebida</translation>
    </message>
    <message>
        <source>popover.customamount.range %@ %@ %@</source>
        <translation>%1$@–%2$@ %3$@</translation>
    </message>
    <message>
        <source>popover.customamount.drink_label</source>
        <translation>Bebida</translation>
    </message>
    <message>
        <source>popover.timeline.title</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>popover.timeline.empty</source>
        <translation>Aún no hay entradas</translation>
    </message>
    <message>
        <source>empty.today.no_logs</source>
        <translation>Aquí aparecerán tus bebidas de hoy.</translation>
    </message>
    <message>
        <source>timeline.entry.custom_name</source>
        <translation>Cantidad libre</translation>
    </message>
    <message>
        <source>timeline.entry.counted_hint</source>
        <translation>cuenta como %@</translation>
    </message>
    <message>
        <source>timeline.entry.edit_hint</source>
        <translation>Abre la entrada para editarla o eliminarla</translation>
    </message>
    <message numerus="yes">
        <source>timeline.list.a11y %lld %lld %lld</source>
        <translation>
            <numerusform>Entrada %1$lld de %3$lld</numerusform>
            <numerusform>Entradas %lld a %lld de %lld</numerusform>
        </translation>
    </message>
    <message>
        <source>timeline.entry.position %lld %lld</source>
        <translation>Entrada %lld de %lld</translation>
    </message>
    <message numerus="yes">
        <source>popover.caffeine.a11y %lld %lld</source>
        <translation>
            <numerusform>Cafeína hoy: %lld de %lld mg</numerusform>
            <numerusform>Cafeína hoy: %lld de %lld mg</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>popover.caffeine.help %lld</source>
        <translation>
            <numerusform>Cafeína registrada hoy; tu límite diario es de %lld mg</numerusform>
            <numerusform>Cafeína registrada hoy; tu límite diario es de %lld mg</numerusform>
        </translation>
    </message>
    <message>
        <source>popover.undo.button</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>common.add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>common.delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>timeline.entry.delete_title</source>
        <translation>¿Eliminar esta entrada?</translation>
    </message>
    <message>
        <source>log_editor.delete_confirm</source>
        <translation>La bebida dejará de contar para tu día.</translation>
    </message>
    <message>
        <source>log_editor.title_add</source>
        <translation>Añadir entrada</translation>
    </message>
    <message>
        <source>log_editor.title_edit</source>
        <translation>Editar entrada</translation>
    </message>
    <message>
        <source>log_editor.drink_label</source>
        <translation>Bebida</translation>
    </message>
    <message>
        <source>log_editor.amount_label</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>log_editor.time_label</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>log_editor.time_future_error</source>
        <translation>Esta hora aún no ha llegado.</translation>
    </message>
    <message>
        <source>log_editor.save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>preset.pin.accessibility.label</source>
        <translation>Fijar en Añadir rápido</translation>
    </message>
    <message>
        <source>preset.pin.state.pinned</source>
        <translation>Fijada</translation>
    </message>
    <message>
        <source>preset.pin.state.unpinned</source>
        <translation>No fijada</translation>
    </message>
</context>
</TS>
