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
        <source>store.open_failed.damaged</source>
        <translation>İçeceklerinizi ve profilinizi tutan dosya bozuk, bu yüzden Nerlo onu açamıyor. Nerlo dosyayı olduğu gibi bıraktı: Bir yedeğiniz varsa onu dosyanın yerine koyun, ardından Nerlo’yu yeniden başlatın.</translation>
    </message>
    <message>
        <source>store.open_failed.newer_version</source>
        <translation>İçecekleriniz ve profiliniz Nerlo’nun daha yeni bir sürümüyle kaydedilmiş; bu sürüm onları okuyamıyor. Kullanmak için yeni sürümü yeniden yükleyin. Dosya olduğu gibi bırakıldı.</translation>
    </message>
    <message>
        <source>store.open_failed.unreadable</source>
        <translation>Nerlo, içeceklerinizi ve profilinizi tutan dosyayı okuyamadı. Dosya olduğu gibi bırakıldı. Dosyanın bulunduğu diski kontrol edin, ardından Nerlo’yu yeniden başlatın.</translation>
    </message>
    <message>
        <source>store.open_failed.disk_full</source>
        <translation>Disk dolu, bu yüzden Nerlo içeceklerinizi ve profilinizi tutan dosyayı açamıyor. Biraz yer açın, ardından Nerlo’yu yeniden başlatın.</translation>
    </message>
    <message>
        <source>store.open_failed.no_access</source>
        <translation>Nerlo’nun, içeceklerinizi ve profilinizi tutan dosyayı ya da klasörünü okuma veya değiştirme izni yok. İkisinin de size ait olduğundan ve onlara yazabildiğinizden emin olun, ardından Nerlo’yu yeniden başlatın.</translation>
    </message>
    <message>
        <source>store.open_failed.no_data_folder</source>
        <translation>Nerlo içeceklerinizi ve profilinizi nerede tutacağını bilmiyor: Ne HOME ne de XDG_DATA_HOME ayarlı. Nerlo, başka kullanıcıların erişebileceği ortak bir klasör kullanmaz. Nerlo’yu masaüstü oturumunuzdan başlatın.</translation>
    </message>
    <message>
        <source>store.open_failed.runtime_folder_foreign</source>
        <translation>Nerlo’nun çalışırken kullandığı klasör başka bir kullanıcıya ait, bu yüzden Nerlo onu kullanmayacak. Klasörü kaldırtın (içinde size ait hiçbir şey yok), ardından Nerlo’yu yeniden başlatın.</translation>
    </message>
    <message>
        <source>store.open_failed.file</source>
        <translation>Dosya</translation>
    </message>
    <message>
        <source>store.open_failed.folder</source>
        <translation>Klasör</translation>
    </message>
    <message>
        <source>store.open_failed.show_folder</source>
        <translation>Klasörü göster</translation>
    </message>
    <message>
        <source>store.open_failed.details</source>
        <translation>Ayrıntılar</translation>
    </message>
    <message>
        <source>store.open_failed.copy</source>
        <translation>Kopyala</translation>
    </message>
    <message>
        <source>store.open_failed.copied</source>
        <translation>Kopyalandı</translation>
    </message>
    <message>
        <source>store.open_failed.copy.help</source>
        <translation>Hata bildirimi için ayrıntıları panoya kopyalar.</translation>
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
