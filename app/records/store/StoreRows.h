#pragma once

#include "DailySummary.h"
#include "DrinkPreset.h"
#include "HydrationLog.h"
#include "StoreConnection.h"
#include "UserProfile.h"

#include <QList>

// The stored entities and their mappings to and from the records. Reads take any connection (a background
// context or the view context); writes take a background context. Text that names no case of an
// enumeration falls back as each reader says, so an odd row never fails a read.
namespace Nerlo {

namespace CDHydrationLog {
HydrationLog toHydrationLog(const QSqlQuery& row);
// Inserts the log or overwrites the row with its id; the preset link is left as it is.
void apply(StoreContext& context, const HydrationLog& log);
// Links the log to the preset's row while that row is stored; none, or a preset deleted meanwhile, leaves
// the log unlinked with its snapshot texts only.
void setPreset(StoreContext& context, const QUuid& logId, const std::optional<QUuid>& presetId);
// The live logs of one logical day, by timestamp.
QList<HydrationLog> fetch(StoreConnection& connection, const QString& dayKey, bool ascending);
// What the live logs of one logical day count for together (their adjusted amounts); 0 for none.
double dayTotal(StoreConnection& connection, const QString& dayKey);
// A log by id, soft-deleted or not.
std::optional<HydrationLog> fetch(StoreConnection& connection, const QUuid& id);
} // namespace CDHydrationLog

namespace CDDrinkPreset {
DrinkPreset toDrinkPreset(const QSqlQuery& row);
// Inserts the preset or overwrites the row with its id. sortOrder is stored in 16 bits (clamped).
void apply(StoreContext& context, const DrinkPreset& preset);
std::optional<DrinkPreset> fetch(StoreConnection& connection, const QUuid& id);
// Every preset by sortOrder, then createdAt.
QList<DrinkPreset> fetchAll(StoreConnection& connection);
// The presets pinned to quick add, in the same order; at most `limit` of them when limit >= 0.
QList<DrinkPreset> fetchPinned(StoreConnection& connection, int limit = -1);
} // namespace CDDrinkPreset

namespace CDUserProfile {
UserProfile toUserProfile(const QSqlQuery& row);
// Writes the profile into the one profile row, inserting it when there is none. True when a row was there.
bool apply(StoreContext& context, const UserProfile& profile);
// The first profile row.
std::optional<UserProfile> fetchFirst(StoreConnection& connection);
// The stored profile's day-start hour; the default hour without a profile or when it cannot be read.
int dayStartHour(StoreConnection& connection);
} // namespace CDUserProfile

namespace CDDailySummary {
DailySummary toDailySummary(const QSqlQuery& row);
// Writes the summary into the row of its day key, inserting it when there is none.
void apply(StoreContext& context, const DailySummary& summary);
std::optional<DailySummary> fetch(StoreConnection& connection, const QString& dayKey);
// Both ends included, by day key ascending.
QList<DailySummary> fetch(StoreConnection& connection, const QString& fromKey, const QString& toKey);
} // namespace CDDailySummary

} // namespace Nerlo
