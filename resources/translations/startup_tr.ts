<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr">
<context>
    <name>Nerlo</name>
    <message>
        <source>store.open_failed.title</source>
        <translation>Nerlo başlatılamıyor</translation>
    </message>
    <message>
        <source>store.open_failed.message</source>
        <translation>Nerlo, içeceklerinizi ve profilinizi tutan dosyayı açamadığı için başlatılamıyor. Dosya olduğu gibi bırakıldı. Disk doluysa biraz yer açın, ardından Nerlo’yu yeniden başlatın.</translation>
    </message>
    <message>
        <source>store.open_failed.file</source>
        <translation>Dosya:</translation>
    </message>
    <message>
        <source>store.open_failed.reason</source>
        <translation>Sorun:</translation>
    </message>
    <message>
        <source>store.open_failed.quit</source>
        <translation>Çık</translation>
    </message>
    <message>
        <source>store.failed.notice</source>
        <translation>Nerlo içeceklerinizi okuyamadı veya kaydedemedi. Dosyaları hasarlı ya da disk dolu olabilir.</translation>
    </message>
</context>
</TS>
