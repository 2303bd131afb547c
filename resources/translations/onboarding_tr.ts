<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr">
<context>
    <name>Nerlo</name>
    <message>
        <source>onboarding.window.title</source>
        <translation>Nerlo’ya hoş geldiniz</translation>
    </message>
    <message>
        <source>onboarding.welcome.title</source>
        <translation>Nerlo’ya hoş geldiniz</translation>
    </message>
    <message>
        <source>onboarding.welcome.tagline</source>
        <translation>Panelinizdeki tepsiden su içmeniz için nazik bir hatırlatıcı. Bir dakikada her şeyi ayarlayalım.</translation>
    </message>
    <message>
        <source>onboarding.preferences.title</source>
        <translation>Tercihler</translation>
    </message>
    <message>
        <source>onboarding.preferences.subtitle</source>
        <translation>Nerlo’nun görünümünü ve oturum açtığınızda başlayıp başlamayacağını seçin. Bunu daha sonra Ayarlar’dan değiştirebilirsiniz.</translation>
    </message>
    <message>
        <source>onboarding.profile.title</source>
        <translation>Hakkınızda</translation>
    </message>
    <message>
        <source>onboarding.profile.weight_label</source>
        <translation>Kilo</translation>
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
        <translation>Yaş</translation>
    </message>
    <message>
        <source>onboarding.profile.age_suffix</source>
        <translation>yaş</translation>
    </message>
    <message>
        <source>onboarding.profile.sex_label</source>
        <translation>Cinsiyet</translation>
    </message>
    <message>
        <source>onboarding.profile.sex_female</source>
        <translation>Kadın</translation>
    </message>
    <message>
        <source>onboarding.profile.sex_male</source>
        <translation>Erkek</translation>
    </message>
    <message>
        <source>onboarding.profile.activity_label</source>
        <translation>Aktivite</translation>
    </message>
    <message>
        <source>onboarding.profile.weight_helper</source>
        <translation>Günlük hedefiniz kilonuza, yaşınıza, cinsiyetinize ve aktivitenize göre belirlenir. Daha sonra kendi hedefinizi belirleyebilirsiniz.</translation>
    </message>
    <message>
        <source>onboarding.profile.weight_invalid</source>
        <translation>30 ile 250 kg (67 ile 550 lb) arasında bir kilo girin.</translation>
    </message>
    <message numerus="yes">
        <source>onboarding.units.glasses_count %lld</source>
        <translation>
            <numerusform>≈ %lld bardak</numerusform>
        </translation>
    </message>
    <message>
        <source>onboarding.permissions.title</source>
        <translation>Bildirimler</translation>
    </message>
    <message>
        <source>onboarding.permissions.subtitle</source>
        <translation>Nerlo içmeniz gerektiğini bir bildirimle hatırlatır. Bunu atlayıp daha sonra izin verebilirsiniz.</translation>
    </message>
    <message>
        <source>onboarding.permissions.notifications_label</source>
        <translation>Bildirimler</translation>
    </message>
    <message>
        <source>onboarding.permissions.notifications_description</source>
        <translation>İçme hatırlatıcıları, içecek kaydetme veya erteleme düğmeleriyle bildirim olarak görünür.</translation>
    </message>
    <message>
        <source>onboarding.permissions.finish</source>
        <translation>Bitir</translation>
    </message>
    <message>
        <source>onboarding.reminders.title</source>
        <translation>Nerlo size nasıl hatırlatsın?</translation>
    </message>
    <message>
        <source>onboarding.nav.back</source>
        <translation>Geri</translation>
    </message>
    <message>
        <source>onboarding.nav.next</source>
        <translation>İleri</translation>
    </message>
    <message>
        <source>onboarding.step_indicator.label</source>
        <translation>Adım</translation>
    </message>
    <message>
        <source>onboarding.error.invalid_weight</source>
        <translation>Nerlo 30–250 kg dışındaki bir kiloyu kaydedemez. Düzeltmek için profil adımına geri dönün.</translation>
    </message>
    <message>
        <source>onboarding.error.invalid_age</source>
        <translation>Nerlo 13–120 dışındaki bir yaşı kaydedemez. Düzeltmek için profil adımına geri dönün.</translation>
    </message>
    <message>
        <source>onboarding.error.save_failed</source>
        <translation>Nerlo ayarlarınızı kaydedemedi. Lütfen tekrar deneyin.</translation>
    </message>
</context>
</TS>
