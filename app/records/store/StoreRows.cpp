/*
 * Maps the rows of four stored entities to records and back, using statements with bound values
 * only: reads run on any StoreConnection, and writes run on a StoreContext's transaction. Each
 * entity has one column list, and it sets both the positional indexes its mapper reads and the
 * order of its insert's placeholders. readAll and readFirst finish every query they read, so no
 * read stays open on the connection. Logs, presets and summaries are upserts keyed on id or day
 * key; the profile overwrites whatever row comes first. Enumerations are stored as text and read
 * back with a fallback.
 */
#include "StoreRows.h"

#include "app/records/core/DayKey.h"

#include <QSqlRecord>
#include <limits>

namespace Nerlo {

using namespace StoreValues;

namespace {

// Position here is index in toHydrationLog (0 id … 10 deletedAt) and placeholder order in apply.
// The preset link column is left out, so no statement built on this list reads or writes it.
const QString logColumns =
    QStringLiteral("id, timestamp, amountMl, adjustedMl, caffeineMg, presetSnapshotIcon, presetSnapshotName, source, "
                   "assignedDayKey, createdAt, deletedAt");
// Index 6, caffeineMgPer100Ml, is the one nullable column, read through toOptionalDouble so that a
// stored NULL stays no value.
const QString presetColumns = QStringLiteral(
    "id, name, volumeMl, icon, drinkKind, hydrationCoefficient, caffeineMgPer100Ml, sortOrder, isPinnedToQuickAdd, "
    "isDefault, createdAt, updatedAt");
const QString profileColumns = QStringLiteral(
    "id, weightKg, age, sex, activityLevel, unitSystem, dayStartHour, goalSource, manualGoalMl, createdAt, updatedAt");
const QString summaryColumns = QStringLiteral("id, dayKey, totalMl, goalMl, goalHit, createdAt");

// Values inside the range pass unchanged; 40000 is stored as 32767 and -50000 as -32768.
int narrowTo16Bits(int value) {
    return std::clamp<int>(value, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
}

// A null QString binds as SQL NULL; the snapshot texts are always stored as text, empty or not.
QString nonNull(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

// Text naming no case, including the empty text a NULL converts to, gives the fallback: a source
// the enumeration lacks reads as LogSource::quickAdd.
template <typename Enum> Enum readCase(const QVariant& value, Enum fallback) {
    return fromStoredText<Enum>(value.toString()).value_or(fallback);
}

// The query is the one exec() returned, sharing its cached statement, so `map` must not run that
// same statement again while rows are being read.
template <typename Record, typename Map> QList<Record> readAll(QSqlQuery query, Map map) {
    QList<Record> records;
    while (query.next())
        records.append(map(query));
    // A statement left open would hold its read snapshot on the connection.
    query.finish();
    return records;
}

// Maps the first row only and finishes the query even when more rows follow; no row gives nullopt
// without calling `map`.
template <typename Map> auto readFirst(QSqlQuery& query, Map map) -> std::optional<decltype(map(query))> {
    if (!query.next())
        return std::nullopt;
    auto record = map(query);
    query.finish();
    return record;
}

} // namespace

namespace CDHydrationLog {

// Designated initializers must follow the record's declaration order, so caffeineMg comes last
// here although its column is index 4.
HydrationLog toHydrationLog(const QSqlQuery& row) {
    return HydrationLog{
        .id = toUuid(row.value(0)),
        .timestamp = toDate(row.value(1)),
        .amountMl = row.value(2).toDouble(),
        .adjustedMl = row.value(3).toDouble(),
        .presetSnapshotIcon = nonNull(row.value(5).toString()),
        .presetSnapshotName = nonNull(row.value(6).toString()),
        .source = readCase(row.value(7), LogSource::quickAdd),
        .assignedDayKey = row.value(8).toString(),
        .createdAt = toDate(row.value(9)),
        .deletedAt = toOptionalDate(row.value(10)),
        .caffeineMg = row.value(4).toDouble(),
    };
}

// The upsert overwrites every listed column of an existing id but never `preset`, so a link made
// by setPreset survives a later apply of the same log. The text is formatted into a static on the
// first call only.
void apply(StoreContext& context, const HydrationLog& log) {
    // Made once: every add runs it.
    static const QString upsert =
        QStringLiteral("INSERT INTO CDHydrationLog (%1) VALUES (?,?,?,?,?,?,?,?,?,?,?) "
                       "ON CONFLICT(id) DO UPDATE SET timestamp = excluded.timestamp, "
                       "amountMl = excluded.amountMl, adjustedMl = excluded.adjustedMl, "
                       "caffeineMg = excluded.caffeineMg, presetSnapshotIcon = excluded.presetSnapshotIcon, "
                       "presetSnapshotName = excluded.presetSnapshotName, source = excluded.source, "
                       "assignedDayKey = excluded.assignedDayKey, createdAt = excluded.createdAt, "
                       "deletedAt = excluded.deletedAt")
            .arg(logColumns);
    context.exec(upsert, {fromUuid(log.id), fromDate(log.timestamp), log.amountMl, log.adjustedMl, log.caffeineMg,
                          nonNull(log.presetSnapshotIcon), nonNull(log.presetSnapshotName), toStoredText(log.source),
                          log.assignedDayKey, fromDate(log.createdAt), fromDate(log.deletedAt)});
}

// The log's row is matched by id; an id with no row updates nothing and raises no failure.
void setPreset(StoreContext& context, const QUuid& logId, const std::optional<QUuid>& presetId) {
    // The subquery yields NULL for no preset and for one no longer stored alike.
    context.exec(QStringLiteral("UPDATE CDHydrationLog SET preset = (SELECT id FROM CDDrinkPreset WHERE id = ?) "
                                "WHERE id = ?"),
                 {presetId ? fromUuid(*presetId) : QVariant(QMetaType::fromType<QString>()), fromUuid(logId)});
}

// %2 appears twice in byTime, so both sort keys take the same direction: rowid breaks a tie of
// timestamps the same way the timestamps are ordered.
QList<HydrationLog> fetch(StoreConnection& connection, const QString& dayKey, bool ascending) {
    // Logs of the same time in the order they were stored (or its reverse), as the day's index holds them
    // anyway: the order is then the store's promise, not the chance of a query plan.
    static const QString byTime = QStringLiteral("SELECT %1 FROM CDHydrationLog WHERE assignedDayKey = ? AND "
                                                 "deletedAt IS NULL ORDER BY timestamp %2, rowid %2");
    static const QString oldestFirst = byTime.arg(logColumns, QStringLiteral("ASC"));
    static const QString newestFirst = byTime.arg(logColumns, QStringLiteral("DESC"));
    return readAll<HydrationLog>(connection.exec(ascending ? oldestFirst : newestFirst, {dayKey}), toHydrationLog);
}

// No deletedAt filter here, unlike the day's list, so a soft-deleted log is still found by id.
std::optional<HydrationLog> fetch(StoreConnection& connection, const QUuid& id) {
    QSqlQuery query = connection.exec(
        QStringLiteral("SELECT %1 FROM CDHydrationLog WHERE id = ? LIMIT 1").arg(logColumns), {fromUuid(id)});
    return readFirst(query, toHydrationLog);
}

double dayTotal(StoreConnection& connection, const QString& dayKey) {
    // Summed by the store along the day's index: a day of thousands of logs (a drain of parked drinks
    // into a day that is over) is corrected after each of them without reading a row of it into memory.
    QSqlQuery query = connection.exec(
        QStringLiteral("SELECT TOTAL(adjustedMl) FROM CDHydrationLog WHERE assignedDayKey = ? AND deletedAt IS NULL"),
        {dayKey});
    // TOTAL yields 0.0 over no rows where SUM would yield NULL, and the aggregate always answers
    // one row; value_or(0) only covers a row that is missing altogether.
    return readFirst(query, [](const QSqlQuery& row) { return row.value(0).toDouble(); }).value_or(0);
}

} // namespace CDHydrationLog

namespace CDDrinkPreset {

// As with logs, the initializer order follows the record, so caffeineMgPer100Ml (column 6) is set
// last.
DrinkPreset toDrinkPreset(const QSqlQuery& row) {
    return DrinkPreset{
        .id = toUuid(row.value(0)),
        .name = row.value(1).toString(),
        .volumeMl = row.value(2).toDouble(),
        .icon = row.value(3).toString(),
        .drinkKind = readCase(row.value(4), DrinkKind::custom),
        .hydrationCoefficient = row.value(5).toDouble(),
        .sortOrder = row.value(7).toInt(),
        .isPinnedToQuickAdd = row.value(8).toBool(),
        .isDefault = row.value(9).toBool(),
        .createdAt = toDate(row.value(10)),
        .updatedAt = toDate(row.value(11)),
        .caffeineMgPer100Ml = toOptionalDouble(row.value(6)),
    };
}

void apply(StoreContext& context, const DrinkPreset& preset) {
    context.exec(QStringLiteral("INSERT INTO CDDrinkPreset (%1) VALUES (?,?,?,?,?,?,?,?,?,?,?,?) "
                                "ON CONFLICT(id) DO UPDATE SET name = excluded.name, volumeMl = excluded.volumeMl, "
                                "icon = excluded.icon, drinkKind = excluded.drinkKind, "
                                "hydrationCoefficient = excluded.hydrationCoefficient, "
                                "caffeineMgPer100Ml = excluded.caffeineMgPer100Ml, sortOrder = excluded.sortOrder, "
                                "isPinnedToQuickAdd = excluded.isPinnedToQuickAdd, isDefault = excluded.isDefault, "
                                "createdAt = excluded.createdAt, updatedAt = excluded.updatedAt")
                     .arg(presetColumns),
                 {fromUuid(preset.id), preset.name, preset.volumeMl, preset.icon, toStoredText(preset.drinkKind),
                  preset.hydrationCoefficient, fromOptionalDouble(preset.caffeineMgPer100Ml),
                  narrowTo16Bits(preset.sortOrder), preset.isPinnedToQuickAdd ? 1 : 0, preset.isDefault ? 1 : 0,
                  fromDate(preset.createdAt), fromDate(preset.updatedAt)});
}

std::optional<DrinkPreset> fetch(StoreConnection& connection, const QUuid& id) {
    QSqlQuery query = connection.exec(
        QStringLiteral("SELECT %1 FROM CDDrinkPreset WHERE id = ? LIMIT 1").arg(presetColumns), {fromUuid(id)});
    return readFirst(query, toDrinkPreset);
}

// createdAt orders presets that share a sortOrder, which includes every preset clamped to 32767 on
// write.
QList<DrinkPreset> fetchAll(StoreConnection& connection) {
    return readAll<DrinkPreset>(
        connection.exec(
            QStringLiteral("SELECT %1 FROM CDDrinkPreset ORDER BY sortOrder ASC, createdAt ASC").arg(presetColumns)),
        toDrinkPreset);
}

// Pinned is matched against 1 because booleans are stored as 0/1; the default limit of -1 returns
// every pinned preset.
QList<DrinkPreset> fetchPinned(StoreConnection& connection, int limit) {
    // SQLite reads a negative LIMIT as no limit.
    return readAll<DrinkPreset>(
        connection.exec(QStringLiteral("SELECT %1 FROM CDDrinkPreset WHERE isPinnedToQuickAdd = ? "
                                       "ORDER BY sortOrder ASC, createdAt ASC LIMIT ?")
                            .arg(presetColumns),
                        {1, limit}),
        toDrinkPreset);
}

} // namespace CDDrinkPreset

namespace CDUserProfile {

UserProfile toUserProfile(const QSqlQuery& row) {
    return UserProfile{
        .id = toUuid(row.value(0)),
        .weightKg = row.value(1).toDouble(),
        .age = row.value(2).toInt(),
        .sex = readCase(row.value(3), Sex::female),
        .activityLevel = readCase(row.value(4), ActivityLevel::moderate),
        .unitSystem = readCase(row.value(5), UnitSystem::ml),
        .dayStartHour = row.value(6).toInt(),
        .goalSource = readCase(row.value(7), GoalSource::automatic),
        .manualGoalMl = row.value(8).toDouble(),
        .createdAt = toDate(row.value(9)),
        .updatedAt = toDate(row.value(10)),
    };
}

// The twelfth value appended below binds the WHERE rowid of the UPDATE; the first eleven follow
// profileColumns for both the UPDATE and the INSERT. A stored row with another id takes
// profile.id.
bool apply(StoreContext& context, const UserProfile& profile) {
    const QVariantList values{fromUuid(profile.id),
                              profile.weightKg,
                              narrowTo16Bits(profile.age),
                              toStoredText(profile.sex),
                              toStoredText(profile.activityLevel),
                              toStoredText(profile.unitSystem),
                              narrowTo16Bits(profile.dayStartHour),
                              toStoredText(profile.goalSource),
                              profile.manualGoalMl,
                              fromDate(profile.createdAt),
                              fromDate(profile.updatedAt)};
    // The store keeps a single profile: the first row is overwritten, whatever its id.
    QSqlQuery first = context.exec(QStringLiteral("SELECT rowid FROM CDUserProfile LIMIT 1"));
    if (first.next()) {
        QVariantList update = values;
        update.append(first.value(0));
        // The SELECT's rowid has already been copied into `update`, so its read is ended before
        // the same connection writes that row.
        first.finish();
        context.exec(QStringLiteral("UPDATE CDUserProfile SET id = ?, weightKg = ?, age = ?, sex = ?, "
                                    "activityLevel = ?, unitSystem = ?, dayStartHour = ?, goalSource = ?, "
                                    "manualGoalMl = ?, createdAt = ?, updatedAt = ? WHERE rowid = ?"),
                     update);
        return true;
    }
    first.finish();
    context.exec(QStringLiteral("INSERT INTO CDUserProfile (%1) VALUES (?,?,?,?,?,?,?,?,?,?,?)").arg(profileColumns),
                 values);
    return false;
}

// No ORDER BY: the row the store returns first, with no ordering of rows asked for.
std::optional<UserProfile> fetchFirst(StoreConnection& connection) {
    QSqlQuery query = connection.exec(QStringLiteral("SELECT %1 FROM CDUserProfile LIMIT 1").arg(profileColumns));
    return readFirst(query, toUserProfile);
}

// Reads the one column only, so the rest of the profile is not converted. A StoreFailure from exec
// is a Failure and lands in the catch, giving the default hour, as an empty table does.
int dayStartHour(StoreConnection& connection) {
    try {
        QSqlQuery query = connection.exec(QStringLiteral("SELECT dayStartHour FROM CDUserProfile LIMIT 1"));
        if (query.next()) {
            const int hour = query.value(0).toInt();
            query.finish();
            return hour;
        }
    } catch (const Failure&) {
        // An unreadable profile counts as none.
    }
    return DayKey::defaultDayStartHour;
}

} // namespace CDUserProfile

namespace CDDailySummary {

// goalHit is read from the stored 0/1 through toBool.
DailySummary toDailySummary(const QSqlQuery& row) {
    return DailySummary{
        .id = toUuid(row.value(0)),
        .dayKey = row.value(1).toString(),
        .totalMl = row.value(2).toDouble(),
        .goalMl = row.value(3).toDouble(),
        .goalHit = row.value(4).toBool(),
        .createdAt = toDate(row.value(5)),
    };
}

// The conflict target is dayKey, through its unique index, not id: a summary with a new id for a
// day already stored replaces that row's id and values. An id already held by another day's row is
// refused by the primary key and thrown as a StoreFailure.
void apply(StoreContext& context, const DailySummary& summary) {
    context.exec(QStringLiteral("INSERT INTO CDDailySummary (%1) VALUES (?,?,?,?,?,?) "
                                "ON CONFLICT(dayKey) DO UPDATE SET id = excluded.id, totalMl = excluded.totalMl, "
                                "goalMl = excluded.goalMl, goalHit = excluded.goalHit, createdAt = excluded.createdAt")
                     .arg(summaryColumns),
                 {fromUuid(summary.id), summary.dayKey, summary.totalMl, summary.goalMl, summary.goalHit ? 1 : 0,
                  fromDate(summary.createdAt)});
}

std::optional<DailySummary> fetch(StoreConnection& connection, const QString& dayKey) {
    QSqlQuery query = connection.exec(
        QStringLiteral("SELECT %1 FROM CDDailySummary WHERE dayKey = ? LIMIT 1").arg(summaryColumns), {dayKey});
    return readFirst(query, toDailySummary);
}

// Both bounds are compared as text by SQLite, so the range holds the keys that sort between them
// character by character, not only real days.
QList<DailySummary> fetch(StoreConnection& connection, const QString& fromKey, const QString& toKey) {
    QList<DailySummary> summaries = readAll<DailySummary>(
        connection.exec(QStringLiteral("SELECT %1 FROM CDDailySummary WHERE dayKey >= ? AND dayKey <= ? "
                                       "ORDER BY dayKey ASC")
                            .arg(summaryColumns),
                        {fromKey, toKey}),
        toDailySummary);
    // A row whose key is no day can sort inside a range of real ones ("2025-0x-01"); it is no day of it.
    summaries.removeIf([](const DailySummary& summary) { return !DayKey::parse(summary.dayKey); });
    return summaries;
}

} // namespace CDDailySummary

} // namespace Nerlo
