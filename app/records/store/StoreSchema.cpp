#include "StoreSchema.h"

#include <QSqlError>
#include <QSqlQuery>

namespace Nerlo::StoreSchema {

namespace {

constexpr int currentVersion = 1;

// Entities keep the names and attributes the rest of Nerlo knows them by. Instants are milliseconds since
// 1970 UTC; identifiers upper-case text. Deleting a preset leaves its logs, which carry their own name and
// icon; one summary per day key.
const char* const versionOne[] = {
    R"(CREATE TABLE CDDrinkPreset (
        id TEXT PRIMARY KEY NOT NULL,
        name TEXT NOT NULL,
        volumeMl REAL NOT NULL,
        icon TEXT NOT NULL,
        drinkKind TEXT NOT NULL,
        hydrationCoefficient REAL NOT NULL,
        caffeineMgPer100Ml REAL,
        sortOrder INTEGER NOT NULL,
        isPinnedToQuickAdd INTEGER NOT NULL,
        isDefault INTEGER NOT NULL,
        createdAt INTEGER NOT NULL,
        updatedAt INTEGER NOT NULL))",
    R"(CREATE TABLE CDHydrationLog (
        id TEXT PRIMARY KEY NOT NULL,
        timestamp INTEGER NOT NULL,
        amountMl REAL NOT NULL,
        adjustedMl REAL NOT NULL,
        caffeineMg REAL NOT NULL,
        presetSnapshotIcon TEXT,
        presetSnapshotName TEXT,
        source TEXT NOT NULL,
        assignedDayKey TEXT NOT NULL,
        createdAt INTEGER NOT NULL,
        deletedAt INTEGER,
        preset TEXT REFERENCES CDDrinkPreset(id) ON DELETE SET NULL))",
    // Live logs by day: a day's list, its total and the list of days that have logs never read a deleted
    // log or the log rows themselves.
    "CREATE INDEX CDHydrationLog_byDay ON CDHydrationLog(assignedDayKey, timestamp) WHERE deletedAt IS NULL",
    // Tells the planner that a day holds about a dozen logs, so that listing the days that have logs seeks
    // from one day to the next instead of reading every log of ten years. "ANALYZE sqlite_schema" creates
    // the statistics table and, run again, loads what was written into it.
    "ANALYZE sqlite_schema",
    "INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES ('CDHydrationLog', 'CDHydrationLog_byDay', '4000 12 1')",
    "ANALYZE sqlite_schema",
    "CREATE INDEX CDHydrationLog_byPreset ON CDHydrationLog(preset)",
    R"(CREATE TABLE CDUserProfile (
        id TEXT PRIMARY KEY NOT NULL,
        weightKg REAL NOT NULL,
        age INTEGER NOT NULL,
        sex TEXT NOT NULL,
        activityLevel TEXT NOT NULL,
        unitSystem TEXT NOT NULL,
        dayStartHour INTEGER NOT NULL,
        goalSource TEXT NOT NULL,
        manualGoalMl REAL NOT NULL,
        createdAt INTEGER NOT NULL,
        updatedAt INTEGER NOT NULL))",
    R"(CREATE TABLE CDDailySummary (
        id TEXT PRIMARY KEY NOT NULL,
        dayKey TEXT NOT NULL,
        totalMl REAL NOT NULL,
        goalMl REAL NOT NULL,
        goalHit INTEGER NOT NULL,
        createdAt INTEGER NOT NULL))",
    "CREATE UNIQUE INDEX CDDailySummary_byDay ON CDDailySummary(dayKey)",
};

void run(QSqlQuery& query, const QString& statement) {
    if (!query.exec(statement))
        throw StoreFailure(query.lastError());
}

} // namespace

void migrate(QSqlDatabase& database) {
    QSqlQuery query(database);
    run(query, QStringLiteral("BEGIN IMMEDIATE"));
    try {
        run(query, QStringLiteral("PRAGMA user_version"));
        const int version = query.next() ? query.value(0).toInt() : 0;
        query.finish();
        if (version > currentVersion)
            throw NewerVersionFailure(
                QStringLiteral("the store was written by a newer Nerlo (version %1)").arg(version));
        if (version < 1) {
            for (const char* statement : versionOne)
                run(query, QLatin1String(statement));
        }
        // Setting it when it already holds would be a durable write, two syncs, at every start.
        if (version < currentVersion)
            run(query, QStringLiteral("PRAGMA user_version = %1").arg(currentVersion));
        run(query, QStringLiteral("COMMIT"));
    } catch (...) {
        query.exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

} // namespace Nerlo::StoreSchema
