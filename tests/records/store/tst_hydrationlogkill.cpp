/*
 * Checks that a writer process killed at a random moment leaves a consistent store. It seeds a
 * profile, then runs 25 writer processes on the same file and kills each with SIGKILL after a
 * random number of reported adds. Each reported add is a log id the writer printed as one stdout
 * line, and all of them are collected. The store is then reopened and checked three ways: SQLite's
 * integrity check passes, every reported id has a row, and each daily summary's total equals the
 * sum of its day's live logs.
 */
#include "TestMain.h"
#include "app/records/store/PersistenceController.h"
#include "app/records/store/StoreRows.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <csignal>

using namespace Nerlo;

// Writers killed at any moment lose nothing they reported as added, leave a store SQLite accepts, and
// never leave an earlier day's summary out of step with that day's logs.
class HydrationLogKillTest : public QObject {
    Q_OBJECT

    static void takeLines(QByteArray& pending, QSet<QString>& ids) {
        // Moves each complete line out of the front of pending into ids, one reported id per line.
        // A fragment with no newline stays in pending, so a report cut off by the kill is never
        // counted. For "a\nb" it inserts "a" and leaves "b" to be completed by later output.
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            ids.insert(QString::fromLatin1(pending.left(end)));
            pending.remove(0, end + 1);
        }
    }

private Q_SLOTS:
    // Every writer works on the one file in the temporary folder, so damage left by one killed run
    // is inherited by all later runs and by the final checks.
    void killedWritersLoseNoAddedLog() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Nerlo.sqlite"));
        {
            // The block ends this controller before any writer starts, so only the writer process
            // has the file open while it is killed.
            PersistenceController store(path);
            UserProfile profile;
            profile.id = QUuid::createUuid();
            store
                .performBackground("Test",
                                   [profile](StoreContext& context) {
                                       CDUserProfile::apply(context, profile);
                                       context.save();
                                   })
                .waitForFinished();
        }

        // The seed is logged so a failing sequence of kill moments can be rerun with the same
        // values.
        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("kill moments seeded with %u", seed);
        QRandomGenerator random(seed);
        QSet<QString> printed;
        for (int run = 0; run < 25; ++run) {
            QProcess writer;
            writer.start(QCoreApplication::applicationDirPath() + QStringLiteral("/log_writer_process"), {path});
            QVERIFY(writer.waitForStarted());
            // Kill after a random number of reported adds (0: while the writer is still opening the store).
            const int killAfter = random.bounded(0, 12);
            QSet<QString> ids;
            QByteArray pending;
            // Reads output until enough complete lines have arrived; with killAfter 0 the loop is
            // skipped and the kill lands while the writer may still be starting. On timeout the
            // writer's stderr becomes the failure message.
            while (ids.size() < killAfter) {
                QVERIFY2(writer.waitForReadyRead(Testing::patience), writer.readAllStandardError().constData());
                pending += writer.readAllStandardOutput();
                takeLines(pending, ids);
            }
            ::kill(pid_t(writer.processId()), SIGKILL);
            QVERIFY(writer.waitForFinished(Testing::patience));
            QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
            // Lines the writer printed just before dying may still sit in the pipe, and those
            // reports count too.
            pending += writer.readAllStandardOutput();
            takeLines(pending, ids); // an unfinished last line is not a report
            printed.unite(ids);
        }
        qInfo("%lld adds reported", qlonglong(printed.size()));
        // Each run reports at least killAfter ids, between 0 and 11, so over 25 runs this only
        // fails if almost every draw is small.
        QVERIFY(printed.size() > 25);

        PersistenceController store(path);
        QSqlQuery check = store.viewContext().exec(QStringLiteral("PRAGMA integrity_check"));
        QVERIFY(check.next());
        QCOMPARE(check.value(0).toString(), QStringLiteral("ok"));
        // Releases the statement before further queries run on the same context.
        check.finish();

        QSet<QString> stored;
        QSqlQuery logs = store.viewContext().exec(QStringLiteral("SELECT id FROM CDHydrationLog"));
        while (logs.next())
            stored.insert(logs.value(0).toString());
        logs.finish();
        // This is a subset check: rows written but not yet printed before the kill may exist, but
        // no printed id may be missing.
        QVERIFY2(stored.contains(printed), "a reported log is missing");

        // For each summary, the subquery sums adjustedMl over that day's logs that have no
        // deletedAt; IFNULL turns a day with no such logs into 0.
        QSqlQuery summaries = store.viewContext().exec(
            QStringLiteral("SELECT s.dayKey, s.totalMl, (SELECT IFNULL(SUM(adjustedMl), 0) FROM CDHydrationLog "
                           "WHERE assignedDayKey = s.dayKey AND deletedAt IS NULL) FROM CDDailySummary s"));
        int summaryCount = 0;
        while (summaries.next()) {
            ++summaryCount;
            QCOMPARE(summaries.value(1).toDouble(), summaries.value(2).toDouble());
        }
        // Without at least one summary the loop above would compare nothing.
        QVERIFY(summaryCount > 0);
    }
};

NERLO_TEST_MAIN(HydrationLogKillTest)
#include "tst_hydrationlogkill.moc"
