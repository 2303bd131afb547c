<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Nerlo</name>
    <message>
        <source>stats.streak.day_one_hint</source>
        <translation>A new day – log your first drink</translation>
    </message>
    <message>
        <source>stats.label.behind_target</source>
        <translation>Behind target</translation>
    </message>
    <message>
        <source>stats.label.on_track</source>
        <translation>On track</translation>
    </message>
    <message>
        <source>stats.label.goal_hit</source>
        <translation>Goal reached</translation>
    </message>
    <message>
        <source>stats.label.goal_hit_bonus</source>
        <translation>Goal reached – bonus!</translation>
    </message>
    <message>
        <source>stats.label.hydration_progress</source>
        <translation>Hydration progress</translation>
    </message>
    <message>
        <source>progress.accessibility.label</source>
        <translation>Daily progress</translation>
    </message>
    <message>
        <source>permission.notification.title</source>
        <translation>Notifications are off – reminders can’t appear</translation>
    </message>
    <message>
        <source>permission.open_settings</source>
        <translation>Opens the notification settings</translation>
    </message>
    <message>
        <source>permission.banner.dismiss</source>
        <translation>Dismiss</translation>
    </message>
    <message>
        <source>menu.statistics</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>menu.settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>menubar.menu.quit</source>
        <translation>Quit Nerlo</translation>
    </message>
    <message>
        <source>popover.quickadd.label</source>
        <translation>Quick add</translation>
    </message>
    <message>
        <source>popover.quickadd.pin_a_drink</source>
        <translation>Pin a drink</translation>
    </message>
    <message>
        <source>popover.quickadd.pin_a_drink_in_settings_a11y</source>
        <translation>Pin a drink to quick add in Settings</translation>
    </message>
    <message>
        <source>popover.quickadd.custom</source>
        <translation>Custom amount</translation>
    </message>
    <message>
        <source>popover.quickadd.added_format</source>
        <translation>Added %@</translation>
    </message>
    <message>
        <source>popover.quickadd.recents_heading</source>
        <translation>Recent today</translation>
    </message>
    <message>
        <source>quickadd.custom.empty</source>
        <translation>No custom amounts yet today</translation>
    </message>
    <message>
        <source>popover.customamount.caption</source>
        <translation>Log any amount of any drink</translation>
    </message>
    <message>
        <source>popover.customamount.range %@ %@ %@</source>
        <translation>%1$@–%2$@ %3$@</translation>
    </message>
    <message>
        <source>popover.customamount.drink_label</source>
        <translation>Drink</translation>
    </message>
    <message>
        <source>popover.timeline.title</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>popover.timeline.empty</source>
        <translation>Nothing logged yet</translation>
    </message>
    <message>
        <source>empty.today.no_logs</source>
        <translation>Your drinks of today appear here.</translation>
    </message>
    <message>
        <source>timeline.entry.custom_name</source>
        <translation>Custom amount</translation>
    </message>
    <message>
        <source>timeline.entry.counted_hint</source>
        <translation>counts as %@</translation>
    </message>
    <message>
        <source>timeline.entry.edit_hint</source>
        <translation>Opens the entry to edit or delete it</translation>
    </message>
    <message numerus="yes">
        <source>timeline.list.a11y %lld %lld %lld</source>
        <translation>
            <numerusform>Entry %1$lld of %3$lld</numerusform>
            <numerusform>Entries %lld to %lld of %lld</numerusform>
        </translation>
    </message>
    <message>
        <source>timeline.entry.position %lld %lld</source>
        <translation>Entry %lld of %lld</translation>
    </message>
    <message numerus="yes">
        <source>popover.caffeine.a11y %lld %lld</source>
        <translation>
            <numerusform>Caffeine today: %lld of %lld mg</numerusform>
            <numerusform>Caffeine today: %lld of %lld mg</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>popover.caffeine.help %lld</source>
        <translation>
            <numerusform>Caffeine logged today; your daily limit is %lld mg</numerusform>
            <numerusform>Caffeine logged today; your daily limit is %lld mg</numerusform>
        </translation>
    </message>
    <message>
        <source>popover.undo.button</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>common.add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>common.delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>timeline.entry.delete_title</source>
        <translation>Delete this entry?</translation>
    </message>
    <message>
        <source>log_editor.delete_confirm</source>
        <translation>The drink no longer counts towards your day.</translation>
    </message>
    <message>
        <source>log_editor.title_add</source>
        <translation>Add entry</translation>
    </message>
    <message>
        <source>log_editor.title_edit</source>
        <translation>Edit entry</translation>
    </message>
    <message>
        <source>log_editor.drink_label</source>
        <translation>Drink</translation>
    </message>
    <message>
        <source>log_editor.amount_label</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>log_editor.time_label</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>log_editor.time_future_error</source>
        <translation>This time is still ahead.</translation>
    </message>
    <message>
        <source>log_editor.save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>preset.pin.accessibility.label</source>
        <translation>Pin to quick add</translation>
    </message>
    <message>
        <source>preset.pin.state.pinned</source>
        <translation>Pinned</translation>
    </message>
    <message>
        <source>preset.pin.state.unpinned</source>
        <translation>Not pinned</translation>
    </message>
</context>
</TS>
