#pragma once

#include "platform/Failure.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>
#include <optional>

namespace Nerlo {

class PersistenceController;

// A statement the store refused, or a failure injected by a test.
class StoreFailure : public Failure {
public:
    using Failure::Failure;
    void raise() const override { throw *this; }
    StoreFailure* clone() const override { return new StoreFailure(*this); }
};

// One SQLite connection as the repositories see it: statements with bound values only, so no value can
// change what a statement does, and every failure thrown as a StoreFailure.
class StoreConnection {
public:
    StoreConnection(PersistenceController& controller, QSqlDatabase database);
    virtual ~StoreConnection() = default;

    StoreConnection(const StoreConnection&) = delete;
    StoreConnection& operator=(const StoreConnection&) = delete;

    // Runs one statement with its values bound in order; the query is positioned before the first row.
    virtual QSqlQuery exec(const QString& sql, const QVariantList& values = {});

protected:
    PersistenceController& m_controller;
    QSqlDatabase m_database;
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

    StoreContext(PersistenceController& controller, QSqlDatabase database, Mode mode);
    ~StoreContext() override;

    // Commits what the body wrote and announces the save; later writes start a new transaction.
    void save();
    bool hasChanges() const { return m_hasChanges; }

    // Marks the transaction as holding writes; exec() of a statement that changed rows does it too.
    void noteChange() { m_hasChanges = true; }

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
