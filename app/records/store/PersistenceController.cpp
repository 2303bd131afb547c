#include "PersistenceController.h"

#include "StoreSchema.h"
#include "platform/core/OwnerOnly.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>

namespace Nerlo {

namespace {

QString newConnectionPrefix() {
    static std::atomic<int> counter{0};
    return QStringLiteral("nerlo-store-%1").arg(counter.fetch_add(1));
}

QString memoryFolderBase() {
    // A tmpfs keeps the in-memory store off the disk while still letting two connections share it.
    const QString shm = QStringLiteral("/dev/shm");
    return QFileInfo(shm).isWritable() ? shm : QDir::tempPath();
}

QSqlDatabase openConnection(const QString& name, const QString& path) {
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    database.setDatabaseName(path);
    database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    return database;
}

// SQLite gives the journal files it makes beside the store the store's own mode, so a store file made
// here, before SQLite opens it, keeps all three the user's alone. An empty file is an empty store.
void createOwnerOnly(const QString& storePath) {
    const QByteArray native = QFile::encodeName(storePath);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    // Made by an earlier build, or by another program: the store and what SQLite left beside it.
    for (const char* suffix : {"", "-wal", "-shm"})
        OwnerOnly::restrict(storePath + QLatin1String(suffix), Logger::persistence());
}

// Reads every page of the store once and checks that each is what its place says it is. A damaged page
// found later would fail reads and writes one by one while Nerlo looked fine; found here, the store is
// one that cannot be opened. As it reads each page once, it runs with a small page cache: read into the
// connection's own cache, the whole file would stay in memory for as long as Nerlo runs.
void quickCheck(QSqlQuery& query) {
    if (!query.exec(QStringLiteral("PRAGMA cache_size")) || !query.next())
        throw StoreFailure(query.lastError());
    const int cacheSize = query.value(0).toInt();
    query.finish();
    if (!query.exec(QStringLiteral("PRAGMA cache_size=-64")))
        throw StoreFailure(query.lastError());
    if (!query.exec(QStringLiteral("PRAGMA quick_check")))
        throw StoreFailure(query.lastError());
    const QString first = query.next() ? query.value(0).toString() : QString();
    query.finish();
    if (first != QLatin1String("ok"))
        throw StoreOpenFailure(QString(), QStringLiteral("the store is damaged: ") + first,
                               StoreOpenFailure::Kind::damaged);
    if (!query.exec(QStringLiteral("PRAGMA cache_size=%1").arg(cacheSize)))
        throw StoreFailure(query.lastError());
}

// Pragmas that hold per connection.
void configureConnection(QSqlDatabase& database) {
    QSqlQuery query(database);
    for (const char* pragma : {"PRAGMA synchronous=FULL", "PRAGMA foreign_keys=ON"}) {
        if (!query.exec(QLatin1String(pragma)))
            throw StoreFailure(query.lastError());
    }
}

// SQLite's primary result codes that name their cause.
enum SqliteCode {
    sqlitePerm = 3,
    sqliteReadOnly = 8,
    sqliteCorrupt = 11,
    sqliteFull = 13,
    sqliteAuth = 23,
    sqliteFormat = 24,
    sqliteNotADatabase = 26,
};

// `path` when it exists, else the closest folder above it that does.
QByteArray closestExisting(const QString& path) {
    QString existing = QFileInfo(path).absoluteFilePath();
    while (!QFileInfo::exists(existing)) {
        const QString parent = QFileInfo(existing).absolutePath();
        if (parent == existing)
            break;
        existing = parent;
    }
    return QFile::encodeName(existing);
}

bool refused(const QByteArray& path, int mode) {
    return ::access(path.constData(), mode) != 0 && (errno == EACCES || errno == EPERM || errno == EROFS);
}

} // namespace

StoreOpenFailure::Kind StoreOpenFailure::kindOf(int sqliteCode, const QString& path) {
    switch (sqliteCode & 0xff) {
    case sqliteCorrupt:
    case sqliteFormat:
    case sqliteNotADatabase:
        return Kind::damaged;
    case sqliteFull:
        return Kind::diskFull;
    case sqlitePerm:
    case sqliteReadOnly:
    case sqliteAuth:
        return Kind::noAccess;
    default:
        break;
    }
    if (path.isEmpty())
        return Kind::unreadable;
    // SQLite writes its journal files beside the store, so the folder must let it make files too.
    const QByteArray folder = closestExisting(QFileInfo(path).absolutePath());
    struct statvfs disk {};
    if (::statvfs(folder.constData(), &disk) == 0 && disk.f_bavail == 0)
        return Kind::diskFull;
    if (refused(folder, W_OK | X_OK))
        return Kind::noAccess;
    const QByteArray file = QFile::encodeName(path);
    if (QFileInfo::exists(path) && refused(file, R_OK | W_OK))
        return Kind::noAccess;
    return Kind::unreadable;
}

PersistenceController::PersistenceController(bool inMemory, QObject* parent)
    : QObject(parent), m_inMemory(inMemory), m_connectionPrefix(newConnectionPrefix()) {
    if (inMemory) {
        m_memoryFolder = std::make_unique<QTemporaryDir>(memoryFolderBase() + QStringLiteral("/nerlo-store-XXXXXX"));
        m_storePath = m_memoryFolder->filePath(QStringLiteral("Nerlo.sqlite"));
    } else {
        m_storePath = storeURL();
    }
    beginOpening();
    finishOpening();
}

PersistenceController::PersistenceController(const QString& storePath, QObject* parent)
    : QObject(parent), m_storePath(storePath), m_connectionPrefix(newConnectionPrefix()) {
    beginOpening();
    finishOpening();
}

PersistenceController::PersistenceController(Pending)
    : m_storePath(storeURL()), m_connectionPrefix(newConnectionPrefix()) {
    beginOpening();
}

PersistenceController::~PersistenceController() {
    closeWorker();
    m_viewContext.reset();
    m_viewStatements.reset();
    const QString viewName = m_connectionPrefix + QStringLiteral("-view");
    QSqlDatabase::database(viewName, false).close();
    QSqlDatabase::removeDatabase(viewName);
}

bool PersistenceController::dataFolderKnown() {
    // Without either, Qt would name a folder under the file system's root.
    return QDir::isAbsolutePath(qEnvironmentVariable("XDG_DATA_HOME")) ||
           QDir::isAbsolutePath(qEnvironmentVariable("HOME"));
}

QString PersistenceController::storeURL() {
    if (!dataFolderKnown())
        return {};
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return {};
    const QString folder = base + QStringLiteral("/Nerlo");
    if (!QFileInfo::exists(folder)) {
        if (OwnerOnly::makeFolder(folder, Logger::persistence())) {
            qCInfo(Logger::persistence, "Created Application Support directory at %s", qUtf8Printable(folder));
        } else {
            qCCritical(Logger::persistence, "Failed to create Application Support directory: %s",
                       qUtf8Printable(QStringLiteral("cannot create ") + folder));
        }
    } else {
        OwnerOnly::restrict(folder, Logger::persistence());
    }
    return folder + QStringLiteral("/Nerlo.sqlite");
}

void PersistenceController::beginOpening() {
    qCInfo(Logger::persistence, "Configured persistent store at %s", qUtf8Printable(m_storePath));
    m_executor = std::make_unique<SerialExecutor>(QStringLiteral("Nerlo store"));
    m_opening = m_executor->run([this] { openOnWorker(); });
}

// The check, the schema and the backfill run on the worker's own connection, which every later write uses.
void PersistenceController::openOnWorker() {
    QSqlDatabase database = openConnection(m_connectionPrefix + QStringLiteral("-worker"), m_storePath);
    try {
        if (m_storePath.isEmpty())
            throw StoreOpenFailure(QString(),
                                   QStringLiteral("neither XDG_DATA_HOME nor HOME names a folder for the store"),
                                   StoreOpenFailure::Kind::noDataFolder);
        // Never create a store where the folder is missing: opening must not invent files in odd places.
        if (!QFileInfo(QFileInfo(m_storePath).absolutePath()).isDir())
            throw StoreFailure(QStringLiteral("no folder for the store at ") + m_storePath);
        createOwnerOnly(m_storePath);
        if (!database.open())
            throw StoreFailure(database.lastError());
        QSqlQuery query(database);
        // The check is the first thing that reads the file, so a file that is not a store, or a store with
        // damaged pages, fails here, before anything could be written to it.
        quickCheck(query);
        if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !query.next())
            throw StoreFailure(query.lastError());
        if (query.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0 && !m_inMemory)
            throw StoreFailure(QStringLiteral("the store refused write-ahead logging"));
        query.finish();
        configureConnection(database);
        StoreSchema::migrate(database);
    } catch (const StoreOpenFailure& failure) {
        stop(database, failure.text(), failure.kind());
    } catch (const StoreSchema::NewerVersionFailure& failure) {
        stop(database, failure.text(), StoreOpenFailure::Kind::newerVersion);
    } catch (const StoreFailure& failure) {
        stop(database, failure.text(), StoreOpenFailure::kindOf(failure.sqliteCode(), m_storePath));
    } catch (const Failure& failure) {
        stop(database, failure.text(), StoreOpenFailure::kindOf(0, m_storePath));
    }
    qCInfo(Logger::persistence, "Loaded persistent store: %s", "SQLite");
    m_workerStatements = std::make_unique<StatementCache>(database);
    backfillAdjustedMl(database);
}

void PersistenceController::finishOpening() {
    // The main thread waits here only for what it did itself before, and only for what is left of it.
    m_opening.waitForFinished();
    QSqlDatabase database = openConnection(m_connectionPrefix + QStringLiteral("-view"), m_storePath);
    try {
        if (!database.open())
            throw StoreFailure(database.lastError());
        configureConnection(database);
    } catch (const StoreFailure& failure) {
        closeWorker();
        stop(database, failure.text(), StoreOpenFailure::kindOf(failure.sqliteCode(), m_storePath));
    }
    m_viewStatements = std::make_unique<StatementCache>(database);
    m_viewContext = std::make_unique<StoreConnection>(*this, *m_viewStatements);
}

void PersistenceController::closeWorker() {
    if (!m_executor)
        return;
    const QString workerName = m_connectionPrefix + QStringLiteral("-worker");
    m_executor->run([this, workerName] {
        m_workerStatements.reset();
        if (QSqlDatabase::contains(workerName)) {
            QSqlDatabase::database(workerName, false).close();
            QSqlDatabase::removeDatabase(workerName);
        }
    });
    m_executor.reset();
}

void PersistenceController::stop(QSqlDatabase& database, const QString& error, StoreOpenFailure::Kind kind) {
    qCCritical(Logger::persistence, "Failed to load persistent store: %s", qUtf8Printable(error));
    qCCritical(Logger::persistence, "Unresolved Core Data error: %s", qUtf8Printable(error));
    // A store that cannot be opened is no crash: whoever made the controller tells the user and ends the
    // process. The connection goes first, so nothing keeps the file open.
    const QString name = database.connectionName();
    database.close();
    database = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
    throw StoreOpenFailure(m_storePath, error, kind);
}

void PersistenceController::backfillAdjustedMl(const QSqlDatabase& database) {
    if (m_inMemory)
        return;
    // Logs written before adjusted amounts existed count at coefficient 1.
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("UPDATE CDHydrationLog SET adjustedMl = amountMl "
                                   "WHERE adjustedMl = 0 AND amountMl > 0"))) {
        qCCritical(Logger::persistence, "Failed to backfill adjustedMl: %s", qUtf8Printable(query.lastError().text()));
        return;
    }
    const int count = query.numRowsAffected();
    if (count > 0)
        qCInfo(Logger::persistence, "Backfilled adjustedMl for %d hydration logs", count);
}

StoreConnection& PersistenceController::viewContext() {
    return *m_viewContext;
}

StatementCache& PersistenceController::workerStatements() {
    if (!m_workerStatements) {
        QSqlDatabase database = openConnection(m_connectionPrefix + QStringLiteral("-worker"), m_storePath);
        if (!database.open())
            throw StoreFailure(database.lastError().text());
        configureConnection(database);
        m_workerStatements = std::make_unique<StatementCache>(database);
    }
    return *m_workerStatements;
}

void PersistenceController::countOperation() {
    int expected = m_failCountdown.load();
    while (expected >= 0) {
        if (m_failCountdown.compare_exchange_weak(expected, expected - 1)) {
            if (expected == 0) {
                reportFailure(QStringLiteral("injected store failure"));
                throw StoreFailure(QStringLiteral("injected store failure"));
            }
            return;
        }
    }
}

quint64 PersistenceController::commitStarting() {
    return ++m_commitsStarted;
}

void PersistenceController::commitEnded(quint64 commit, bool saved, std::any change) {
    ++m_commitsEnded;
    if (!saved)
        return;
    QMetaObject::invokeMethod(
        this,
        [this, commit, change = std::move(change)] {
            // A subscriber may run a nested event loop that announces the next save meanwhile.
            const AnnouncedSave outer = std::exchange(m_announcedSave, AnnouncedSave{commit, &change});
            Q_EMIT didSave();
            m_announcedSave = outer;
        },
        Qt::QueuedConnection);
}

std::optional<quint64> PersistenceController::settledCommits() const {
    // Ended before started: a commit that starts between the two loads counts as under way.
    const quint64 ended = m_commitsEnded.load();
    const quint64 started = m_commitsStarted.load();
    return ended == started ? std::optional(started) : std::nullopt;
}

void PersistenceController::reportFailure(const QString& text) {
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            m_hasFailed = true;
            Q_EMIT storeFailed(text);
        },
        Qt::QueuedConnection);
}

PersistenceController::BulkWrites::BulkWrites(PersistenceController& store) : m_store(&store) {
    ++store.m_bulkWrites;
}

PersistenceController::BulkWrites::~BulkWrites() {
    if (m_store)
        --m_store->m_bulkWrites;
}

PendingStore::PendingStore() : m_store(new PersistenceController(PersistenceController::Pending{})) {}

std::unique_ptr<PersistenceController> PendingStore::take() {
    m_store->finishOpening();
    return std::move(m_store);
}

} // namespace Nerlo

#include "moc_PersistenceController.cpp"
