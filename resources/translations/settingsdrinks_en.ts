<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Nerlo</name>
    <message>
        <source>settings.drinks.editor_title_add</source>
        <translation>Add drink</translation>
    </message>
    <message>
        <source>settings.drinks.editor_title_edit</source>
        <translation>Edit drink</translation>
    </message>
    <message>
        <source>settings.drinks.icon_label</source>
        <translation>Icon</translation>
    </message>
    <message>
        <source>settings.drinks.name_placeholder</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>settings.drinks.volume_label</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>settings.drinks.kind_label</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>settings.drinks.caffeine_label</source>
        <translation>Caffeine</translation>
    </message>
    <message>
        <source>settings.drinks.hydration_factor_label</source>
        <translation>Hydration factor</translation>
    </message>
    <message>
        <source>settings.drinks.hydration_ratio_disclaimer</source>
        <translation>The hydration factor is an estimate of how much of a drink counts toward your goal. It is not medical advice.</translation>
    </message>
    <message>
        <source>settings.drinks.error.empty_name</source>
        <translation>Enter a name for the drink.</translation>
    </message>
    <message>
        <source>settings.drinks.error.invalid_volume</source>
        <translation>Enter a volume between 50 and 2,000 ml.</translation>
    </message>
    <message>
        <source>settings.drinks.max_limit_error</source>
        <translation>You can keep up to 8 drinks. Delete one to add another.</translation>
    </message>
    <message>
        <source>settings.drinks.error.unknown</source>
        <translation>The drink could not be saved. Please try again.</translation>
    </message>
    <message>
        <source>settings.drinks.delete_button</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>settings.drinks.editor_cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>settings.drinks.editor_save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>settings.drinks.delete_title</source>
        <translation>Delete drink?</translation>
    </message>
    <message>
        <source>settings.drinks.delete_message %@</source>
        <translation>“%@” will be removed from your drinks. Drinks you already logged stay in your history.</translation>
    </message>
    <message>
        <source>settings.drinks.delete_confirm</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>emoji_picker.emoji_title</source>
        <translation>Emoji</translation>
    </message>
    <message>
        <source>settings.drinks.default_badge</source>
        <translation>Default</translation>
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
        <translation>Edit</translation>
    </message>
    <message numerus="yes">
        <source>settings.drinks.header_caption %lld %lld</source>
        <translation>
            <numerusform>%lld of %lld drinks</numerusform>
            <numerusform>%lld of %lld drinks</numerusform>
        </translation>
    </message>
    <message>
        <source>settings.drinks.add_button</source>
        <translation>Add drink</translation>
    </message>
    <message>
        <source>settings.drinks.quick_add_heading</source>
        <translation>Quick add</translation>
    </message>
    <message>
        <source>settings.drinks.quick_add_caption</source>
        <translation>Pinned drinks appear as quick-add buttons in Nerlo’s tray window.</translation>
    </message>
    <message>
        <source>settings.drinks.quick_add_empty</source>
        <translation>No drinks pinned yet. Use the pin in the list below.</translation>
    </message>
    <message>
        <source>settings.drinks.list_heading</source>
        <translation>Your drinks</translation>
    </message>
    <message>
        <source>settings.drinks.empty_title</source>
        <translation>No drinks yet</translation>
    </message>
    <message>
        <source>settings.drinks.empty_message</source>
        <translation>Add the drinks you have most often to log them with one click.</translation>
    </message>
    <message>
        <source>settings.drinks.caffeine_heading</source>
        <translation>Caffeine</translation>
    </message>
    <message>
        <source>settings.drinks.caffeine_toggle</source>
        <translation>Track caffeine</translation>
    </message>
    <message>
        <source>settings.drinks.caffeine_toggle_caption</source>
        <translation>Show the caffeine of your drinks and count it each day.</translation>
    </message>
    <message>
        <source>settings.drinks.caffeine_limit_label</source>
        <translation>Daily limit</translation>
    </message>
    <message>
        <source>settings.drinks.caffeine_limit_caption</source>
        <translation>Most adults can take up to 400 mg a day.</translation>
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
        <translation>Profile &amp; goal</translation>
    </message>
    <message>
        <source>settings.profile.caption</source>
        <translation>Your daily goal and the body data it is computed from.</translation>
    </message>
    <message>
        <source>settings.profile.loading</source>
        <translation>Loading profile…</translation>
    </message>
    <message>
        <source>settings.goal.card.manual_caption</source>
        <translation>You set this goal yourself.</translation>
    </message>
    <message>
        <source>settings.goal.card.auto_caption</source>
        <translation>Computed from your weight, age, sex and activity.</translation>
    </message>
    <message>
        <source>settings.goal.manual_label</source>
        <translation>Daily goal</translation>
    </message>
    <message>
        <source>settings.goal.mode.auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>settings.goal.mode.manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>settings.units.metric</source>
        <translation>Metric</translation>
    </message>
    <message>
        <source>settings.units.metric_caption</source>
        <translation>Millilitres and kilograms</translation>
    </message>
    <message>
        <source>settings.units.imperial</source>
        <translation>Imperial</translation>
    </message>
    <message>
        <source>settings.units.imperial_caption</source>
        <translation>Fluid ounces and pounds</translation>
    </message>
    <message>
        <source>settings.profile.toast_saved %@</source>
        <translation>Saved. Your daily goal is %@.</translation>
    </message>
    <message>
        <source>settings.profile.weight_label</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>settings.profile.age_label</source>
        <translation>Age</translation>
    </message>
    <message>
        <source>settings.profile.sex_label</source>
        <translation>Sex</translation>
    </message>
    <message>
        <source>settings.profile.activity_label</source>
        <translation>Activity</translation>
    </message>
    <message>
        <source>settings.profile.activity_level.low</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>settings.profile.activity_level.moderate</source>
        <translation>Moderate</translation>
    </message>
    <message>
        <source>settings.profile.activity_level.high</source>
        <translation>High</translation>
    </message>
</context>
</TS>
