<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr">
<context>
    <name>Nerlo</name>
    <message>
        <source>notification.title.reminder</source>
        <translation>Bir şeyler içme zamanı</translation>
    </message>
    <message>
        <source>notification.messages.behind.1</source>
        <translation>Bugün biraz geridesiniz. Şimdi bir bardak su sizi yeniden yolunuza sokar.</translation>
    </message>
    <message>
        <source>notification.messages.behind.2</source>
        <translation>Günün temposuna göre bir şeyler içme zamanı.</translation>
    </message>
    <message>
        <source>notification.messages.behind.3</source>
        <translation>Şimdi birkaç yudum, günün geri kalanını kolaylaştırır.</translation>
    </message>
    <message>
        <source>notification.messages.behind.4</source>
        <translation>Hedefinizin gerisindesiniz. Bir bardak suya ne dersiniz?</translation>
    </message>
    <message>
        <source>notification.messages.behind.5</source>
        <translation>Temponuzu koruyun: bir şeyler içmeyi unutmayın.</translation>
    </message>
    <message>
        <source>notification.messages.behind.6</source>
        <translation>Şimdi içeceğiniz bir bardak su için vücudunuz size teşekkür edecek.</translation>
    </message>
    <message>
        <source>notification.action.log_glass</source>
        <translation>Bir bardak kaydet</translation>
    </message>
    <message>
        <source>notification.action.log_drink %1 %2</source>
        <translation>%1 %2 kaydet</translation>
    </message>
    <message>
        <source>notification.action.snooze_30</source>
        <translation>30 dk ertele</translation>
    </message>
    <message>
        <source>notification.action.snooze_1h</source>
        <translation>1 saat ertele</translation>
    </message>
    <message>
        <source>notification.action.mute_today</source>
        <translation>Bugün sessize al</translation>
    </message>
    <message>
        <source>notification.caffeine.title</source>
        <translation>Kafein sınırına ulaşıldı</translation>
    </message>
    <message>
        <source>notification.caffeine.body %1 %2</source>
        <translation>Bugün %1 mg kafein aldınız. Sınırınız %2 mg.</translation>
    </message>
</context>
</TS>
