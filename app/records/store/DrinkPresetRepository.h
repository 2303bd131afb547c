#pragma once

#include "DrinkPreset.h"
#include "PersistenceController.h"
#include "ReminderContracts.h"
#include "StoreFeed.h"
#include "platform/core/Clock.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <memory>
#include <optional>

namespace Nerlo {

// Which presets a feed lists. A fixed choice rather than a query text, so no caller can shape the SQL.
enum class PresetFilter {
    all,    // every preset
    pinned, // the presets pinned to quick add
};

using PresetFeed = StoreFeed<QList<DrinkPreset>>;

// Owns the stored drink presets: at most eight, the seeded defaults undeletable, kept in their display
// order. Every write is one transaction that saves once at the end, so a failed write leaves the store as
// it was; failures reach the caller through the returned future (PresetFailure for a broken rule,
// StoreFailure otherwise) after the store has logged them under "DrinkPresetRepository".
class DrinkPresetRepository : public QObject, public ReminderDrinkProviding {
    Q_OBJECT

public:
    static constexpr int maxPresets = 8;

    explicit DrinkPresetRepository(PersistenceController& persistence, const Clock& clock = SystemClock::shared(),
                                   QObject* parent = nullptr);

    // A live list of the presets in display order, read on the view context now and again after every save
    // of the store; it announces changed() only when the list differs. The caller owns the feed.
    std::unique_ptr<PresetFeed> presetsFeed(PresetFilter filter = PresetFilter::all) const;
    // What a feed lists, read once. A failed read throws StoreFailure.
    static QList<DrinkPreset> fetchPresets(StoreConnection& connection, PresetFilter filter);

    // Reads that never fail: a missing preset and a failed read both give nothing.
    QFuture<std::optional<DrinkPreset>> preset(const QUuid& id) override;
    // The first pinned preset in display order: the drink a reminder logs.
    QFuture<std::optional<DrinkPreset>> preferredPreset() override;

    // A new unpinned, non-default preset at the end of the list, as stored. Throws maxLimitReached when
    // eight presets exist.
    QFuture<DrinkPreset> create(const QString& name, double volumeMl, const QString& icon, DrinkKind drinkKind,
                                double hydrationCoefficient, std::optional<double> caffeineMgPer100Ml);
    // Writes every field of the value onto the stored preset with its id, updatedAt becoming now. Throws
    // notFound.
    QFuture<void> update(const DrinkPreset& preset);
    // Removes a preset; its logs stay, as they carry their own drink name and icon, and the other presets
    // keep their positions. Throws notFound or cannotDeleteDefault.
    QFuture<void> deletePreset(const QUuid& id);
    // Gives the listed presets the positions 0, 1, 2, … in the order given; an id without a preset keeps
    // its position unused, and presets not listed keep theirs.
    QFuture<void> reorder(const QList<QUuid>& ids);
    // Throws notFound.
    QFuture<void> setPinned(const QUuid& id, bool pinned);
    // Stores the four default presets when there are no presets at all; otherwise writes nothing.
    QFuture<void> seedDefaultsIfNeeded();
    // Replaces the outdated icons of default presets the user has not changed.
    QFuture<void> migrateDefaultIcons();

private:
    PersistenceController& m_persistence;
    const Clock& m_clock;
};

} // namespace Nerlo
