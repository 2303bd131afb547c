<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr">
<context>
    <name>Nerlo</name>
    <message>
        <source>stats.streak.day_one_hint</source>
        <translation>Yeni bir gün – ilk içeceğinizi kaydedin</translation>
    </message>
    <message>
        <source>stats.label.behind_target</source>
        <translation>Hedefin gerisinde</translation>
    </message>
    <message>
        <source>stats.label.on_track</source>
        <translation>Yolunda</translation>
    </message>
    <message>
        <source>stats.label.goal_hit</source>
        <translation>Hedefe ulaşıldı</translation>
    </message>
    <message>
        <source>stats.label.goal_hit_bonus</source>
        <translation>Hedef aşıldı – bonus!</translation>
    </message>
    <message>
        <source>stats.label.hydration_progress</source>
        <translation>Sıvı alımı ilerlemesi</translation>
    </message>
    <message>
        <source>progress.accessibility.label</source>
        <translation>Günlük ilerleme</translation>
    </message>
    <message>
        <source>permission.notification.title</source>
        <translation>Bildirimler kapalı – hatırlatıcılar görünemez</translation>
    </message>
    <message>
        <source>permission.open_settings</source>
        <translation>Bildirim ayarlarını açar</translation>
    </message>
    <message>
        <source>permission.banner.dismiss</source>
        <translation>Kapat</translation>
    </message>
    <message>
        <source>menu.statistics</source>
        <translation>İstatistikler</translation>
    </message>
    <message>
        <source>menu.settings</source>
        <translation>Ayarlar</translation>
    </message>
    <message>
        <source>menubar.menu.quit</source>
        <translation>Nerlo’dan çık</translation>
    </message>
    <message>
        <source>popover.quickadd.label</source>
        <translation>Hızlı ekleme</translation>
    </message>
    <message>
        <source>popover.quickadd.pin_a_drink</source>
        <translation>Bir içecek sabitle</translation>
    </message>
    <message>
        <source>popover.quickadd.pin_a_drink_in_settings_a11y</source>
        <translation>Ayarlar’da hızlı eklemeye bir içecek sabitle</translation>
    </message>
    <message>
        <source>popover.quickadd.custom</source>
        <translation>Özel miktar</translation>
    </message>
    <message>
        <source>popover.quickadd.added_format</source>
        <translation>%@ eklendi</translation>
    </message>
    <message>
        <source>popover.quickadd.recents_heading</source>
        <translation>Bugün son kullanılanlar</translation>
    </message>
    <message>
        <source>quickadd.custom.empty</source>
        <translation>Bugün henüz özel miktar yok</translation>
    </message>
    <message>
        <source>popover.customamount.caption</source>
        <translation>Herhangi bir içecekten istediğiniz kadar kaydedin</translation>
    </message>
    <message>
        <source>popover.customamount.range %@ %@ %@</source>
        <translation>%1$@–%2$@ %3$@</translation>
    </message>
    <message>
        <source>popover.customamount.drink_label</source>
        <translation>İçecek</translation>
    </message>
    <message>
        <source>popover.timeline.title</source>
        <translation>Bugün</translation>
    </message>
    <message>
        <source>popover.timeline.empty</source>
        <translation>Henüz kayıt yok</translation>
    </message>
    <message>
        <source>empty.today.no_logs</source>
        <translation>Bugünkü içecekleriniz burada görünür.</translation>
    </message>
    <message>
        <source>timeline.entry.custom_name</source>
        <translation>Özel miktar</translation>
    </message>
    <message>
        <source>timeline.entry.counted_hint</source>
        <translation>%@ sayılır</translation>
    </message>
    <message>
        <source>timeline.entry.edit_hint</source>
        <translation>Kaydı düzenlemek veya silmek için açar</translation>
    </message>
    <message numerus="yes">
        <source>timeline.list.a11y %lld %lld %lld</source>
        <translation>
            <numerusform>%3$lld kayıttan %1$lld ile %2$lld arası</numerusform>
        </translation>
    </message>
    <message>
        <source>timeline.entry.position %lld %lld</source>
        <translation>%2$lld kayıttan %1$lld.</translation>
    </message>
    <message numerus="yes">
        <source>popover.caffeine.a11y %lld %lld</source>
        <translation>
            <numerusform>Bugünkü kafein: %lld / %lld mg</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>popover.caffeine.help %lld</source>
        <translation>
            <numerusform>Bugün kaydedilen kafein; günlük sınırınız %lld mg</numerusform>
        </translation>
    </message>
    <message>
        <source>popover.undo.button</source>
        <translation>Geri al</translation>
    </message>
    <message>
        <source>common.add</source>
        <translation>Ekle</translation>
    </message>
    <message>
        <source>common.delete</source>
        <translation>Sil</translation>
    </message>
    <message>
        <source>timeline.entry.delete_title</source>
        <translation>Bu kayıt silinsin mi?</translation>
    </message>
    <message>
        <source>log_editor.delete_confirm</source>
        <translation>İçecek artık gününüze sayılmaz.</translation>
    </message>
    <message>
        <source>log_editor.title_add</source>
        <translation>Kayıt ekle</translation>
    </message>
    <message>
        <source>log_editor.title_edit</source>
        <translation>Kaydı düzenle</translation>
    </message>
    <message>
        <source>log_editor.drink_label</source>
        <translation>İçecek</translation>
    </message>
    <message>
        <source>log_editor.amount_label</source>
        <translation>Miktar</translation>
    </message>
    <message>
        <source>log_editor.time_label</source>
        <translation>Saat</translation>
    </message>
    <message>
        <source>log_editor.time_future_error</source>
        <translation>Bu saat henüz gelmedi.</translation>
    </message>
    <message>
        <source>log_editor.save</source>
        <translation>Kaydet</translation>
    </message>
    <message>
        <source>preset.pin.accessibility.label</source>
        <translation>Hızlı eklemeye sabitle</translation>
    </message>
    <message>
        <source>preset.pin.state.pinned</source>
        <translation>Sabitlendi</translation>
    </message>
    <message>
        <source>preset.pin.state.unpinned</source>
        <translation>Sabitlenmedi</translation>
    </message>
</context>
</TS>
