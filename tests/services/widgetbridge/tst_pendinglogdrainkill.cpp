/*
 * Checks that killing drain processes at random moments neither loses a parked drink nor stores
 * one twice. It parks sixty drinks, then starts up to twenty drain_process children from the test
 * binary's folder, killing each with SIGKILL after it reports a random number of stored drinks.
 * The loop stops early if a child exits on its own. A last drain then runs to its end, and the
 * store must hold each parked id exactly once, with no parked files left.
 */
#include "StoreTesting.h"
#include "TestMain.h"
#include "app/records/store/PersistenceController.h"
#include "app/records/store/StoreRows.h"
#include "tests/services/shared/ParkedFiles.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <csignal>

using namespace Nerlo;
using namespace Nerlo::Testing;

// Drains killed at any moment neither lose a parked drink nor store one twice: once a drain runs to its
// end, every drink is in the store exactly once and its file is gone.
class PendingLogDrainKillTest : public QObject {
    Q_OBJECT

    static QProcess* startDrain(const QString& storePath) {
        // The caller owns the returned process, which gets the store path as its only argument.
        auto* process = new QProcess;
        process->start(QCoreApplication::applicationDirPath() + QStringLiteral("/drain_process"), {storePath});
        return process;
    }

private Q_SLOTS:
    void killedDrainsStoreEveryDrinkOnce() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Nerlo.sqlite"));
        {
            // Scoped so this controller is destroyed before any drain opens the same file.
            PersistenceController store(path);
            storeDefaultProfile(store);
        }
        QSet<QUuid> parked;
        const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-3600);
        // Drinks are a second apart with amounts 100 to 159 ml, so each one is distinct.
        for (int i = 0; i < 60; ++i) {
            const PendingDrinkLog drink = goodDrink(start.addSecs(i), 100 + i);
            PendingDrinkLog::park(drink);
            parked.insert(drink.id);
        }

        // The seed is logged so a failing run's kill moments can be replayed.
        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("kill moments seeded with %u", seed);
        QRandomGenerator random(seed);
        int kills = 0;
        for (int run = 0; run < 20; ++run) {
            std::unique_ptr<QProcess> drain(startDrain(path));
            QVERIFY(drain->waitForStarted());
            // Kill after a random number of stored drinks (0: while the drain is still opening the store).
            const int killAfter = random.bounded(0, 4);
            int stored = 0;
            // Each "stored" line counts one drink; ten silent seconds end the wait, and the kill
            // follows.
            while (stored < killAfter && drain->state() == QProcess::Running) {
                if (!drain->waitForReadyRead(10000))
                    break;
                stored += int(drain->readAllStandardOutput().count('\n'));
            }
            if (drain->state() != QProcess::Running)
                break; // everything was drained
            ::kill(pid_t(drain->processId()), SIGKILL);
            QVERIFY(drain->waitForFinished(10000));
            ++kills;
        }
        qInfo("%d drains killed", kills);
        QVERIFY(kills > 0);

        std::unique_ptr<QProcess> drain(startDrain(path));
        // The child quits on idle, so a normal exit with code 0 means the drain ran to its end.
        QVERIFY(drain->waitForFinished(30000));
        QCOMPARE(drain->exitStatus(), QProcess::NormalExit);
        QCOMPARE(drain->exitCode(), 0);

        PersistenceController store(path);
        QMap<QUuid, int> counts;
        QSqlQuery logs = store.viewContext().exec(QStringLiteral("SELECT id FROM CDHydrationLog"));
        while (logs.next())
            ++counts[StoreValues::toUuid(logs.value(0))];
        logs.finish();
        // Equal sizes, with every counted id parked and counted once, rule out both lost and extra
        // logs.
        QCOMPARE(counts.size(), parked.size());
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            QVERIFY(parked.contains(it.key()));
            QCOMPARE(it.value(), 1);
        }
        QVERIFY(PendingDrinkLog::loadAll().isEmpty());
    }
};

NERLO_TEST_MAIN(PendingLogDrainKillTest)
#include "tst_pendinglogdrainkill.moc"
