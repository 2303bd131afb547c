#pragma once

#include "platform/core/Failure.h"

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>
#include <any>
#include <optional>

namespace Nerlo {

class PersistenceController;

// A statement the store refused, or a failure injected by a test.
class StoreFailure : public Failure {
public:
    using Failure::Failure;
    // A refusal by SQLite: its message, what the driver was doing and the code, as one readable text.
    explicit StoreFailure(const QSqlError& error);

    // SQLite's primary result code; 0 when the failure did not come from SQLite.
    int sqliteCode() const { return m_sqliteCode; }
    void raise() const override { throw *this; }
    StoreFailure* clone() const override { return new StoreFailure(*this); }

private:
    int m_sqliteCode = 0;
};

// The prepared statements of one connection, each prepared on first use and kept: preparing anew costs as
// much as running the small statements a write is made of. A kept statement is shared with the query
// exec() last returned for it, so a caller reads its rows before running the same statement again.
class StatementCache {
public:
    explicit StatementCache(QSqlDatabase database) : m_database(std::move(database)) {}

    QSqlQuery& prepared(const QString& sql);
    // Resets every statement, so none holds a read snapshot open on the connection.
    void resetAll();

private:
    QSqlDatabase m_database;
    QHash<QString, QSqlQuery> m_statements;
};

// One SQLite connection as the repositories see it: statements with bound values only, so no value can
// change what a statement does, and every failure thrown as a StoreFailure.
class StoreConnection {
public:
    StoreConnection(PersistenceController& controller, StatementCache& statements);
    virtual ~StoreConnection() = default;

    StoreConnection(const StoreConnection&) = delete;
    StoreConnection& operator=(const StoreConnection&) = delete;

    // Runs one statement with its values bound in order; the query is positioned before the first row.
    // Outside a transaction every statement starts by ending the reads still open on the connection, so it
    // sees the latest commit rather than a snapshot an unfinished read would pin.
    virtual QSqlQuery exec(const QString& sql, const QVariantList& values = {});

protected:
    QSqlQuery& run(const QString& sql, const QVariantList& values = {});

    PersistenceController& m_controller;
    StatementCache& m_statements;
};

// What a background body works on: one transaction on the store's worker connection. Changes become
// durable and visible only when the body saves; a body that throws, or returns without saving, leaves the
// store as it was.
class StoreContext final : public StoreConnection {
public:
    enum class Mode {
        read,  // a deferred transaction: a consistent snapshot, no writes
        write, // BEGIN IMMEDIATE: the write lock is taken before the first read of a read-modify-write
    };

    StoreContext(PersistenceController& controller, StatementCache& statements, Mode mode);
    ~StoreContext() override;

    // Commits what the body wrote and announces the save with `change`, what it wrote as the writer
    // describes it to the store's feeds (PersistenceController::announcedSave()); later writes start a new
    // transaction.
    void save(std::any change = {});
    bool hasChanges() const { return m_hasChanges; }

    QSqlQuery exec(const QString& sql, const QVariantList& values = {}) override;

    // Ends the transaction without committing what was not saved.
    void finish();

private:
    void begin();

    Mode m_mode;
    bool m_open = false;
    bool m_hasChanges = false;
};

// How records' values are stored: instants as milliseconds since 1970 UTC, identifiers as upper-case
// text, booleans as 0/1.
namespace StoreValues {
QVariant fromDate(const QDateTime& instant);
QVariant fromDate(const std::optional<QDateTime>& instant);
QDateTime toDate(const QVariant& value);
std::optional<QDateTime> toOptionalDate(const QVariant& value);
QVariant fromUuid(const QUuid& id);
QUuid toUuid(const QVariant& value);
QVariant fromOptionalDouble(const std::optional<double>& value);
std::optional<double> toOptionalDouble(const QVariant& value);
} // namespace StoreValues

} // namespace Nerlo
