<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr">
<context>
    <name>Nerlo</name>
    <message>
        <source>updater.title</source>
        <translation>Yazılım Güncellemesi</translation>
    </message>
    <message>
        <source>updater.close</source>
        <translation>Kapat</translation>
    </message>
    <message>
        <source>updater.available.heading</source>
        <translation>%1 %2 kullanılabilir</translation>
    </message>
    <message>
        <source>updater.available.current</source>
        <translation>Sizdeki sürüm: %1.</translation>
    </message>
    <message>
        <source>updater.notes</source>
        <translation>Sürüm notları</translation>
    </message>
    <message>
        <source>updater.download</source>
        <translation>İndir</translation>
    </message>
    <message>
        <source>updater.install</source>
        <translation>Yükle</translation>
    </message>
    <message>
        <source>updater.install.help</source>
        <translation>Sürüm sayfasını tarayıcınızda açar</translation>
    </message>
    <message>
        <source>updater.downloading</source>
        <translation>İndiriliyor…</translation>
    </message>
    <message>
        <source>updater.downloaded</source>
        <translation>İndirildi ve doğrulandı: %1</translation>
    </message>
    <message>
        <source>updater.badSignature</source>
        <translation>İndirilen dosyanın imzası geçerli değil; dosya silindi.</translation>
    </message>
    <message>
        <source>updater.downloadFailed</source>
        <translation>İndirme başarısız oldu. Lütfen daha sonra yeniden deneyin.</translation>
    </message>
    <message>
        <source>updater.upToDate.heading</source>
        <translation>Güncelsiniz</translation>
    </message>
    <message>
        <source>updater.upToDate.body</source>
        <translation>%1 %2 mevcut en yeni sürümdür.</translation>
    </message>
    <message>
        <source>updater.failed.heading</source>
        <translation>Güncelleme denetimi başarısız oldu</translation>
    </message>
    <message>
        <source>updater.failed.body</source>
        <translation>Güncelleme bilgileri yüklenemedi. Lütfen daha sonra yeniden deneyin.</translation>
    </message>
</context>
</TS>
