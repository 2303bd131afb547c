/*
 * Runs the store controller against real SQLite files: where the store is placed and with what
 * permissions and journal mode, how records round-trip and how stored texts that name no case fall
 * back, the one-time backfill, and what saving, discarding and failing background work leave
 * behind. It also covers how a refused open is sorted into a kind and that the refused file is
 * left byte for byte as it was. The helpers build log records, write raw SQL through a connection
 * of their own as an outside writer would, read permission bits, and make a store with a damaged
 * middle page. Tests that use the default store rely on XDG_DATA_HOME pointing at a test folder,
 * and some of them empty the app's data folder first so the controller has to make it again.
 */
#include "FutureTesting.h"
#include "LogCapture.h"
#include "TestMain.h"
#include "app/records/store/PersistenceController.h"
#include "app/records/store/StoreRows.h"
#include "platform/core/JsonFields.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>

using namespace Nerlo;

namespace {

// One fixed UTC instant for every record, so comparisons after a round trip do not depend on the
// clock.
const QDateTime t0(QDate(2025, 3, 8), QTime(10, 0), Qt::UTC);

// Gives each log a fresh id. The adjusted amount is a separate argument so the backfill test can
// write rows whose adjusted amount is zero while their amount is not.
HydrationLog makeLog(double amount, double adjusted, const QString& dayKey = QStringLiteral("2025-03-08")) {
    return HydrationLog{.id = QUuid::createUuid(),
                        .timestamp = t0,
                        .amountMl = amount,
                        .adjustedMl = adjusted,
                        .presetSnapshotIcon = {},
                        .presetSnapshotName = QStringLiteral("Glass"),
                        .source = LogSource::customAmount,
                        .assignedDayKey = dayKey,
                        .createdAt = t0,
                        .deletedAt = std::nullopt,
                        .caffeineMg = 0};
}

// Writes straight into a store file, as an older or foreign writer would.
void rawExec(const QString& path, const QString& sql) {
    // A connection name of its own keeps this connection apart from the controller's connections
    // to the same file.
    const QString name = QStringLiteral("raw");
    {
        // The database and query live in an inner scope and are destroyed before removeDatabase.
        // Otherwise Qt warns that the connection is still in use.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        // QVERIFY on failure returns only from this helper, so the calling test goes on and
        // reports the failure afterwards.
        QVERIFY(database.open());
        QSqlQuery query(database);
        QVERIFY2(query.exec(sql), qPrintable(sql));
    }
    // Removing the named connection lets the next call add one under the same name again.
    QSqlDatabase::removeDatabase(name);
}

// Keeps only the permission bits. A failed stat gives 0, so a missing journal file can never pass
// a comparison with 0600.
mode_t modeOf(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 0777 : 0;
}

// A store of a few hundred pages, closed (so everything is in the main file), with the page in its middle
// overwritten: what a failing disk or a bad copy leaves. The first page, and with it the schema, is whole.
void writeStoreWithDamagedMiddlePage(const QString& path) {
    {
        // Four thousand logs in one save make the file run to a few hundred pages. The controller
        // goes out of scope before the file is opened here.
        PersistenceController store(path);
        Testing::await(store.performBackground("Test", [](StoreContext& context) {
            for (int i = 0; i < 4000; ++i)
                CDHydrationLog::apply(context, makeLog(250, 250));
            context.save();
        }));
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Assumes the store uses pages of 4096 bytes, so page boundaries fall on multiples of this
    // size.
    const qint64 pageSize = 4096;
    const qint64 pages = file.size() / pageSize;
    // Requiring more than 100 pages keeps the damaged page far from the first page. For example,
    // 200 pages puts the seek at page 100, byte 409600.
    QVERIFY2(pages > 100, qPrintable(QString::number(pages)));
    QVERIFY(file.seek(pages / 2 * pageSize));
    // The whole page is overwritten with one repeated byte. The write must cover exactly one page.
    QCOMPARE(file.write(QByteArray(pageSize, char(0xA5))), pageSize);
}

} // namespace

// Registers Kind as a metatype so it can serve as a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(Nerlo::StoreOpenFailure::Kind)

class PersistenceControllerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensTheStoreInThePrivateDataFolder() {
        // The capture starts before the controller is built so that the folder-creation and load
        // messages are caught.
        Testing::LogCapture log;
        PersistenceController store;
        const QString expected = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Nerlo/Nerlo.sqlite");
        // The default constructor derives the path from XDG_DATA_HOME: the app's folder and the
        // store file inside it.
        QCOMPARE(store.storePath(), expected);
        QVERIFY(QFileInfo::exists(expected));
        struct stat folder {};
        QCOMPARE(::stat(QFile::encodeName(QFileInfo(expected).absolutePath()).constData(), &folder), 0);
        // Only the owner may read, write or enter the data folder.
        QCOMPARE(folder.st_mode & 0777, 0700u);
        // The view connection reports WAL as its journal mode.
        QSqlQuery mode = store.viewContext().exec(QStringLiteral("PRAGMA journal_mode"));
        QVERIFY(mode.next());
        QCOMPARE(mode.value(0).toString(), QStringLiteral("wal"));
        // Exactly one creation message is expected, because the folder did not exist before this
        // controller was built.
        QCOMPARE(log.matching(QStringLiteral("Created Application Support directory at")).size(), 1);
        QCOMPARE(log.matching(QStringLiteral("Loaded persistent store: SQLite")).size(), 1);

        // A second start finds the folder and says nothing about it.
        log.clear();
        // A second controller on the same default path, while the first is still alive.
        PersistenceController again;
        QVERIFY(log.matching(QStringLiteral("Application Support")).isEmpty());
    }

    void recordsSurviveTheRoundTripAndOddRowsFallBack() {
        PersistenceController store(true);
        const HydrationLog log = makeLog(250, 300);
        Testing::await(store.performBackground("Test", [log](StoreContext& context) {
            CDHydrationLog::apply(context, log);
            context.save();
        }));
        // The fetched record equals the written one field by field, including the adjusted amount,
        // which differs from the amount.
        QCOMPARE(CDHydrationLog::fetch(store.viewContext(), log.id), log);
        // A null snapshot text is never stored: it reads back as the empty text.
        {
            // The icon was written as a null QString, yet its column holds a non-null value.
            QSqlQuery icon = store.viewContext().exec(QStringLiteral("SELECT presetSnapshotIcon FROM CDHydrationLog"));
            QVERIFY(icon.next());
            QVERIFY(!icon.value(0).isNull());
        }

        // This source text differs in case from the stored name. It is read as quickAdd, and the
        // NULL name is read as an empty text that is not null.
        rawExec(store.storePath(), QStringLiteral("UPDATE CDHydrationLog SET source = 'QuickAdd', "
                                                  "presetSnapshotName = NULL"));
        const auto odd = CDHydrationLog::fetch(store.viewContext(), log.id);
        QCOMPARE(odd->source, LogSource::quickAdd);
        QCOMPARE(odd->presetSnapshotName, QString());
        QVERIFY(!odd->presetSnapshotName.isNull());

        // Each enum text here differs in case from the stored names, so the row falls back to
        // female, moderate, ml and automatic. The numeric hour of 5 is kept as written.
        rawExec(store.storePath(),
                QStringLiteral("INSERT INTO CDUserProfile VALUES ('6F9619FF-8B86-D011-B42D-00C04FC964FF', 70, 30, "
                               "'Male', 'HIGH', 'OZ', 5, 'Manual', 2000, 0, 0)"));
        const auto profile = CDUserProfile::fetchFirst(store.viewContext());
        QVERIFY(profile);
        QCOMPARE(profile->sex, Sex::female);
        QCOMPARE(profile->activityLevel, ActivityLevel::moderate);
        QCOMPARE(profile->unitSystem, UnitSystem::ml);
        QCOMPARE(profile->goalSource, GoalSource::automatic);
        QCOMPARE(profile->dayStartHour, 5);
    }

    void presetWithoutCaffeineClearsTheStoredValue() {
        PersistenceController store(true);
        // The last field sets 12.5 mg of caffeine per 100 ml, so the later reset has a stored
        // value to clear.
        DrinkPreset preset{QUuid::createUuid(),
                           QStringLiteral("Mate"),
                           330,
                           QStringLiteral("leaf"),
                           DrinkKind::custom,
                           1.0,
                           0,
                           false,
                           false,
                           t0,
                           t0,
                           12.5};
        // The body captures the preset by value, so each write stores the preset as it was when
        // write was called.
        const auto write = [&](const DrinkPreset& value) {
            Testing::await(store.performBackground("Test", [value](StoreContext& context) {
                CDDrinkPreset::apply(context, value);
                context.save();
            }));
        };
        write(preset);
        QCOMPARE(CDDrinkPreset::fetch(store.viewContext(), preset.id), preset);
        // After the reset, writing again must clear the stored 12.5 rather than keep it, so the
        // value reads back as absent.
        preset.caffeineMgPer100Ml.reset();
        write(preset);
        QCOMPARE(CDDrinkPreset::fetch(store.viewContext(), preset.id)->caffeineMgPer100Ml, std::nullopt);

        // A kind text that names no case reads back as custom. The stored coefficient of 0.5 is
        // kept and not replaced by that kind's default.
        rawExec(store.storePath(), QStringLiteral("UPDATE CDDrinkPreset SET drinkKind = 'smoothie', "
                                                  "hydrationCoefficient = 0.5"));
        const auto odd = CDDrinkPreset::fetch(store.viewContext(), preset.id);
        QCOMPARE(odd->drinkKind, DrinkKind::custom);
        QCOMPARE(odd->hydrationCoefficient, 0.5);
    }

    void backfillRepairsOldLogsOnce() {
        QTemporaryDir folder;
        // Opening a controller once on the new path creates the tables, and it is closed before
        // the raw inserts.
        const QString path = folder.filePath(QStringLiteral("Nerlo.sqlite"));
        { PersistenceController store(path); }
        // Three cases: an amount that can be repaired, an amount of zero, and a log that has been
        // deleted.
        HydrationLog repairable = makeLog(250, 0);
        HydrationLog empty = makeLog(0, 0);
        HydrationLog deleted = makeLog(100, 0);
        for (const HydrationLog& log : {repairable, empty, deleted}) {
            // Every row is inserted with adjustedMl set to 0. Only the deleted log gets a
            // deletedAt value; the others get NULL.
            rawExec(path, QStringLiteral("INSERT INTO CDHydrationLog (id, timestamp, amountMl, adjustedMl, caffeineMg, "
                                         "source, assignedDayKey, createdAt, deletedAt) VALUES ('%1', 0, %2, 0, 0, "
                                         "'quickAdd', '2025-03-08', 0, %3)")
                              .arg(JsonFields::uuidText(log.id))
                              .arg(log.amountMl)
                              .arg(log.id == deleted.id ? QStringLiteral("5") : QStringLiteral("NULL")));
        }
        Testing::LogCapture log;
        {
            PersistenceController store(path);
            // The repair copies the amount: 250 becomes the adjusted amount, the zero amount stays
            // 0, and the deleted log is repaired to 100 as well.
            QCOMPARE(CDHydrationLog::fetch(store.viewContext(), repairable.id)->adjustedMl, 250.0);
            QCOMPARE(CDHydrationLog::fetch(store.viewContext(), empty.id)->adjustedMl, 0.0);
            QCOMPARE(CDHydrationLog::fetch(store.viewContext(), deleted.id)->adjustedMl, 100.0);
        }
        // Two rows changed, the repairable and the deleted one, so the message counts 2. The zero
        // row changed nothing and is not counted.
        QCOMPARE(log.matching(QStringLiteral("Backfilled adjustedMl for 2 hydration logs")).size(), 1);
        log.clear();
        // Opening the same file again finds nothing left to backfill and logs nothing about it.
        PersistenceController again(path);
        QVERIFY(log.matching(QStringLiteral("Backfilled")).isEmpty());
    }

    // Opening a store that needs nothing done reads it and writes nothing: no sync at every start.
    void reopeningACurrentStoreWritesNothing() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Nerlo.sqlite"));
        { PersistenceController store(path); }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Keeps the main file's bytes so they can be compared after the second open.
        const QByteArray before = file.readAll();
        file.close();
        {
            PersistenceController store(path);
            // While the reopened store is open, its WAL file is either absent or empty, so nothing
            // was written through it.
            QVERIFY(!QFileInfo::exists(path + QStringLiteral("-wal")) ||
                    QFileInfo(path + QStringLiteral("-wal")).size() == 0);
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    // Covers three outcomes: a body that returns without saving, a body that throws after a write,
    // and a save whose commit fails by injection.
    void unsavedAndFailedWorkLeavesNoTrace() {
        Testing::LogCapture log;
        PersistenceController store(true);
        // Counts didSave signals, which should be sent only for the single write that succeeds.
        QSignalSpy saves(&store, &PersistenceController::didSave);

        // Returning without saving discards the writes.
        Testing::await(store.performBackground(
            "Test", [](StoreContext& context) { CDHydrationLog::apply(context, makeLog(100, 100)); }));
        // A failure after a write rolls the write back and reaches the caller as it was thrown.
        auto failing = store.performBackground("DrinkPresetRepository", [](StoreContext& context) {
            CDHydrationLog::apply(context, makeLog(200, 200));
            // The throw comes after the write, so the write must be rolled back.
            throw PresetFailure(PresetError::maxLimitReached, QStringLiteral("maxLimitReached"));
        });
        try {
            // Awaiting the future rethrows the body's own exception type, so its code can be
            // checked.
            Testing::await(failing);
            QFAIL("no failure");
        } catch (const PresetFailure& failure) {
            QCOMPARE(failure.code(), PresetError::maxLimitReached);
        }
        // The error is logged under the operation name the body was given, followed by the
        // failure's text.
        QCOMPARE(log.matching(QStringLiteral("DrinkPresetRepository error: maxLimitReached")).size(), 1);
        // No log is found for the day, which shows that neither the unsaved write nor the
        // thrown-away write reached the store.
        QCOMPARE(CDHydrationLog::fetch(store.viewContext(), QStringLiteral("2025-03-08"), true).size(), 0);
        // Processing events first lets any queued didSave arrive before the count is taken.
        QCoreApplication::processEvents();
        QCOMPARE(saves.count(), 0);

        // An injected failure of the second operation (the commit) leaves nothing either.
        store.failOperation(1);
        // The failed commit reaches the caller as a StoreFailure, not as success.
        QVERIFY_THROWS_EXCEPTION(StoreFailure, Testing::await(store.performBackground("Test", [](StoreContext& c) {
                                     CDHydrationLog::apply(c, makeLog(300, 300));
                                     c.save();
                                 })));
        QCOMPARE(CDHydrationLog::fetch(store.viewContext(), QStringLiteral("2025-03-08"), true).size(), 0);

        // The next write after the injected failure succeeds normally.
        Testing::await(store.performBackground("Test", [](StoreContext& context) {
            CDHydrationLog::apply(context, makeLog(400, 400));
            context.save();
        }));
        // QTRY_COMPARE waits, because the signal may be delivered through the event loop.
        QTRY_COMPARE(saves.count(), 1);
        QCOMPARE(CDHydrationLog::fetch(store.viewContext(), QStringLiteral("2025-03-08"), true).size(), 1);
    }

    // Statements are prepared once and kept; a read the caller never finished must not pin the view
    // connection to the snapshot it started in.
    void anUnfinishedReadDoesNotHideLaterCommits() {
        PersistenceController store(true);
        const auto add = [&](double amount) {
            Testing::await(store.performBackground("Test", [amount](StoreContext& context) {
                CDHydrationLog::apply(context, makeLog(amount, amount));
                context.save();
            }));
        };
        add(100);
        // This query is left on its first row and never finished. It stays alive until the test
        // ends.
        QSqlQuery open = store.viewContext().exec(QStringLiteral("SELECT amountMl FROM CDHydrationLog"));
        QVERIFY(open.next());
        add(200);
        // Each fetch sees every commit made so far (2 logs, then 3), although the unfinished read
        // is still open.
        QCOMPARE(CDHydrationLog::fetch(store.viewContext(), QStringLiteral("2025-03-08"), true).size(), 2);
        add(300);
        QCOMPARE(CDHydrationLog::fetch(store.viewContext(), QStringLiteral("2025-03-08"), true).size(), 3);
    }

    void oneSummaryPerDay() {
        PersistenceController store(true);
        const auto upsert = [&](double total) {
            Testing::await(store.performBackground("Test", [total](StoreContext& context) {
                // Each call makes a new id for the same day key, so the summary is matched on its
                // day key and not on its id.
                CDDailySummary::apply(context, DailySummary{QUuid::createUuid(), QStringLiteral("2025-03-07"), total,
                                                            2000, DailySummary::isGoalHit(total, 2000), t0});
                context.save();
            }));
        };
        // The second upsert replaces the first: a single row remains, with a total of 2500 instead
        // of 1500, and since 2500 ≥ 2000 the goal is hit.
        upsert(1500);
        upsert(2500);
        const auto all =
            CDDailySummary::fetch(store.viewContext(), QStringLiteral("2025-01-01"), QStringLiteral("2025-12-31"));
        QCOMPARE(all.size(), 1);
        QCOMPARE(all.first().totalMl, 2500.0);
        QVERIFY(all.first().goalHit);
    }

    // A damaged page would otherwise fail reads and writes one by one while the store looked fine: the
    // check at opening finds it, and the store is left as it was. The start opens the store on its worker
    // while it sets up the rest, and a damaged one fails that way too.
    void aStoreWithADamagedPageCannotBeOpened_data() {
        // The column chooses between opening with the constructor on a given path and opening
        // through PendingStore on the default path.
        QTest::addColumn<bool>("pending");
        QTest::newRow("opened by the constructor") << false;
        QTest::newRow("opened on the worker at start") << true;
    }

    void aStoreWithADamagedPageCannotBeOpened() {
        QFETCH(bool, pending);
        QTemporaryDir folder;
        const QString defaultFolder = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Nerlo");
        // PendingStore always opens the default path, so the default folder is emptied and made
        // again before the damaged store is written there.
        if (pending) {
            QDir(defaultFolder).removeRecursively();
            QVERIFY(QDir().mkpath(defaultFolder));
        }
        const QString path = (pending ? defaultFolder : folder.path()) + QStringLiteral("/Nerlo.sqlite");
        writeStoreWithDamagedMiddlePage(path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Keeps the damaged file's bytes to show that the refused open changes nothing.
        const QByteArray before = file.readAll();
        file.close();

        Testing::LogCapture log;
        try {
            if (pending) {
                // PendingStore opens the store on its worker, and take() rethrows the failure of
                // that open.
                PendingStore store;
                store.take();
            } else {
                PersistenceController store(path);
            }
            QFAIL("the damaged store opened");
        } catch (const StoreOpenFailure& failure) {
            QCOMPARE(failure.path(), path);
            QCOMPARE(failure.kind(), StoreOpenFailure::Kind::damaged);
        }
        // Exactly one unresolved-error message is logged. The absence of Qt's "still in use"
        // warning shows that every connection was closed before it was removed.
        QCOMPARE(log.matching(QStringLiteral("Unresolved Core Data error: ")).size(), 1);
        QVERIFY(log.matching(QStringLiteral("still in use")).isEmpty());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    // What SQLite's code says outright is taken as it says; codes that do not name a cause are not guessed at.
    void aRefusalIsSortedByItsCode_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<StoreOpenFailure::Kind>("kind");
        QTest::newRow("corrupt") << 11 << StoreOpenFailure::Kind::damaged;
        // Since << binds tighter than |, this is 11 | 256 = 267. Its low byte is still 11, so it
        // is sorted like a plain corrupt code.
        QTest::newRow("corrupt, extended code") << (11 | 1 << 8) << StoreOpenFailure::Kind::damaged;
        QTest::newRow("not a database") << 26 << StoreOpenFailure::Kind::damaged;
        QTest::newRow("full") << 13 << StoreOpenFailure::Kind::diskFull;
        QTest::newRow("read-only") << 8 << StoreOpenFailure::Kind::noAccess;
        QTest::newRow("permission") << 3 << StoreOpenFailure::Kind::noAccess;
        // kindOf also takes the path. A temporary folder, as the row names say, is on a disk with
        // room, so this code reads as unreadable and not as disk full.
        QTest::newRow("I/O error, on a disk with room") << 10 << StoreOpenFailure::Kind::unreadable;
        QTest::newRow("cannot open, on a disk with room") << 14 << StoreOpenFailure::Kind::unreadable;
        // Zero is not a SQLite failure code, so the refusal falls to unreadable.
        QTest::newRow("not from SQLite") << 0 << StoreOpenFailure::Kind::unreadable;
    }

    void aRefusalIsSortedByItsCode() {
        QFETCH(int, code);
        QFETCH(StoreOpenFailure::Kind, kind);
        QTemporaryDir folder;
        // The path points into a subfolder that is never created. Only the code and the path are
        // passed.
        QCOMPARE(StoreOpenFailure::kindOf(code, folder.filePath(QStringLiteral("Nerlo/Nerlo.sqlite"))), kind);
    }

    // Each store that cannot be opened says which kind of failure it is, in a text a person can read, and is
    // left as it was.
    void aStoreThatCannotBeOpenedSaysWhy_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<StoreOpenFailure::Kind>("kind");
        QTest::addColumn<QString>("text");
        // For rows whose text is empty, the text is not compared, only the kind.
        QTest::newRow("not a store") << QStringLiteral("garbage") << StoreOpenFailure::Kind::damaged
                                     << QStringLiteral("file is not a database (Unable to execute statement, "
                                                       "SQLite code 26)");
        QTest::newRow("written by a newer Nerlo")
            << QStringLiteral("newer") << StoreOpenFailure::Kind::newerVersion
            << QStringLiteral("the store was written by a newer Nerlo (version 99)");
        QTest::newRow("a folder in its place")
            << QStringLiteral("folder") << StoreOpenFailure::Kind::unreadable << QString();
        QTest::newRow("no access") << QStringLiteral("locked") << StoreOpenFailure::Kind::noAccess << QString();
    }

    void aStoreThatCannotBeOpenedSaysWhy() {
        QFETCH(QString, fixture);
        QFETCH(StoreOpenFailure::Kind, kind);
        QFETCH(QString, text);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Nerlo.sqlite"));
        if (fixture == QLatin1String("garbage")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // 8192 bytes of one letter: a file of two pages' size, without a valid header.
            file.write(QByteArray(8192, 'x'));
        } else if (fixture == QLatin1String("newer")) {
            { PersistenceController store(path); }
            // Sets a user_version above the one this build writes, so the open reports a newer
            // version.
            rawExec(path, QStringLiteral("PRAGMA user_version = 99"));
        } else if (fixture == QLatin1String("folder")) {
            // A directory stands at the store's path, in place of a file.
            QVERIFY(QDir().mkpath(path));
        } else {
            // Root is not held back by permission bits, so the open would succeed and the row
            // could not fail.
            if (::getuid() == 0)
                QSKIP("permissions do not hold root back");
            { PersistenceController store(path); }
            // Removes every permission bit from the file, so it cannot even be read.
            QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
        }
        // The bytes are taken only when the path is a regular file. When it cannot be read, they
        // are left empty.
        const QByteArray before = QFileInfo(path).isFile() ? [&] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }() : QByteArray();

        Testing::LogCapture log;
        try {
            PersistenceController store(path);
            QFAIL("the store opened");
        } catch (const StoreOpenFailure& failure) {
            QCOMPARE(failure.path(), path);
            QCOMPARE(failure.kind(), kind);
            if (!text.isEmpty())
                QCOMPARE(failure.text(), text);
        }
        // The bytes are compared only for files that can still be read back, so the folder and
        // locked rows skip this step.
        if (QFileInfo(path).isFile() && QFileInfo(path).isReadable()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), before);
        }
    }

    // Without a data folder, the store would go to a shared place another user can make first: the start
    // is refused, and nothing is made there.
    void withoutADataFolderTheStoreIsRefused() {
        const QByteArray home = qgetenv("HOME");
        const QByteArray data = qgetenv("XDG_DATA_HOME");
        // The guard restores both variables when the test function returns, including after a
        // failed check.
        const auto restore = qScopeGuard([&] {
            qputenv("HOME", home);
            qputenv("XDG_DATA_HOME", data);
        });
        qunsetenv("HOME");
        qunsetenv("XDG_DATA_HOME");
        // QDir::tempPath() is the shared place the store could fall back to; the test checks that
        // this folder is neither created nor removed.
        const QString shared = QDir::tempPath() + QStringLiteral("/Nerlo");
        const bool sharedExisted = QFileInfo::exists(shared);
        Testing::LogCapture log;
        try {
            PendingStore store;
            store.take();
            QFAIL("the store opened");
        } catch (const StoreOpenFailure& failure) {
            QCOMPARE(failure.kind(), StoreOpenFailure::Kind::noDataFolder);
            // The failure carries an empty path, because no store path could be derived.
            QVERIFY(failure.path().isEmpty());
        }
        QCOMPARE(QFileInfo::exists(shared), sharedExisted);
        // With HOME unset, a home-based path would resolve under the root; that folder must not
        // appear.
        QVERIFY(!QFileInfo::exists(QStringLiteral("/.local/share/Nerlo")));
    }

    // The store the start takes from its worker is the one the constructor opens.
    void aPendingStoreOpensAsTheConstructorDoes() {
        const QString folder = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Nerlo");
        // The default folder is removed first, so this open has to make the folder and the store
        // again.
        QDir(folder).removeRecursively();
        PendingStore pending;
        // take() hands over sole ownership of the opened controller.
        const std::unique_ptr<PersistenceController> store = pending.take();
        QCOMPARE(store->storePath(), folder + QStringLiteral("/Nerlo.sqlite"));
        QSqlQuery mode = store->viewContext().exec(QStringLiteral("PRAGMA journal_mode"));
        QVERIFY(mode.next());
        QCOMPARE(mode.value(0).toString(), QStringLiteral("wal"));
        const HydrationLog drink = makeLog(250, 250);
        // Capturing by reference is sound here, because await blocks until the body has finished.
        Testing::await(store->performBackground("Test", [&drink](StoreContext& context) {
            CDHydrationLog::apply(context, drink);
            context.save();
        }));
        QCOMPARE(CDHydrationLog::fetch(store->viewContext(), drink.id)->amountMl, 250.0);
    }

    // The store holds what the user drank: it and the journal files beside it are the user's alone, and an
    // earlier build's store and folder, open to others, become so at the next start.
    void theStoreIsTheUsersAlone() {
        const QString folder = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Nerlo");
        QDir(folder).removeRecursively();
        const auto write = [](PersistenceController& store) {
            Testing::await(store.performBackground("Test", [](StoreContext& context) {
                CDHydrationLog::apply(context, makeLog(250, 250));
                context.save();
            }));
        };
        QString path;
        {
            PersistenceController store;
            path = store.storePath();
            write(store);
            // After a write, the main file, the WAL file and the shared-memory file all carry mode
            // 0600.
            for (const char* suffix : {"", "-wal", "-shm"})
                QCOMPARE(modeOf(path + QLatin1String(suffix)), mode_t(0600));
            QCOMPARE(modeOf(folder), mode_t(0700));
        }

        // The folder and the file are loosened to 0755 and 0644, and the next start must tighten
        // them again.
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0644), 0);
        Testing::LogCapture log;
        PersistenceController store;
        write(store);
        for (const char* suffix : {"", "-wal", "-shm"})
            QCOMPARE(modeOf(path + QLatin1String(suffix)), mode_t(0600));
        QCOMPARE(modeOf(folder), mode_t(0700));
        // Exactly two messages about tightening are logged during this start.
        QCOMPARE(log.matching(QStringLiteral("the user's alone")).size(), 2);
    }

    // A failure of the store itself reaches the main thread as storeFailed, whether its caller got an empty
    // read or the error; a body's own refusal is no store failure.
    void storeFailuresAreAnnounced() {
        PersistenceController store(true);
        QSignalSpy failures(&store, &PersistenceController::storeFailed);
        // The body refuses with its own exception, which must not mark the store as failed.
        QVERIFY_THROWS_EXCEPTION(PresetFailure, Testing::await(store.performBackground("Test", [](StoreContext&) {
                                     throw PresetFailure(PresetError::notFound, QStringLiteral("notFound"));
                                 })));
        QCoreApplication::processEvents();
        QCOMPARE(failures.count(), 0);
        QVERIFY(!store.hasFailed());

        // The table is dropped through the view connection, so that later work fails inside the
        // store itself.
        store.viewContext().exec(QStringLiteral("DROP TABLE CDDailySummary"));
        // This overload returns the body's value. A read of the missing table gives an empty list
        // and does not throw.
        const auto read = Testing::await(store.performBackground([](StoreContext& context) {
            return CDDailySummary::fetch(context, QStringLiteral("2025-01-01"), QStringLiteral("2025-12-31"));
        }));
        QVERIFY(read.isEmpty());
        // The write to the missing table does throw, and it throws as a StoreFailure.
        QVERIFY_THROWS_EXCEPTION(
            StoreFailure, Testing::await(store.performBackground("Test", [](StoreContext& c) {
                CDDailySummary::apply(c,
                                      DailySummary{QUuid::createUuid(), QStringLiteral("2025-03-07"), 1, 2, false, t0});
                c.save();
            })));
        // Both the silent read and the failing write are announced. The first signal's text holds
        // SQLite's message about the missing table.
        QTRY_COMPARE(failures.count(), 2);
        QVERIFY(failures.at(0).at(0).toString().contains(QStringLiteral("no such table")));
        QVERIFY(store.hasFailed());
    }

    // The caller hears of it (and tells the user); nothing aborts, so no crash is reported for it.
    void aStoreThatCannotBeOpenedFailsToItsCallerAndIsLeftAlone() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Nerlo.sqlite"));
        // 8192 bytes that cannot be a store, so the probe's open is refused.
        const QByteArray content(8192, 'x');
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();

        QProcess probe;
        // The open runs in a separate helper program, so its exit status can show that nothing
        // aborted.
        probe.start(QCoreApplication::applicationDirPath() + QStringLiteral("/store_open_probe"), {path});
        QVERIFY(probe.waitForFinished(Testing::patience));
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        // The probe exits normally with code 3 rather than through a crash.
        QCOMPARE(probe.exitCode(), 3);
        QVERIFY2(probe.readAllStandardError().contains("Unresolved Core Data error: "), "the stop message");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
        // Only the store file exists in the folder afterwards: no journal or other file was made
        // beside it.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("Nerlo.sqlite")});
    }
};

NERLO_TEST_MAIN(PersistenceControllerTest)
#include "tst_persistencecontroller.moc"
