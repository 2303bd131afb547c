<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Nerlo</name>
    <message>
        <source>notification.title.reminder</source>
        <translation>Time for a drink</translation>
    </message>
    <message>
        <source>notification.messages.behind.1</source>
        <translation>You’re a little behind today. A glass of water now keeps you on track.</translation>
    </message>
    <message>
        <source>notification.messages.behind.2</source>
        <translation>Your day’s pace says it’s time to drink something.</translation>
    </message>
    <message>
        <source>notification.messages.behind.3</source>
        <translation>A few sips now make the rest of the day easier.</translation>
    </message>
    <message>
        <source>notification.messages.behind.4</source>
        <translation>You’ve fallen behind your goal. How about a glass of water?</translation>
    </message>
    <message>
        <source>notification.messages.behind.5</source>
        <translation>Stay on pace: grab a drink.</translation>
    </message>
    <message>
        <source>notification.messages.behind.6</source>
        <translation>Your body will thank you for a glass of water now.</translation>
    </message>
    <message>
        <source>notification.action.log_glass</source>
        <translation>Log a glass</translation>
    </message>
    <message>
        <source>notification.action.log_drink %1 %2</source>
        <translation>Log %1 %2</translation>
    </message>
    <message>
        <source>notification.action.snooze_30</source>
        <translation>Snooze 30 min</translation>
    </message>
    <message>
        <source>notification.action.snooze_1h</source>
        <translation>Snooze 1 hour</translation>
    </message>
    <message>
        <source>notification.action.mute_today</source>
        <translation>Mute for today</translation>
    </message>
    <message>
        <source>notification.caffeine.title</source>
        <translation>Caffeine limit reached</translation>
    </message>
    <message>
        <source>notification.caffeine.body %1 %2</source>
        <translation>You’ve had %1 mg of caffeine today. Your limit is %2 mg.</translation>
    </message>
</context>
</TS>
