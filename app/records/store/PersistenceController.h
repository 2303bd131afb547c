#pragma once

#include "StoreConnection.h"
#include "platform/core/Logging.h"
#include "platform/core/SerialExecutor.h"

#include <QObject>
#include <QPointer>
#include <QTemporaryDir>
#include <any>
#include <atomic>
#include <chrono>
#include <memory>

namespace Nerlo {

// The store file could not be opened (damaged, not a store, or no room to open it). The file is left as it
// was; `path` says where it is (empty when no data folder is known), `text()` what failed, `kind()` what the
// user can be told about it.
class StoreOpenFailure : public StoreFailure {
public:
    enum class Kind {
        damaged,      // not a store, or pages the check found broken
        newerVersion, // written by a newer Nerlo
        unreadable,   // SQLite could not read or open it, for no reason found below
        diskFull,     // no room on its disk
        noAccess,     // the file or its folder may not be read or written, or the disk is read-only
        noDataFolder, // neither XDG_DATA_HOME nor HOME names a folder to keep it in
    };

    StoreOpenFailure(QString path, QString text, Kind kind)
        : StoreFailure(std::move(text)), m_path(std::move(path)), m_kind(kind) {}

    const QString& path() const { return m_path; }
    Kind kind() const { return m_kind; }
    void raise() const override { throw *this; }
    StoreOpenFailure* clone() const override { return new StoreOpenFailure(*this); }

    // The kind of a refusal with SQLite's primary result code `sqliteCode`. Codes that do not tell the cause
    // (an I/O error, a file it cannot open) are looked into on the disk: a full one, or no access to the file
    // at `path` or, while it does not exist, to its folder.
    static Kind kindOf(int sqliteCode, const QString& path);

private:
    QString m_path;
    Kind m_kind;
};

// The one store of the process: the SQLite file "Nerlo/Nerlo.sqlite" under the XDG data folder, in WAL
// mode with full synchronisation. Writes and background reads run one at a time on the store's worker
// thread, each body inside its own transaction (a "background context"); the main thread reads through
// its own connection (the "view context"). After every commit didSave() is emitted on the main thread.
// Commits are numbered in the order they are made, failed ones too, from 1.
class PersistenceController : public QObject {
    Q_OBJECT

public:
    // Opens (and if need be creates) the store before returning. A store that cannot be opened, or whose
    // quick check finds it damaged, is logged with "Unresolved Core Data error: " and the error and throws
    // StoreOpenFailure; its file is never touched. The store file (and the journal files SQLite makes
    // beside it, which take its mode) is the user's alone: created 0600, restricted when found wider.
    // inMemory keeps the store in a private folder in memory (tmpfs) that is removed with the controller.
    explicit PersistenceController(bool inMemory = false, QObject* parent = nullptr);
    // Opens the store at a given path (tests, benchmarks).
    PersistenceController(const QString& storePath, QObject* parent = nullptr);
    ~PersistenceController() override;

    // "<XDG data>/Nerlo/Nerlo.sqlite"; creates the folder (mode 0700) when it is missing, and restricts it
    // to the user when found open to others. Empty when no data folder is known: a shared fallback such as
    // the temporary folder is one another user could have made first, so the opening refuses instead.
    static QString storeURL();
    // Whether XDG_DATA_HOME or HOME names a folder for the store.
    static bool dataFolderKnown();

    bool inMemory() const { return m_inMemory; }
    QString storePath() const { return m_storePath; }

    // The main thread's read connection. Reads only; nothing saves it.
    StoreConnection& viewContext();

    // Runs a body that cannot fail on a read transaction; a failure inside it is logged and yields a
    // default-constructed result.
    template <typename Body> auto performBackground(Body body) -> QFuture<std::invoke_result_t<Body, StoreContext&>> {
        using Result = std::invoke_result_t<Body, StoreContext&>;
        return m_executor->run([this, body = std::move(body)]() mutable -> Result {
            try {
                StoreContext context(*this, workerStatements(), StoreContext::Mode::read);
                return body(context);
            } catch (const Failure& failure) {
                qCWarning(Logger::persistence, "Background read failed: %s", qUtf8Printable(failure.text()));
                return Result{};
            }
        });
    }

    // Runs a body that may throw on a write transaction. A failure is logged as "<category> error:
    // <text>" and handed to the caller unchanged; whatever the body did not save is rolled back.
    template <typename Body>
    auto performBackground(const char* category, Body body) -> QFuture<std::invoke_result_t<Body, StoreContext&>> {
        using Result = std::invoke_result_t<Body, StoreContext&>;
        return m_executor->run([this, category, body = std::move(body)]() mutable -> Result {
            try {
                StoreContext context(*this, workerStatements(), StoreContext::Mode::write);
                return body(context);
            } catch (const Failure& failure) {
                qCCritical(Logger::persistence, "%s error: %s", category, qUtf8Printable(failure.text()));
                throw;
            }
        });
    }

    // Test seam: the n-th operation of the background contexts from now (0 = the next one; statements and
    // commits count, the view context's reads do not) fails once with a StoreFailure. A negative n turns
    // injection off.
    void failOperation(int n) { m_failCountdown.store(n); }

    // Used by the background contexts: counts one operation and throws when a test asked it to fail.
    void countOperation();
    // Used by the background contexts around each commit: commitStarting() numbers it before it begins,
    // commitEnded() counts it ended and, when it saved, announces it with what it wrote (see
    // AnnouncedSave; empty when the writer does not describe it).
    quint64 commitStarting();
    void commitEnded(quint64 commit, bool saved, std::any change);

    // The save didSave() is being emitted for: its commit's number and what it wrote, as its writer
    // described it to the feeds that follow the store (StoreFeed), which may place the change in what they
    // hold instead of reading again. Outside didSave() the number is 0 and the change empty.
    struct AnnouncedSave {
        quint64 commit = 0;
        const std::any* change = nullptr;
    };
    const AnnouncedSave& announcedSave() const { return m_announcedSave; }
    // The number of the last commit made, when none is under way: a read on the view context then sees
    // exactly the commits up to it. Nothing while one is. Any thread.
    std::optional<quint64> settledCommits() const;
    // Used by the connections when the store refuses a statement; any thread.
    void reportFailure(const QString& text);
    // Whether storeFailed() was emitted since the store opened. Main thread.
    bool hasFailed() const { return m_hasFailed; }

    // Held while a long run of writes follows one after another (the drain of many parked drinks). Nobody
    // follows a list that changes a hundred times a second, and reading a long list again after each of
    // them would cost in proportion to it every time; the store's feeds then read again at most every
    // bulkFeedInterval (StoreFeed). Main thread only.
    class BulkWrites {
    public:
        explicit BulkWrites(PersistenceController& store);
        ~BulkWrites();
        BulkWrites(const BulkWrites&) = delete;
        BulkWrites& operator=(const BulkWrites&) = delete;

    private:
        QPointer<PersistenceController> m_store;
    };
    static constexpr std::chrono::milliseconds bulkFeedInterval{250};
    bool isInBulkWrites() const { return m_bulkWrites > 0; }

Q_SIGNALS:
    void didSave();
    // The store refused a read or a write after it opened (a damaged page, a full disk, a lock held too
    // long): the failure was logged, and its caller got an empty result or the error. Emitted on the main
    // thread, once for each statement that failed; a rule a repository enforces is no store failure.
    void storeFailed(const QString& text);

private:
    friend class PendingStore;
    struct Pending {};
    // The default store, its opening begun on the worker; finishOpening() completes it.
    explicit PersistenceController(Pending);

    void beginOpening();
    void openOnWorker();
    // Waits for the worker's part of the opening, then opens the view context. Throws StoreOpenFailure.
    void finishOpening();
    // Closes the worker's connection on the worker and stops it.
    void closeWorker();
    void backfillAdjustedMl(const QSqlDatabase& database);
    // The worker connection's statements, the connection opened on first use. Worker thread only.
    StatementCache& workerStatements();
    [[noreturn]] void stop(QSqlDatabase& database, const QString& error, StoreOpenFailure::Kind kind);

    bool m_inMemory = false;
    QString m_storePath;
    QString m_connectionPrefix;
    std::unique_ptr<QTemporaryDir> m_memoryFolder;
    std::unique_ptr<StatementCache> m_viewStatements;
    std::unique_ptr<StoreConnection> m_viewContext;
    std::unique_ptr<StatementCache> m_workerStatements;
    std::atomic<int> m_failCountdown{-1};
    std::atomic<quint64> m_commitsStarted{0};
    std::atomic<quint64> m_commitsEnded{0};
    AnnouncedSave m_announcedSave;
    bool m_hasFailed = false;
    int m_bulkWrites = 0;
    std::unique_ptr<SerialExecutor> m_executor;
    QFuture<void> m_opening;
};

// The default store while its worker opens it (checks the file, brings the schema up to date, repairs old
// logs), so that a start can set up what does not need the store meanwhile.
class PendingStore {
public:
    PendingStore();
    // Waits for the opening to end. Throws StoreOpenFailure as the controller's constructor does; the file is
    // then left as it was.
    std::unique_ptr<PersistenceController> take();

private:
    std::unique_ptr<PersistenceController> m_store;
};

} // namespace Nerlo
