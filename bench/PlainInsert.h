/*
 * Times a bare SQLite insert of the same hydration row the repository writes, as a yardstick for
 * it. The constructor lets PersistenceController lay out the schema at `path`, then opens a
 * connection of its own and prepares one insert. rowAt builds each row's values ahead of time, and
 * insert only binds them, steps the statement and resets it for the next call. Any SQLite failure
 * ends the process through checkSqlite.
 */
#pragma once

#include "app/records/core/DayKey.h"
#include "app/records/store/PersistenceController.h"

#include <QDateTime>
#include <QFile>
#include <QUuid>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

namespace Nerlo::Bench {

// SQLITE_DONE and SQLITE_ROW count as success too, so a step can be checked; any other code prints
// the connection's message and exits with status 1.
inline void checkSqlite(int code, sqlite3* database, const char* what) {
    if (code != SQLITE_OK && code != SQLITE_DONE && code != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(database));
        std::exit(1);
    }
}

// The same row the repository writes, inserted and committed with nothing around it.
class PlainInsert {
public:
    explicit PlainInsert(const QString& path) {
        // Same tables and indexes as the store.
        { PersistenceController schema(path); }
        // The controller is destroyed at the end of its block, before this connection opens the
        // same file.
        checkSqlite(sqlite3_open(QFile::encodeName(path).constData(), &m_database), m_database, "open");
        // Each step commits on its own with no transaction around it, so with synchronous=FULL
        // every insert pays for a durable commit.
        checkSqlite(sqlite3_exec(m_database, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON",
                                 nullptr, nullptr, nullptr),
                    m_database, "pragmas");
        checkSqlite(
            sqlite3_prepare_v2(m_database,
                               "INSERT INTO CDHydrationLog (id, timestamp, amountMl, adjustedMl, caffeineMg, "
                               "presetSnapshotIcon, presetSnapshotName, source, assignedDayKey, createdAt, deletedAt) "
                               "VALUES (?,?,?,?,?,?,?,?,?,?,NULL)",
                               -1, &m_insert, nullptr),
            m_database, "prepare");
    }
    ~PlainInsert() {
        sqlite3_finalize(m_insert);
        sqlite3_close(m_database);
    }

    // The row's values as the repository would bind them, made before the insert is timed: the reference
    // is the insert and its commit alone.
    struct Row {
        QByteArray id;
        QByteArray dayKey;
        qint64 ms = 0;
    };
    static Row rowAt(const QDateTime& at) {
        return {QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toLatin1(),
                DayKey::dayKey(at, 4).toLatin1(), at.toMSecsSinceEpoch()};
    }

    void insert(const Row& row) {
        const QByteArray& id = row.id;
        const QByteArray& dayKey = row.dayKey;
        const qint64 ms = row.ms;
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the row need not outlive the call; the
        // string literals below live for the whole program and are bound without a copy.
        sqlite3_bind_text(m_insert, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(m_insert, 2, ms);
        sqlite3_bind_double(m_insert, 3, 250);
        sqlite3_bind_double(m_insert, 4, 250);
        sqlite3_bind_double(m_insert, 5, 0);
        sqlite3_bind_text(m_insert, 6, "", 0, SQLITE_STATIC);
        sqlite3_bind_text(m_insert, 7, "", 0, SQLITE_STATIC);
        sqlite3_bind_text(m_insert, 8, "quickAdd", -1, SQLITE_STATIC);
        sqlite3_bind_text(m_insert, 9, dayKey.constData(), int(dayKey.size()), SQLITE_TRANSIENT);
        // createdAt takes the same milliseconds as timestamp.
        sqlite3_bind_int64(m_insert, 10, ms);
        checkSqlite(sqlite3_step(m_insert), m_database, "insert");
        sqlite3_reset(m_insert);
    }

private:
    sqlite3* m_database = nullptr;
    sqlite3_stmt* m_insert = nullptr;
};

} // namespace Nerlo::Bench
