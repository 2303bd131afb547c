/*
 * Runs each statement prepared with bound values, turning every refusal into a StoreFailure.
 * StoreContext adds one SQLite transaction, begun on construction and begun again lazily on the
 * next exec or save after a commit. It counts each statement and commit with the controller, and
 * rolls back anything unsaved in finish or the destructor. StoreValues fixes how instants,
 * identifiers and optional numbers map to column values.
 */
#include "StoreConnection.h"

#include "app/records/PersistenceController.h"
#include "platform/JsonFields.h"

#include <QSqlError>

namespace Nerlo {

StoreConnection::StoreConnection(PersistenceController& controller, QSqlDatabase database)
    : m_controller(controller), m_database(std::move(database)) {}

QSqlQuery StoreConnection::exec(const QString& sql, const QVariantList& values) {
    QSqlQuery query(m_database);
    // A forward-only query lets the driver skip buffering rows for scrolling back, so a caller can
    // only step ahead with next().
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw StoreFailure(query.lastError().text());
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        throw StoreFailure(query.lastError().text());
    return query;
}

StoreContext::StoreContext(PersistenceController& controller, QSqlDatabase database, Mode mode)
    : StoreConnection(controller, std::move(database)), m_mode(mode) {
    begin();
}

StoreContext::~StoreContext() {
    finish();
}

void StoreContext::begin() {
    QSqlQuery query(m_database);
    const QString statement = m_mode == Mode::write ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
    if (!query.exec(statement))
        throw StoreFailure(query.lastError().text());
    m_open = true;
}

QSqlQuery StoreContext::exec(const QString& sql, const QVariantList& values) {
    // A save closes the transaction, so the next statement opens a fresh one in the same mode.
    if (!m_open)
        begin();
    m_controller.countOperation();
    QSqlQuery query = StoreConnection::exec(sql, values);
    // A select never sets the flag, and a statement that matched no rows leaves it as it was.
    if (query.numRowsAffected() > 0 && !query.isSelect())
        m_hasChanges = true;
    return query;
}

void StoreContext::save() {
    if (!m_open)
        begin();
    m_controller.countOperation();
    QSqlQuery query(m_database);
    if (!query.exec(QStringLiteral("COMMIT")))
        throw StoreFailure(query.lastError().text());
    m_open = false;
    m_hasChanges = false;
    // Announced only after COMMIT succeeded; a failed commit throws with m_open still true, so
    // finish later rolls the transaction back.
    m_controller.announceSave();
}

void StoreContext::finish() {
    if (!m_open)
        return;
    QSqlQuery query(m_database);
    // The result is ignored because finish runs from the destructor, where a thrown exception
    // would end the process.
    query.exec(QStringLiteral("ROLLBACK"));
    m_open = false;
    m_hasChanges = false;
}

namespace StoreValues {

QVariant fromDate(const QDateTime& instant) {
    return instant.toMSecsSinceEpoch();
}

QVariant fromDate(const std::optional<QDateTime>& instant) {
    // A missing instant binds as a typed null, so the column receives NULL and toOptionalDate
    // reads it back as nothing.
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
