<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Nerlo</name>
    <message>
        <source>onboarding.window.title</source>
        <translation>Welcome to Nerlo</translation>
    </message>
    <message>
        <source>onboarding.welcome.title</source>
        <translation>Welcome to Nerlo</translation>
    </message>
    <message>
        <source>onboarding.welcome.tagline</source>
        <translation>A gentle reminder to drink water, right from the tray in your panel. Let’s set things up in a minute.</translation>
    </message>
    <message>
        <source>onboarding.preferences.title</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>onboarding.preferences.subtitle</source>
        <translation>Choose how Nerlo looks and whether it starts when you log in. You can change this later in Settings.</translation>
    </message>
    <message>
        <source>onboarding.profile.title</source>
        <translation>About you</translation>
    </message>
    <message>
        <source>onboarding.profile.weight_label</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>onboarding.profile.weight_unit_kg</source>
        <translation>kg</translation>
    </message>
    <message>
        <source>onboarding.profile.weight_unit_lb</source>
        <translation>lb</translation>
    </message>
    <message>
        <source>onboarding.profile.age_label</source>
        <translation>Age</translation>
    </message>
    <message>
        <source>onboarding.profile.age_suffix</source>
        <translation>years</translation>
    </message>
    <message>
        <source>onboarding.profile.sex_label</source>
        <translation>Sex</translation>
    </message>
    <message>
        <source>onboarding.profile.sex_female</source>
        <translation>Female</translation>
    </message>
    <message>
        <source>onboarding.profile.sex_male</source>
        <translation>Male</translation>
    </message>
    <message>
        <source>onboarding.profile.activity_label</source>
        <translation>Activity</translation>
    </message>
    <message>
        <source>onboarding.profile.weight_helper</source>
        <translation>Your daily goal comes from your weight, age, sex and activity. You can set your own goal later.</translation>
    </message>
    <message>
        <source>onboarding.profile.weight_invalid</source>
        <translation>Enter a weight between 30 and 250 kg (67 and 550 lb).</translation>
    </message>
    <message numerus="yes">
        <source>onboarding.units.glasses_count %lld</source>
        <translation>
            <numerusform>≈ %lld glass</numerusform>
            <numerusform>≈ %lld glasses</numerusform>
        </translation>
    </message>
    <message>
        <source>onboarding.permissions.title</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>onboarding.permissions.subtitle</source>
        <translation>Nerlo reminds you to drink with a notification. You can skip this and allow it later.</translation>
    </message>
    <message>
        <source>onboarding.permissions.notifications_label</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>onboarding.permissions.notifications_description</source>
        <translation>Drink reminders appear as notifications, with buttons to log a drink or snooze.</translation>
    </message>
    <message>
        <source>onboarding.permissions.finish</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>onboarding.reminders.title</source>
        <translation>How should Nerlo remind you?</translation>
    </message>
    <message>
        <source>onboarding.nav.back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>onboarding.nav.next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>onboarding.step_indicator.label</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>onboarding.error.invalid_weight</source>
        <translation>Nerlo can’t save a weight outside 30–250 kg. Go back to the profile step to correct it.</translation>
    </message>
    <message>
        <source>onboarding.error.invalid_age</source>
        <translation>Nerlo can’t save an age outside 13–120. Go back to the profile step to correct it.</translation>
    </message>
    <message>
        <source>onboarding.error.save_failed</source>
        <translation>Nerlo couldn’t save your settings. Please try again.</translation>
    </message>
</context>
</TS>
