/*
 * Tests the install identifier that InstallID keeps in a KeychainBox under account "installId" of
 * service bundleId + ".identity". The probe named by NERLO_INSTALLID_PROBE runs twice as separate
 * processes. This shows the value is created once, shared and never logged. It is stored either in
 * the Secret Service or, when NERLO_EXPECT_SECRET_SERVICE is unset, in an owner-only fallback
 * file. init removes the item before each test, so each one starts with nothing stored.
 */
#include "KitTestConfig.h"
#include "LogCapture.h"
#include "TestMain.h"
#include "kit/InstallID.h"
#include "kit/KeychainBox.h"
#include "kit/KitPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

using namespace QuendrelKit;
using Nerlo::Testing::LogCapture;

namespace {

const QString& bundleId = Nerlo::Testing::kitTestBundleId;
const QString account = QStringLiteral("installId");

bool expectSecretService() {
    return qEnvironmentVariableIsSet("NERLO_EXPECT_SECRET_SERVICE");
}

// The box writes account "installId" of service bundleId + ".identity" here when no Secret Service
// runs, so the name is bundleId + ".identity.installId".
QString fallbackFile() {
    return KitPaths::folder(bundleId) + QStringLiteral("/keychain/") + bundleId + QStringLiteral(".identity.installId");
}

// A new box over the same service and folder on each call; every test reads and writes through
// boxes built this way.
KeychainBox identityBox() {
    return KeychainBox(bundleId + QStringLiteral(".identity"), KitPaths::folder(bundleId));
}

// Only lowercase hex in 8-4-4-4-12 groups matches; the same text in uppercase fails.
bool isLowerCaseUuid(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    return form.match(text).hasMatch();
}

struct ProbeRun {
    QString id;
    QString log;
};

// Another process on the same machine: same HOME and data folder, same session bus, every kit log on.
ProbeRun runProbe() {
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Every category logs at debug level, so the check that the identifier never appears covers
    // each message the probe can print.
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=true"));
    probe.setProcessEnvironment(environment);
    probe.start(qEnvironmentVariable("NERLO_INSTALLID_PROBE"), {});
    // A timeout or a nonzero exit gives an empty ProbeRun, whose empty id then fails
    // isLowerCaseUuid in the caller.
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        return {};
    // Standard output carries the identifier, trimmed of its newline; standard error carries the
    // log.
    return {QString::fromUtf8(probe.readAllStandardOutput()).trimmed(),
            QString::fromUtf8(probe.readAllStandardError())};
}

} // namespace

class InstallIDTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The later choice between the Secret Service and the fallback file checks only means
    // something if the environment matches the expectation here.
    void initTestCase() {
        if (expectSecretService()) {
            // The daemon registers its name on the bus a moment after it starts.
            QTRY_VERIFY_WITH_TIMEOUT(KeychainBox::secretServiceRuns(), 10000);
        } else {
            QVERIFY(!KeychainBox::secretServiceRuns());
        }
    }

    // Removing a missing item is no error, so this also works before the first test.
    void init() { identityBox().remove(account); }

    void stableAcrossTwoProcesses() {
        const ProbeRun first = runProbe();
        const ProbeRun second = runProbe();
        QVERIFY2(isLowerCaseUuid(first.id), qPrintable(first.id));
        // The second process finds the item the first stored instead of creating its own.
        QCOMPARE(second.id, first.id);
        // The probe logged with every category on, and never the identifier.
        QVERIFY(!first.log.contains(first.id));
        QVERIFY(!second.log.contains(first.id));
        // This process reads the same item.
        QCOMPARE(InstallID::value(bundleId), first.id);

        if (expectSecretService()) {
            QVERIFY2(!QFile::exists(fallbackFile()), "the item belongs in the Secret Service");
        } else {
            QFile file(fallbackFile());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(QString::fromUtf8(file.readAll()), first.id);
            // Masking out the owner's read and write bits must leave nothing: no group, other or
            // execute permission on the file.
            QCOMPARE(file.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner | QFile::WriteOwner),
                     QFile::Permissions());
            // The keychain folder holding the file must likewise allow only the owner to read,
            // write and enter it.
            const QFileInfo folder(QFileInfo(fallbackFile()).path());
            QCOMPARE(folder.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser | QFile::ReadOwner |
                                              QFile::WriteOwner | QFile::ExeOwner),
                     QFile::Permissions());
        }
    }

    void firstReadStoresANewIdentifier() {
        LogCapture capture;
        QVERIFY(!identityBox().read(account));
        const QString id = InstallID::value(bundleId);
        QVERIFY(isLowerCaseUuid(id));
        QCOMPARE(identityBox().read(account), id.toUtf8());
        QCOMPARE(InstallID::value(bundleId), id);
        // LogCapture catches this process's log from construction on; the new identifier must
        // appear in none of it.
        QVERIFY(capture.matching(id).isEmpty());
    }

    // These bytes are not readable text, so InstallID drops them and stores a fresh identifier in
    // their place.
    void undecodableItemIsReplaced() {
        identityBox().write(QByteArray("\xff\xfe\xfd", 3), account);
        const QString id = InstallID::value(bundleId);
        QVERIFY(isLowerCaseUuid(id));
        QCOMPARE(identityBox().read(account), id.toUtf8());
    }

    // The stored text is returned without checking its form.
    void anyTextIsKeptAsItIs() {
        identityBox().write("not-a-uuid", account);
        QCOMPARE(InstallID::value(bundleId), QStringLiteral("not-a-uuid"));
    }

    void boxReplacesAndRemoves() {
        const KeychainBox box = identityBox();
        box.remove(QStringLiteral("nobody")); // a missing item is no error
        box.write("one", QStringLiteral("other"));
        box.write("two", QStringLiteral("other"));
        QCOMPARE(box.read(QStringLiteral("other")), QByteArray("two"));
        // Accounts and services are apart.
        QVERIFY(!box.read(account));
        // Same folder and account but a different service finds nothing.
        QVERIFY(!KeychainBox(QStringLiteral("elsewhere"), KitPaths::folder(bundleId)).read(QStringLiteral("other")));
        box.remove(QStringLiteral("other"));
        QVERIFY(!box.read(QStringLiteral("other")));
    }
};

NERLO_TEST_MAIN(InstallIDTest)
#include "tst_installid.moc"
