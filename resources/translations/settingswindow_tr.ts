<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr">
<context>
    <name>Nerlo</name>
    <message>
        <source>settings.window.title</source>
        <translation>Ayarlar</translation>
    </message>
    <message>
        <source>settings.sidebar.title</source>
        <translation>Ayarlar</translation>
    </message>
    <message>
        <source>settings.tab.general</source>
        <translation>Genel</translation>
    </message>
    <message>
        <source>settings.sidebar.profile</source>
        <translation>Profil ve hedef</translation>
    </message>
    <message>
        <source>settings.sidebar.my_drinks</source>
        <translation>İçeceklerim</translation>
    </message>
    <message>
        <source>settings.sidebar.reminders</source>
        <translation>Hatırlatıcılar</translation>
    </message>
    <message>
        <source>settings.sidebar.permissions</source>
        <translation>İzinler</translation>
    </message>
    <message>
        <source>settings.sidebar.about</source>
        <translation>Hakkında</translation>
    </message>
    <message>
        <source>settings.sidebar.tip</source>
        <translation>Bahşiş bırak</translation>
    </message>
    <message>
        <source>settings.permissions.title</source>
        <translation>İzinler</translation>
    </message>
    <message>
        <source>settings.permissions.caption</source>
        <translation>Nerlo’nun bu bilgisayarda neleri kullanabileceği.</translation>
    </message>
    <message>
        <source>settings.permissions.notifications.title</source>
        <translation>Bildirimler</translation>
    </message>
    <message>
        <source>settings.permissions.notifications.description</source>
        <translation>İçme hatırlatıcıları bildirim olarak gelir.</translation>
    </message>
    <message>
        <source>settings.permissions.action.allow</source>
        <translation>İzin ver</translation>
    </message>
    <message>
        <source>settings.permissions.action.open_system_settings</source>
        <translation>Sistem Ayarlarını Aç</translation>
    </message>
    <message>
        <source>settings.permissions.status.granted</source>
        <translation>İzin verildi</translation>
    </message>
    <message>
        <source>settings.permissions.status.denied</source>
        <translation>İzin verilmedi</translation>
    </message>
    <message>
        <source>about.panel.version %@</source>
        <translation>Sürüm %@</translation>
    </message>
    <message>
        <source>settings.about.byline</source>
        <translation>Yeterince su içmek için nazik bir yol arkadaşı.</translation>
    </message>
    <message>
        <source>settings.about.updates_heading</source>
        <translation>Güncellemeler</translation>
    </message>
    <message>
        <source>settings.about.updates_row</source>
        <translation>Yazılım güncellemesi</translation>
    </message>
    <message>
        <source>settings.about.check_updates.idle</source>
        <translation>Daha yeni bir sürüm olup olmadığını denetleyin.</translation>
    </message>
    <message>
        <source>settings.about.check_updates.checking</source>
        <translation>Güncellemeler denetleniyor…</translation>
    </message>
    <message>
        <source>settings.about.check_updates.up_to_date %@</source>
        <translation>Nerlo %@ güncel.</translation>
    </message>
    <message>
        <source>settings.about.check_updates.available %@</source>
        <translation>%@ sürümü mevcut.</translation>
    </message>
    <message>
        <source>settings.about.check_updates.failed</source>
        <translation>Denetim başarısız oldu. Daha sonra yeniden deneyin.</translation>
    </message>
    <message>
        <source>settings.about.check_updates</source>
        <translation>Güncellemeleri denetle</translation>
    </message>
    <message>
        <source>settings.about.check_updates.install</source>
        <translation>Güncellemeyi yükle</translation>
    </message>
    <message>
        <source>settings.about.check_updates.retry</source>
        <translation>Yeniden dene</translation>
    </message>
    <message>
        <source>settings.about.updates_from_system</source>
        <translation>Güncellemeler sisteminizin paketleriyle gelir.</translation>
    </message>
    <message>
        <source>settings.about.links_heading</source>
        <translation>Bağlantılar</translation>
    </message>
    <message>
        <source>settings.about.website_link</source>
        <translation>Web sitesi</translation>
    </message>
    <message>
        <source>settings.about.privacy_link</source>
        <translation>Gizlilik politikası</translation>
    </message>
    <message>
        <source>settings.about.terms_link</source>
        <translation>Kullanım koşulları</translation>
    </message>
    <message>
        <source>settings.about.support_link</source>
        <translation>Destekle iletişime geç</translation>
    </message>
    <message>
        <source>settings.about.more_apps_link</source>
        <translation>Diğer uygulamalar</translation>
    </message>
    <message>
        <source>settings.about.copyright</source>
        <translation>© Quendrel Studio. Tüm hakları saklıdır.</translation>
    </message>
    <message>
        <source>settings.about.tip_link</source>
        <translation>Bahşiş bırak</translation>
    </message>
    <message>
        <source>settings.about.feedback_link</source>
        <translation>Geri bildirim gönder</translation>
    </message>
</context>
</TS>
