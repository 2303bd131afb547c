#include "WidgetTimeline.h"

namespace Nerlo {

const QUrl& widgetURL() {
    static const QUrl url(QStringLiteral("nerlo://open"));
    return url;
}

WidgetSnapshot makePreviewSnapshot(const QDateTime& now, const QTimeZone& zone) {
    WidgetSnapshot snapshot;
    snapshot.todayTotalMl = 1450;
    snapshot.goalMl = 2675;
    snapshot.totalDisplay = QStringLiteral("1450 ml");
    snapshot.goalDisplay = QStringLiteral("2675 ml");
    snapshot.last7DaysRatios = {0.6, 0.8, 1.0, 0.9, 1.1, 0.54};
    // The sample never ends its day.
    snapshot.validUntil = QDateTime(QDate(9999, 12, 31), QTime(0, 0), Qt::UTC);
    snapshot.updatedAt = now;
    snapshot.unitSystemRaw = QStringLiteral("ml");
    snapshot.dayStartHour = 4;
    snapshot.streakDays = 3;

    const std::optional<double> ratios[] = {0.6, 0.8, 1.0, std::nullopt, 0.9, 1.1, 0.54};
    QList<WidgetDay> week;
    const QDateTime local = now.toTimeZone(zone);
    for (int k = 0; k < 7; ++k) {
        WidgetDay day;
        const QDateTime moved = local.addDays(k - 6);
        day.date = moved.isValid() ? moved : local;
        day.ratio = ratios[k];
        day.goalHit = day.ratio && *day.ratio >= 1.0;
        day.isToday = k == 6;
        week.append(day);
    }
    snapshot.week = week;

    const struct {
        const char32_t icon;
        const char* name;
        double volumeMl;
    } pins[] = {{U'\U0001F95B', "Glass", 250}, {U'\U0001F6B0', "Mug", 350}, {U'\U0001F4A7', "Bottle", 500}};
    QList<WidgetPreset> presets;
    for (const auto& pin : pins) {
        WidgetPreset preset;
        preset.id = QUuid::createUuid();
        preset.name = QString::fromLatin1(pin.name);
        preset.icon = QString::fromUcs4(&pin.icon, 1);
        preset.volumeMl = pin.volumeMl;
        preset.hydrationCoefficient = 1.0;
        presets.append(preset);
    }
    snapshot.pinnedPresets = presets;
    return snapshot;
}

const WidgetSnapshot& previewSnapshot() {
    static const WidgetSnapshot snapshot =
        makePreviewSnapshot(QDateTime::currentDateTimeUtc(), QTimeZone::systemTimeZone());
    return snapshot;
}

NerloWidgetEntry NerloWidgetProvider::placeholder(const QDateTime& now) {
    return {now, NerloWidgetState::ready(WidgetReading(previewSnapshot(), {}, now))};
}

NerloWidgetProvider::Files NerloWidgetProvider::readFiles() const {
    // The parked drinks first. Nerlo deletes a drink's file only once a snapshot naming the drink is in place,
    // and the later snapshots of the day go on naming it, so a drink whose file went after the folder was read
    // is in the snapshot read next. The other order can miss a drink: an older snapshot without it, then the
    // folder without its file.
    QList<PendingDrinkLog> pending = m_source.loadPending();
    return {m_source.loadSnapshot(), std::move(pending)};
}

NerloWidgetEntry NerloWidgetProvider::makeEntry(const QDateTime& date) const {
    const Files files = readFiles();
    if (!files.snapshot)
        return {date, NerloWidgetState::waitingForApp()};
    if (date >= files.snapshot->validUntil)
        return {date, NerloWidgetState::dayEnded()};
    return {date, NerloWidgetState::ready(WidgetReading(*files.snapshot, files.pending, date, m_zone))};
}

NerloWidgetTimeline NerloWidgetProvider::timeline(const QDateTime& now) const {
    // Read once: every hour of this timeline adds the same parked drinks.
    const Files files = readFiles();
    const std::optional<WidgetSnapshot>& snapshot = files.snapshot;
    if (!snapshot)
        return {{{now, NerloWidgetState::waitingForApp()}}, std::nullopt};
    if (now >= snapshot->validUntil)
        return {{{now, NerloWidgetState::dayEnded()}}, std::nullopt};

    const QList<PendingDrinkLog>& pending = files.pending;
    NerloWidgetTimeline result;
    QDateTime cursor = now;
    for (int i = 0; i < 24; ++i) {
        result.entries.append({cursor, NerloWidgetState::ready(WidgetReading(*snapshot, pending, cursor, m_zone))});
        cursor = cursor.addSecs(3600);
        if (!cursor.isValid() || cursor >= snapshot->validUntil)
            break;
    }
    result.reloadAfter = snapshot->validUntil;
    return result;
}

} // namespace Nerlo
