/*
 * Runs KeychainBox against two broken Secret Services chosen by NERLO_KEYRING_MODE and skips
 * otherwise: a locked one, and a silent one the test starts from NERLO_HUNG_SECRET_SERVICE. In
 * both, a read yields nothing and a write throws KeychainFailure with a code. The kit folder must
 * never be created, which shows no fallback file was written.
 */
#include "TestMain.h"
#include "kit/core/KeychainBox.h"
#include "kit/core/KitPaths.h"

#include <QDir>
#include <QProcess>

using namespace QuendrelKit;
using namespace std::chrono_literals;

namespace {

const QString folder() {
    return KitPaths::folder(QStringLiteral("studio.quendrel.NerloTest"));
}

// Returns the KeychainError code of a write that throws, or nullopt if the write went through.
std::optional<KeychainError> writeFailure(const KeychainBox& box) {
    try {
        box.write("secret", QStringLiteral("account"));
    } catch (const KeychainFailure& failure) {
        return failure.code();
    }
    return std::nullopt;
}

} // namespace

// A Secret Service that cannot be used without a prompt, or does not answer, is a refusal: reads give
// nothing, writes fail, nothing waits long and nothing falls back to the file.
class KeychainBoxTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lockedServiceRefusesWithoutPrompting() {
        if (qEnvironmentVariable("NERLO_KEYRING_MODE") != QLatin1String("locked"))
            QSKIP("runs on a bus with a locked Secret Service");
        QTRY_VERIFY_WITH_TIMEOUT(KeychainBox::secretServiceRuns(), Nerlo::Testing::patience);
        const KeychainBox box(QStringLiteral("studio.quendrel.NerloTest.identity"), folder());
        QVERIFY(!box.read(QStringLiteral("account")));
        QCOMPARE(writeFailure(box), KeychainError::denied);
        QVERIFY_THROWS_EXCEPTION(KeychainFailure, box.remove(QStringLiteral("account")));
        QVERIFY(!QDir(folder()).exists());
    }

    void silentServiceTimesOut() {
        if (qEnvironmentVariable("NERLO_KEYRING_MODE") != QLatin1String("hung"))
            QSKIP("runs on a private bus where the test brings a silent Secret Service");
        QProcess service;
        service.start(qEnvironmentVariable("NERLO_HUNG_SECRET_SERVICE"), {});
        QVERIFY(service.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(KeychainBox::secretServiceRuns(), Nerlo::Testing::patience);

        // The third argument cuts the wait to 200 ms, so the silent service's refusal arrives
        // quickly as timedOut.
        const KeychainBox box(QStringLiteral("studio.quendrel.NerloTest.identity"), folder(), 200ms);
        QVERIFY(!box.read(QStringLiteral("account")));
        QCOMPARE(writeFailure(box), KeychainError::timedOut);
        QVERIFY(!QDir(folder()).exists());

        // Stops the helper service so it does not outlive the test.
        service.kill();
        service.waitForFinished();
    }
};

NERLO_TEST_MAIN(KeychainBoxTest)
#include "tst_keychainbox.moc"
