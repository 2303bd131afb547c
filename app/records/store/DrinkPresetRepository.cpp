/*
 * Keeps the stored drink presets: seeding the four defaults, creating, updating, pinning,
 * reordering and deleting presets, and replacing outdated default icons. Each write runs as one
 * background closure on a store context. It checks its rules (valid values, the eight-preset cap,
 * no deleting a default, existence), applies rows through CDDrinkPreset and saves at most once
 * before logging. Broken rules surface as a PresetFailure thrown by fail. Reads either build a
 * feed that reruns fetchPresets or run a single background fetch.
 */
#include "DrinkPresetRepository.h"

#include "StoreRows.h"
#include "platform/core/JsonFields.h"
#include "platform/core/Logging.h"

#include <array>
#include <cmath>

namespace Nerlo {

namespace {

// Passed with every write to performBackground; the reads leave it out.
constexpr const char* category = "DrinkPresetRepository";

struct DefaultPreset {
    const char* name;
    double volumeMl;
    QString icon;
    bool pinned;
};

// In display order: the position of each is its index.
const std::array<DefaultPreset, 4>& defaultPresets() {
    static const std::array<DefaultPreset, 4> presets{{
        {"Glass", 250, QStringLiteral("\U0001F95B"), true},     // glass of milk
        {"Mug", 350, QStringLiteral("\U0001F6B0"), true},       // potable water
        {"Bottle S", 500, QStringLiteral("\U0001F4A7"), true},  // droplet
        {"Bottle L", 750, QStringLiteral("\U0001F964"), false}, // cup with straw
    }};
    return presets;
}

// A default's name with the icon to look for and the icon to put in its place.
struct IconReplacement {
    const char* name;
    QString oldIcon;
    QString newIcon;
};

// Icons that earlier builds seeded for the defaults and that have since been replaced.
const std::array<IconReplacement, 2>& iconReplacements() {
    // Each new icon equals the one defaultPresets now seeds under the same name, so migrated and
    // freshly seeded defaults end up alike.
    static const std::array<IconReplacement, 2> replacements{{
        {"Mug", QStringLiteral("\u2615"), QStringLiteral("\U0001F6B0")},          // hot beverage → potable water
        {"Bottle S", QStringLiteral("\U0001F37E"), QStringLiteral("\U0001F4A7")}, // popping cork → droplet
    }};
    return replacements;
}

// The message is the error's enumerator name; the last throw covers a value outside the four
// enumerators, such as one cast from an integer.
[[noreturn]] void fail(PresetError error) {
    switch (error) {
    case PresetError::notFound:
        throw PresetFailure(error, QStringLiteral("notFound"));
    case PresetError::maxLimitReached:
        throw PresetFailure(error, QStringLiteral("maxLimitReached"));
    case PresetError::cannotDeleteDefault:
        throw PresetFailure(error, QStringLiteral("cannotDeleteDefault"));
    case PresetError::invalidValue:
        throw PresetFailure(error, QStringLiteral("invalidValue"));
    }
    throw PresetFailure(error, QStringLiteral("presetError"));
}

// The values feed every later log's adjusted amount and caffeine, so an infinity or a NaN must never be
// stored; presets also arrive from files other processes write.
void requireValidValues(double volumeMl, double hydrationCoefficient, std::optional<double> caffeineMgPer100Ml) {
    // Zero passes; -1, NaN and infinity fail. Caffeine is checked only when given, since an absent
    // value means the kind's default.
    const auto valid = [](double value) { return std::isfinite(value) && value >= 0; };
    if (!valid(volumeMl) || !valid(hydrationCoefficient) || (caffeineMgPer100Ml && !valid(*caffeineMgPer100Ml)))
        fail(PresetError::invalidValue);
}

int countPresets(StoreContext& context) {
    QSqlQuery query = context.exec(QStringLiteral("SELECT COUNT(*) FROM CDDrinkPreset"));
    // With no result row, the count is taken as 0.
    const int count = query.next() ? query.value(0).toInt() : 0;
    // Releases the result set before later statements run on the same context.
    query.finish();
    return count;
}

// Turns a missing row into notFound; update calls it only to prove existence and ignores the
// returned copy.
DrinkPreset requirePreset(StoreContext& context, const QUuid& id) {
    std::optional<DrinkPreset> preset = CDDrinkPreset::fetch(context, id);
    if (!preset)
        fail(PresetError::notFound);
    return *preset;
}

// UTF-8 bytes of the id's text, for the printf-style log lines.
QByteArray idText(const QUuid& id) {
    return JsonFields::uuidText(id).toUtf8();
}

} // namespace

DrinkPresetRepository::DrinkPresetRepository(PersistenceController& persistence, const Clock& clock, QObject* parent)
    : QObject(parent), m_persistence(persistence), m_clock(clock) {}

// The query closure captures only the filter and calls the static fetchPresets, so it does not
// touch this repository.
std::unique_ptr<PresetFeed> DrinkPresetRepository::presetsFeed(PresetFilter filter) const {
    return std::make_unique<PresetFeed>(
        m_persistence, [filter](StoreConnection& connection) { return fetchPresets(connection, filter); });
}

QList<DrinkPreset> DrinkPresetRepository::fetchPresets(StoreConnection& connection, PresetFilter filter) {
    switch (filter) {
    case PresetFilter::all:
        return CDDrinkPreset::fetchAll(connection);
    case PresetFilter::pinned:
        return CDDrinkPreset::fetchPinned(connection);
    }
    // Reached only for a filter value outside the enumerators; it lists nothing.
    return {};
}

QFuture<std::optional<DrinkPreset>> DrinkPresetRepository::preset(const QUuid& id) {
    return m_persistence.performBackground(
        [id](StoreContext& context) -> std::optional<DrinkPreset> { return CDDrinkPreset::fetch(context, id); });
}

QFuture<std::optional<DrinkPreset>> DrinkPresetRepository::preferredPreset() {
    return m_persistence.performBackground([](StoreContext& context) -> std::optional<DrinkPreset> {
        // Asks for at most one pinned row; with none pinned the result is nullopt and a reminder
        // has no preset to log.
        const QList<DrinkPreset> pinned = CDDrinkPreset::fetchPinned(context, 1);
        if (pinned.isEmpty())
            return std::nullopt;
        return pinned.first();
    });
}

QFuture<DrinkPreset> DrinkPresetRepository::create(const QString& name, double volumeMl, const QString& icon,
                                                   DrinkKind drinkKind, double hydrationCoefficient,
                                                   std::optional<double> caffeineMgPer100Ml) {
    // A pointer rather than the reference member goes into the by-copy capture; the clock must
    // outlive the background work.
    const Clock* clock = &m_clock;
    return m_persistence.performBackground(category, [=](StoreContext& context) {
        // Checked inside the background task, so an invalid value reaches the caller as a failed
        // future rather than a throw from create.
        requireValidValues(volumeMl, hydrationCoefficient, caffeineMgPer100Ml);
        // Counting and inserting in the one write transaction keeps two racing creates from both passing
        // the cap.
        const int count = countPresets(context);
        if (count >= maxPresets)
            fail(PresetError::maxLimitReached);
        const QDateTime now = clock->now();
        // The sort order is the current count: with three presets stored, the new one gets 3.
        const DrinkPreset preset{
            .id = QUuid::createUuid(),
            .name = name,
            .volumeMl = volumeMl,
            .icon = icon,
            .drinkKind = drinkKind,
            .hydrationCoefficient = hydrationCoefficient,
            .sortOrder = count,
            .isPinnedToQuickAdd = false,
            .isDefault = false,
            .createdAt = now,
            .updatedAt = now,
            .caffeineMgPer100Ml = caffeineMgPer100Ml,
        };
        CDDrinkPreset::apply(context, preset);
        // Read back before the commit: a failing read afterwards would report a stored preset as a failure.
        const DrinkPreset stored = requirePreset(context, preset.id);
        context.save();
        qCInfo(Logger::persistence, "Created drink preset: %s", qUtf8Printable(stored.name));
        return stored;
    });
}

QFuture<void> DrinkPresetRepository::update(const DrinkPreset& preset) {
    const Clock* clock = &m_clock;
    return m_persistence.performBackground(category, [=](StoreContext& context) {
        // Every field, isDefault and createdAt included, comes from the caller's value; only
        // updatedAt is overwritten.
        requireValidValues(preset.volumeMl, preset.hydrationCoefficient, preset.caffeineMgPer100Ml);
        requirePreset(context, preset.id);
        DrinkPreset changed = preset;
        changed.updatedAt = clock->now();
        CDDrinkPreset::apply(context, changed);
        context.save();
        qCInfo(Logger::persistence, "Updated drink preset: %s", idText(preset.id).constData());
    });
}

QFuture<void> DrinkPresetRepository::deletePreset(const QUuid& id) {
    return m_persistence.performBackground(category, [id](StoreContext& context) {
        // Whether the preset is a default is read from the stored row, not from any value the
        // caller holds.
        if (requirePreset(context, id).isDefault)
            fail(PresetError::cannotDeleteDefault);
        // The logs' link to the preset is cleared by the store; the logs themselves stay.
        context.exec(QStringLiteral("DELETE FROM CDDrinkPreset WHERE id = ?"), {StoreValues::fromUuid(id)});
        context.save();
        qCInfo(Logger::persistence, "Deleted drink preset: %s", idText(id).constData());
    });
}

QFuture<void> DrinkPresetRepository::reorder(const QList<QUuid>& ids) {
    const Clock* clock = &m_clock;
    return m_persistence.performBackground(category, [=](StoreContext& context) {
        const QDateTime now = clock->now();
        // The position is the index in ids: [B, A] gives B 0 and A 1. A duplicated id ends with
        // its last index, and all listed presets share one updatedAt.
        for (qsizetype position = 0; position < ids.size(); ++position) {
            std::optional<DrinkPreset> preset = CDDrinkPreset::fetch(context, ids[position]);
            // A preset deleted while the list was being dragged is skipped; its place stays empty.
            if (!preset)
                continue;
            preset->sortOrder = int(position);
            preset->updatedAt = now;
            CDDrinkPreset::apply(context, *preset);
        }
        context.save();
        qCInfo(Logger::persistence, "Reordered %lld drink presets", qlonglong(ids.size()));
    });
}

QFuture<void> DrinkPresetRepository::setPinned(const QUuid& id, bool pinned) {
    const Clock* clock = &m_clock;
    return m_persistence.performBackground(category, [=](StoreContext& context) {
        // Pinning an already pinned preset still rewrites the row and moves updatedAt.
        DrinkPreset preset = requirePreset(context, id);
        preset.isPinnedToQuickAdd = pinned;
        preset.updatedAt = clock->now();
        CDDrinkPreset::apply(context, preset);
        context.save();
        qCInfo(Logger::persistence, "Set pinned=%s for preset %s", pinned ? "true" : "false", idText(id).constData());
    });
}

QFuture<void> DrinkPresetRepository::seedDefaultsIfNeeded() {
    const Clock* clock = &m_clock;
    return m_persistence.performBackground(category, [clock](StoreContext& context) {
        // Any existing preset, default or user-made, skips seeding; only an empty table is seeded.
        const int count = countPresets(context);
        if (count > 0) {
            qCInfo(Logger::persistence, "Seed skipped - %d presets already exist", count);
            return;
        }
        const QDateTime now = clock->now();
        int position = 0;
        // Positions 0 to 3 follow the array order; each seed is water with coefficient 1 and no
        // caffeine value of its own, so the kind's default applies.
        for (const DefaultPreset& seed : defaultPresets()) {
            CDDrinkPreset::apply(context, DrinkPreset{
                                              .id = QUuid::createUuid(),
                                              .name = QLatin1String(seed.name),
                                              .volumeMl = seed.volumeMl,
                                              .icon = seed.icon,
                                              .drinkKind = DrinkKind::water,
                                              .hydrationCoefficient = 1.0,
                                              .sortOrder = position++,
                                              .isPinnedToQuickAdd = seed.pinned,
                                              .isDefault = true,
                                              .createdAt = now,
                                              .updatedAt = now,
                                              .caffeineMgPer100Ml = std::nullopt,
                                          });
        }
        // The four rows are saved together, so a failure before this leaves the table empty and
        // the next call seeds again.
        context.save();
        qCInfo(Logger::persistence, "Seeded default drink presets");
    });
}

QFuture<void> DrinkPresetRepository::migrateDefaultIcons() {
    const Clock* clock = &m_clock;
    return m_persistence.performBackground(category, [clock](StoreContext& context) {
        const QDateTime now = clock->now();
        int replaced = 0;
        // The loop variable is a copy; its changes reach the store only through apply.
        for (DrinkPreset preset : CDDrinkPreset::fetchAll(context)) {
            if (!preset.isDefault)
                continue;
            // Only an untouched default is changed: an icon or name the user edited stays theirs.
            for (const IconReplacement& replacement : iconReplacements()) {
                // A default named Mug still carrying the old icon gets the new one; the break
                // stops after the first matching replacement.
                if (preset.name == QLatin1String(replacement.name) && preset.icon == replacement.oldIcon) {
                    preset.icon = replacement.newIcon;
                    preset.updatedAt = now;
                    CDDrinkPreset::apply(context, preset);
                    ++replaced;
                    break;
                }
            }
        }
        // With nothing matched the task returns without saving, so a repeat run writes nothing.
        if (replaced == 0)
            return;
        context.save();
        qCInfo(Logger::persistence, "Replaced %d default drink icons", replaced);
    });
}

} // namespace Nerlo

#include "moc_DrinkPresetRepository.cpp"
