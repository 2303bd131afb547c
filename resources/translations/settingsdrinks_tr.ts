<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr">
<context>
    <name>Nerlo</name>
    <message>
        <source>settings.drinks.editor_title_add</source>
        <translation>İçecek ekle</translation>
    </message>
    <message>
        <source>settings.drinks.editor_title_edit</source>
        <translation>İçeceği düzenle</translation>
    </message>
    <message>
        <source>settings.drinks.icon_label</source>
        <translation>Simge</translation>
    </message>
    <message>
        <source>settings.drinks.name_placeholder</source>
        <translation>Ad</translation>
    </message>
    <message>
        <source>settings.drinks.volume_label</source>
        <translation>Miktar</translation>
    </message>
    <message>
        <source>settings.drinks.kind_label</source>
        <translation>Tür</translation>
    </message>
    <message>
        <source>settings.drinks.caffeine_label</source>
        <translation>Kafein</translation>
    </message>
    <message>
        <source>settings.drinks.hydration_factor_label</source>
        <translation>Hidrasyon katsayısı</translation>
    </message>
    <message>
        <source>settings.drinks.hydration_ratio_disclaimer</source>
        <translation>Hidrasyon katsayısı, bir içeceğin ne kadarının hedefinize sayıldığına dair bir tahmindir. Tıbbi tavsiye değildir.</translation>
    </message>
    <message>
        <source>settings.drinks.error.empty_name</source>
        <translation>İçecek için bir ad girin.</translation>
    </message>
    <message>
        <source>settings.drinks.error.invalid_volume</source>
        <translation>50 ile 2.000 ml arasında bir miktar girin.</translation>
    </message>
    <message>
        <source>settings.drinks.max_limit_error</source>
        <translation>En fazla 8 içecek tutabilirsiniz. Yenisini eklemek için birini silin.</translation>
    </message>
    <message>
        <source>settings.drinks.error.unknown</source>
        <translation>İçecek kaydedilemedi. Lütfen tekrar deneyin.</translation>
    </message>
    <message>
        <source>settings.drinks.delete_button</source>
        <translation>Sil</translation>
    </message>
    <message>
        <source>settings.drinks.editor_cancel</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>settings.drinks.editor_save</source>
        <translation>Kaydet</translation>
    </message>
    <message>
        <source>settings.drinks.delete_title</source>
        <translation>İçecek silinsin mi?</translation>
    </message>
    <message>
        <source>settings.drinks.delete_message %@</source>
        <translation>“%@” içeceklerinizden kaldırılacak. Daha önce kaydettiğiniz içecekler geçmişte kalır.</translation>
    </message>
    <message>
        <source>settings.drinks.delete_confirm</source>
        <translation>Sil</translation>
    </message>
    <message>
        <source>emoji_picker.emoji_title</source>
        <translation>Emoji</translation>
    </message>
    <message>
        <source>settings.drinks.default_badge</source>
        <translation>Varsayılan</translation>
    </message>
    <message numerus="yes">
        <source>settings.drinks.caffeine_badge %lld</source>
        <translation>
            <numerusform>%lld mg</numerusform>
        </translation>
    </message>
    <message>
        <source>settings.drinks.edit_button</source>
        <translation>Düzenle</translation>
    </message>
    <message numerus="yes">
        <source>settings.drinks.header_caption %lld %lld</source>
        <translation>
            <numerusform>%lld / %lld içecek</numerusform>
        </translation>
    </message>
    <message>
        <source>settings.drinks.add_button</source>
        <translation>İçecek ekle</translation>
    </message>
    <message>
        <source>settings.drinks.quick_add_heading</source>
        <translation>Hızlı ekleme</translation>
    </message>
    <message>
        <source>settings.drinks.quick_add_caption</source>
        <translation>Sabitlenen içecekler, Nerlo’nun tepsi penceresinde hızlı ekleme düğmeleri olarak görünür.</translation>
    </message>
    <message>
        <source>settings.drinks.quick_add_empty</source>
        <translation>Henüz sabitlenmiş içecek yok. Aşağıdaki listedeki raptiyeyi kullanın.</translation>
    </message>
    <message>
        <source>settings.drinks.list_heading</source>
        <translation>İçecekleriniz</translation>
    </message>
    <message>
        <source>settings.drinks.empty_title</source>
        <translation>Henüz içecek yok</translation>
    </message>
    <message>
        <source>settings.drinks.empty_message</source>
        <translation>En sık içtiğiniz içecekleri ekleyin, tek tıkla kaydedin.</translation>
    </message>
    <message>
        <source>settings.drinks.caffeine_heading</source>
        <translation>Kafein</translation>
    </message>
    <message>
        <source>settings.drinks.caffeine_toggle</source>
        <translation>Kafeini takip et</translation>
    </message>
    <message>
        <source>settings.drinks.caffeine_toggle_caption</source>
        <translation>İçeceklerinizin kafeinini gösterir ve her gün sayar.</translation>
    </message>
    <message>
        <source>settings.drinks.caffeine_limit_label</source>
        <translation>Günlük sınır</translation>
    </message>
    <message>
        <source>settings.drinks.caffeine_limit_caption</source>
        <translation>Çoğu yetişkin günde 400 mg’a kadar alabilir.</translation>
    </message>
    <message>
        <source>unit.suffix.oz</source>
        <translation>oz</translation>
    </message>
    <message>
        <source>unit.suffix.mg</source>
        <translation>mg</translation>
    </message>
    <message>
        <source>unit.suffix.percent</source>
        <translation>%</translation>
    </message>
    <message>
        <source>settings.profile.title</source>
        <translation>Profil ve hedef</translation>
    </message>
    <message>
        <source>settings.profile.caption</source>
        <translation>Günlük hedefiniz ve hesaplandığı vücut bilgileri.</translation>
    </message>
    <message>
        <source>settings.profile.loading</source>
        <translation>Profil yükleniyor…</translation>
    </message>
    <message>
        <source>settings.goal.card.manual_caption</source>
        <translation>Bu hedefi kendiniz belirlediniz.</translation>
    </message>
    <message>
        <source>settings.goal.card.auto_caption</source>
        <translation>Kilo, yaş, cinsiyet ve aktivitenizden hesaplanır.</translation>
    </message>
    <message>
        <source>settings.goal.manual_label</source>
        <translation>Günlük hedef</translation>
    </message>
    <message>
        <source>settings.goal.mode.auto</source>
        <translation>Otomatik</translation>
    </message>
    <message>
        <source>settings.goal.mode.manual</source>
        <translation>Elle</translation>
    </message>
    <message>
        <source>settings.units.metric</source>
        <translation>Metrik</translation>
    </message>
    <message>
        <source>settings.units.metric_caption</source>
        <translation>Mililitre ve kilogram</translation>
    </message>
    <message>
        <source>settings.units.imperial</source>
        <translation>Emperyal</translation>
    </message>
    <message>
        <source>settings.units.imperial_caption</source>
        <translation>Sıvı ons ve libre</translation>
    </message>
    <message>
        <source>settings.profile.toast_saved %@</source>
        <translation>Kaydedildi. Günlük hedefiniz %@.</translation>
    </message>
    <message>
        <source>settings.profile.weight_label</source>
        <translation>Kilo</translation>
    </message>
    <message>
        <source>settings.profile.age_label</source>
        <translation>Yaş</translation>
    </message>
    <message>
        <source>settings.profile.sex_label</source>
        <translation>Cinsiyet</translation>
    </message>
    <message>
        <source>settings.profile.activity_label</source>
        <translation>Aktivite</translation>
    </message>
    <message>
        <source>settings.profile.activity_level.low</source>
        <translation>Düşük</translation>
    </message>
    <message>
        <source>settings.profile.activity_level.moderate</source>
        <translation>Orta</translation>
    </message>
    <message>
        <source>settings.profile.activity_level.high</source>
        <translation>Yüksek</translation>
    </message>
</context>
</TS>
