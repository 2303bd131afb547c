#include "StoreConnection.h"

#include "PersistenceController.h"
#include "platform/core/JsonFields.h"

#include <QSqlError>

namespace Nerlo {

namespace {

// SQLite's text says what went wrong, the driver's what it was doing; QSqlError::text() runs the two
// together as one sentence.
QString describe(const QSqlError& error, int code) {
    QString doing = error.driverText();
    if (code != 0)
        doing += (doing.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("SQLite code %1").arg(code);
    if (error.databaseText().isEmpty())
        return doing;
    return doing.isEmpty() ? error.databaseText() : QStringLiteral("%1 (%2)").arg(error.databaseText(), doing);
}

// The caller's handle on a kept statement. It shares the statement's result on purpose, so resetAll() also
// ends a read the caller has left open; Qt deprecates the copy because that sharing surprises, but here it
// is what the cache is for, and moving would empty the kept statement.
QSqlQuery sharedHandle(const QSqlQuery& statement) {
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return statement;
    QT_WARNING_POP
}

} // namespace

// Extended result codes carry the primary code in their low byte.
StoreFailure::StoreFailure(const QSqlError& error)
    : StoreFailure(describe(error, error.nativeErrorCode().toInt() & 0xff)) {
    m_sqliteCode = error.nativeErrorCode().toInt() & 0xff;
}

QSqlQuery& StatementCache::prepared(const QString& sql) {
    auto it = m_statements.find(sql);
    if (it != m_statements.end())
        return it.value();
    QSqlQuery query(m_database);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw StoreFailure(query.lastError().text());
    return m_statements.emplace(sql, std::move(query)).value();
}

void StatementCache::resetAll() {
    for (QSqlQuery& query : m_statements)
        query.finish();
}

StoreConnection::StoreConnection(PersistenceController& controller, StatementCache& statements)
    : m_controller(controller), m_statements(statements) {}

QSqlQuery StoreConnection::exec(const QString& sql, const QVariantList& values) {
    m_statements.resetAll();
    return sharedHandle(run(sql, values));
}

QSqlQuery& StoreConnection::run(const QString& sql, const QVariantList& values) {
    try {
        QSqlQuery& query = m_statements.prepared(sql);
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values[i]);
        if (!query.exec())
            throw StoreFailure(query.lastError().text());
        return query;
    } catch (const StoreFailure& failure) {
        // Whoever catches it may turn it into an empty result; the user still hears that the store failed.
        m_controller.reportFailure(failure.text());
        throw;
    }
}

StoreContext::StoreContext(PersistenceController& controller, StatementCache& statements, Mode mode)
    : StoreConnection(controller, statements), m_mode(mode) {
    begin();
}

StoreContext::~StoreContext() {
    finish();
}

void StoreContext::begin() {
    run(m_mode == Mode::write ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
    m_open = true;
}

QSqlQuery StoreContext::exec(const QString& sql, const QVariantList& values) {
    if (!m_open)
        begin();
    m_controller.countOperation();
    // Inside the transaction the snapshot is the transaction's own, so open reads are left alone.
    QSqlQuery query = sharedHandle(run(sql, values));
    if (query.numRowsAffected() > 0 && !query.isSelect())
        m_hasChanges = true;
    return query;
}

void StoreContext::save(std::any change) {
    if (!m_open)
        begin();
    m_controller.countOperation();
    m_statements.resetAll();
    const quint64 commit = m_controller.commitStarting();
    try {
        run(QStringLiteral("COMMIT"));
    } catch (const StoreFailure&) {
        m_controller.commitEnded(commit, false, {});
        throw;
    }
    m_open = false;
    m_hasChanges = false;
    m_controller.commitEnded(commit, true, std::move(change));
}

void StoreContext::finish() {
    if (!m_open)
        return;
    m_statements.resetAll();
    try {
        run(QStringLiteral("ROLLBACK"));
    } catch (const StoreFailure&) {
        // A failed COMMIT may already have ended the transaction; there is nothing left to undo then.
    }
    m_open = false;
    m_hasChanges = false;
}

namespace StoreValues {

QVariant fromDate(const QDateTime& instant) {
    return instant.toMSecsSinceEpoch();
}

QVariant fromDate(const std::optional<QDateTime>& instant) {
    return instant ? fromDate(*instant) : QVariant(QMetaType::fromType<qint64>());
}

QDateTime toDate(const QVariant& value) {
    return QDateTime::fromMSecsSinceEpoch(value.toLongLong(), Qt::UTC);
}

std::optional<QDateTime> toOptionalDate(const QVariant& value) {
    if (value.isNull())
        return std::nullopt;
    return toDate(value);
}

QVariant fromUuid(const QUuid& id) {
    return JsonFields::uuidText(id);
}

QUuid toUuid(const QVariant& value) {
    return QUuid::fromString(value.toString());
}

QVariant fromOptionalDouble(const std::optional<double>& value) {
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<double>());
}

std::optional<double> toOptionalDouble(const QVariant& value) {
    if (value.isNull())
        return std::nullopt;
    return value.toDouble();
}

} // namespace StoreValues

} // namespace Nerlo
