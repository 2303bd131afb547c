<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Nerlo</name>
    <message>
        <source>notification.title.reminder</source>
        <translation>Zeit für einen Schluck</translation>
    </message>
    <message>
        <source>notification.messages.behind.1</source>
        <translation>Du liegst heute etwas zurück. Ein Glas Wasser bringt dich wieder auf Kurs.</translation>
    </message>
    <message>
        <source>notification.messages.behind.2</source>
        <translation>Dein Tagespensum sagt: Zeit, etwas zu trinken.</translation>
    </message>
    <message>
        <source>notification.messages.behind.3</source>
        <translation>Ein paar Schlucke jetzt machen den Rest des Tages leichter.</translation>
    </message>
    <message>
        <source>notification.messages.behind.4</source>
        <translation>Du liegst hinter deinem Ziel. Wie wäre es mit einem Glas Wasser?</translation>
    </message>
    <message>
        <source>notification.messages.behind.5</source>
        <translation>Bleib im Takt: Trink etwas.</translation>
    </message>
    <message>
        <source>notification.messages.behind.6</source>
        <translation>Dein Körper dankt dir jetzt für ein Glas Wasser.</translation>
    </message>
    <message>
        <source>notification.action.log_glass</source>
        <translation>Ein Glas eintragen</translation>
    </message>
    <message>
        <source>notification.action.log_drink %1 %2</source>
        <translation>%1 (%2) eintragen</translation>
    </message>
    <message>
        <source>notification.action.snooze_30</source>
        <translation>30 Min. später</translation>
    </message>
    <message>
        <source>notification.action.snooze_1h</source>
        <translation>1 Stunde später</translation>
    </message>
    <message>
        <source>notification.action.mute_today</source>
        <translation>Heute stumm</translation>
    </message>
    <message>
        <source>notification.caffeine.title</source>
        <translation>Koffeinlimit erreicht</translation>
    </message>
    <message>
        <source>notification.caffeine.body %1 %2</source>
        <translation>Du hattest heute %1 mg Koffein. Dein Tageslimit liegt bei %2 mg.</translation>
    </message>
</context>
</TS>
