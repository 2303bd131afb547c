<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr">
<context>
    <name>Nerlo</name>
    <message>
        <source>statistics.title</source>
        <translation>İstatistikler</translation>
    </message>
    <message>
        <source>statistics.back</source>
        <translation>Geri</translation>
    </message>
    <message>
        <source>statistics.range.today</source>
        <translation>Bugün</translation>
    </message>
    <message>
        <source>statistics.range.week</source>
        <translation>Hafta</translation>
    </message>
    <message>
        <source>statistics.range.month</source>
        <translation>Ay</translation>
    </message>
    <message>
        <source>statistics.range.year</source>
        <translation>Yıl</translation>
    </message>
    <message>
        <source>statistics.day.add_entry</source>
        <translation>Kayıt ekle</translation>
    </message>
    <message>
        <source>statistics.day.back</source>
        <translation>Geri</translation>
    </message>
    <message>
        <source>statistics.day.empty</source>
        <translation>Bu günde kayıt yok</translation>
    </message>
    <message>
        <source>statistics.day.goal_hit</source>
        <translation>Hedefe ulaşıldı</translation>
    </message>
    <message>
        <source>statistics.metric.best_day</source>
        <translation>En iyi gün</translation>
    </message>
    <message>
        <source>statistics.metric.daily_average</source>
        <translation>Günlük ortalama</translation>
    </message>
    <message>
        <source>statistics.metric.goal_hit_rate</source>
        <translation>Hedef oranı</translation>
    </message>
    <message>
        <source>statistics.metric.streak</source>
        <translation>Seri</translation>
    </message>
    <message>
        <source>statistics.metric.total</source>
        <translation>Toplam</translation>
    </message>
    <message>
        <source>statistics.metric.worst_day</source>
        <translation>En zayıf gün</translation>
    </message>
    <message>
        <source>statistics.month.heatmap_accessibility</source>
        <translation>Günlük alım ısı haritası</translation>
    </message>
    <message numerus="yes">
        <source>statistics.month.heatmap_goal_days %lld %lld</source>
        <translation>
            <numerusform>%lld / %lld gün hedefte</numerusform>
        </translation>
    </message>
    <message>
        <source>statistics.month.rolling_average_caption</source>
        <translation>Kaydedilen günlerin ortalaması</translation>
    </message>
    <message>
        <source>statistics.period.next</source>
        <translation>Sonraki dönem</translation>
    </message>
    <message>
        <source>statistics.period.previous</source>
        <translation>Önceki dönem</translation>
    </message>
    <message numerus="yes">
        <source>statistics.streak.days %lld</source>
        <translation>
            <numerusform>%lld gün</numerusform>
        </translation>
    </message>
    <message>
        <source>statistics.week.chart_accessibility</source>
        <translation>Son yedi günün günlük alımı</translation>
    </message>
    <message>
        <source>statistics.week.chart_title</source>
        <translation>Son 7 gün</translation>
    </message>
    <message>
        <source>statistics.week.empty.title</source>
        <translation>Henüz bir hafta yok</translation>
    </message>
    <message>
        <source>empty.week.not_enough_data</source>
        <translation>Henüz yeterli veri yok. Haftanızı görmek için birkaç gün içecek kaydedin.</translation>
    </message>
    <message>
        <source>statistics.week.goal_hit_caption</source>
        <translation>gün hedefte</translation>
    </message>
    <message>
        <source>statistics.year.best_month</source>
        <translation>En iyi ay</translation>
    </message>
    <message>
        <source>statistics.year.chart_title</source>
        <translation>Aylara göre günlük ortalama</translation>
    </message>
    <message>
        <source>statistics.year.empty.subtitle</source>
        <translation>Bu yıl kaydettiğiniz içecekler burada görünecek.</translation>
    </message>
    <message>
        <source>statistics.year.empty.title</source>
        <translation>Bu yıl için veri yok</translation>
    </message>
    <message>
        <source>statistics.year.goal_days</source>
        <translation>Hedef günleri</translation>
    </message>
    <message numerus="yes">
        <source>statistics.year.goal_days_caption %lld</source>
        <translation>
            <numerusform>%lld kayıtlı günden</numerusform>
        </translation>
    </message>
    <message>
        <source>statistics.year.top_drink</source>
        <translation>En çok içilen</translation>
    </message>
    <message numerus="yes">
        <source>statistics.year.top_drink_count %lld</source>
        <translation>
            <numerusform>%lld kez kaydedildi</numerusform>
        </translation>
    </message>
</context>
</TS>
