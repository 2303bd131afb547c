<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr">
<context>
    <name>Nerlo</name>
    <message>
        <source>settings.general.day_start_caption</source>
        <translation>Bu saatten önceki içecekler bir önceki güne sayılır. 3:00 ile 6:00 arasında tam saat.</translation>
    </message>
    <message>
        <source>settings.general.day_start_label</source>
        <translation>Gün başlangıcı</translation>
    </message>
    <message>
        <source>settings.general.group.basics</source>
        <translation>Görünüm ve davranış</translation>
    </message>
    <message>
        <source>settings.general.group.day</source>
        <translation>Gününüz</translation>
    </message>
    <message>
        <source>settings.general.language.english</source>
        <translation>English</translation>
    </message>
    <message>
        <source>settings.general.language.french</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>settings.general.language.german</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>settings.general.language.japanese</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>settings.general.language.spanish</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>settings.general.language.system</source>
        <translation>Sistem</translation>
    </message>
    <message>
        <source>settings.general.language.turkish</source>
        <translation>Türkçe</translation>
    </message>
    <message>
        <source>settings.general.language_label</source>
        <translation>Dil</translation>
    </message>
    <message>
        <source>settings.general.launch_at_login_label</source>
        <translation>Oturum açılınca başlat</translation>
    </message>
    <message>
        <source>settings.general.login_item_error_approval</source>
        <translation>Nerlo’nun oturum açılınca başlaması için onayınız gerekiyor. Masaüstünüzün başlangıç ayarlarından izin verin.</translation>
    </message>
    <message>
        <source>settings.general.login_item_error_not_found</source>
        <translation>Nerlo, oturum açılınca başlatılacak kendi programını bulamadı.</translation>
    </message>
    <message>
        <source>settings.general.menubar_text.off</source>
        <translation>Yalnızca simge</translation>
    </message>
    <message>
        <source>settings.general.menubar_text_caption</source>
        <translation>Nerlo’nun tepside simgesinin yanında gösterdiği bilgi.</translation>
    </message>
    <message>
        <source>settings.general.menubar_text_caption_tooltip</source>
        <translation>Nerlo’nun tepside simgesinin yanında gösterdiği bilgi. Bu tepside simgelerin yanında metne yer yok: Nerlo onu simgesinin ipucunda gösterir.</translation>
    </message>
    <message>
        <source>settings.general.menubar_text_label</source>
        <translation>Sistem tepsisi metni</translation>
    </message>
    <message>
        <source>settings.general.menubar_tile.amount</source>
        <translation>Bugünkü miktar</translation>
    </message>
    <message>
        <source>settings.general.menubar_tile.percent</source>
        <translation>Hedefin yüzdesi</translation>
    </message>
    <message>
        <source>settings.general.theme.dark</source>
        <translation>Koyu</translation>
    </message>
    <message>
        <source>settings.general.theme.light</source>
        <translation>Açık</translation>
    </message>
    <message>
        <source>settings.general.theme.system</source>
        <translation>Sistem</translation>
    </message>
    <message>
        <source>settings.general.theme_label</source>
        <translation>Tema</translation>
    </message>
    <message>
        <source>settings.reminders.caption</source>
        <translation>Nerlo’nun size ne zaman ve nasıl içmeyi hatırlattığı.</translation>
    </message>
    <message>
        <source>settings.reminders.end_time_label</source>
        <translation>Sessiz saat bitişi</translation>
    </message>
    <message>
        <source>settings.reminders.every_label</source>
        <translation>En fazla şu sıklıkta hatırlat</translation>
    </message>
    <message>
        <source>settings.reminders.interruptions_label</source>
        <translation>Kesintiler</translation>
    </message>
    <message>
        <source>settings.reminders.interval_label</source>
        <translation>Hatırlatma aralığı</translation>
    </message>
    <message numerus="yes">
        <source>settings.reminders.minutes_format %lld</source>
        <translation>
            <numerusform>%1 dk</numerusform>
        </translation>
    </message>
    <message>
        <source>settings.reminders.mode.notification_description</source>
        <translation>İçecek kaydetme veya erteleme düğmeleri olan bir masaüstü bildirimi.</translation>
    </message>
    <message>
        <source>settings.reminders.mode.notification_label</source>
        <translation>Bildirim</translation>
    </message>
    <message>
        <source>settings.reminders.mode.silent_description</source>
        <translation>Bildirim yok; durumunuzu yalnızca tepsi simgesi gösterir.</translation>
    </message>
    <message>
        <source>settings.reminders.mode.silent_label</source>
        <translation>Sessiz</translation>
    </message>
    <message>
        <source>settings.reminders.mode_section</source>
        <translation>Hatırlatma biçimi</translation>
    </message>
    <message>
        <source>settings.reminders.pause_calls_caption</source>
        <translation>Toplantı veya arama programı kullanılırken hatırlatıcıları bekletir.</translation>
    </message>
    <message>
        <source>settings.reminders.pause_calls_label</source>
        <translation>Aramalarda duraklat</translation>
    </message>
    <message>
        <source>settings.reminders.pause_fullscreen_caption</source>
        <translation>Bir pencere ekranı kaplarken hatırlatıcıları bekletir.</translation>
    </message>
    <message>
        <source>settings.reminders.pause_fullscreen_label</source>
        <translation>Tam ekranda duraklat</translation>
    </message>
    <message>
        <source>settings.reminders.preview_caption</source>
        <translation>Bir hatırlatıcı böyle görünür.</translation>
    </message>
    <message>
        <source>settings.reminders.preview_now</source>
        <translation>şimdi</translation>
    </message>
    <message>
        <source>settings.reminders.quiet_hours_caption</source>
        <translation>Bu saatler arasında hatırlatıcı yok.</translation>
    </message>
    <message>
        <source>settings.reminders.quiet_hours_error_equal</source>
        <translation>Başlangıç ve bitiş aynı saatte; bu yüzden sessiz saat yok.</translation>
    </message>
    <message>
        <source>settings.reminders.quiet_hours_label</source>
        <translation>Sessiz saatler</translation>
    </message>
    <message>
        <source>settings.reminders.start_time_label</source>
        <translation>Sessiz saat başlangıcı</translation>
    </message>
    <message>
        <source>settings.reminders.title</source>
        <translation>Hatırlatıcılar</translation>
    </message>
    <message>
        <source>settings.reminders.when_heading</source>
        <translation>Ne zaman</translation>
    </message>
    <message>
        <source>settings.tab.general.caption</source>
        <translation>Görünüm, dil ve Nerlo’nun nasıl başladığı.</translation>
    </message>
</context>
</TS>
