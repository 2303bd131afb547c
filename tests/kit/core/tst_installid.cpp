/*
 * Checks that InstallID::value gives one identifier per bundle, created on first read as a
 * lowercase UUID and then read back unchanged, both in this process and in a probe program named
 * by NERLO_INSTALLID_PROBE, run twice as its own process. The identifier lives in a KeychainBox
 * for the service bundleId + ".identity" under the account "installId". It sits in the Secret
 * Service when NERLO_EXPECT_SECRET_SERVICE is set, and otherwise in a fallback file under the
 * kit's folder. init removes that item before every test, so each starts with none. storedSecret
 * reads items straight over D-Bus and writeInTheBinaryForm writes them through the keychain
 * library, so the stored form is checked apart from KeychainBox.
 */
#include "LogCapture.h"
#include "TestMain.h"
#include "kit/core/InstallID.h"
#include "kit/core/KeychainBox.h"
#include "kit/core/KitPaths.h"
#include "kit/core/KitThread.h"
#include "tests/kit/KitTestConfig.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPromise>
#include <QRegularExpression>
#include <qt6keychain/keychain.h>

using namespace QuendrelKit;
using Nerlo::Testing::LogCapture;

namespace {

const QString& bundleId = Nerlo::Testing::kitTestBundleId;
const QString account = QStringLiteral("installId");

// Presence alone counts, whatever the variable's value.
bool expectSecretService() {
    return qEnvironmentVariableIsSet("NERLO_EXPECT_SECRET_SERVICE");
}

// The fallback file is named service.account: for bundle B it is
// <folder>/keychain/B.identity.installId, matching identityBox and account.
QString fallbackFile() {
    return KitPaths::folder(bundleId) + QStringLiteral("/keychain/") + bundleId + QStringLiteral(".identity.installId");
}

KeychainBox identityBox() {
    return KeychainBox(bundleId + QStringLiteral(".identity"), KitPaths::folder(bundleId));
}

// Anchored at both ends and lower-case hex only, so braces, upper-case digits or surrounding text
// all fail.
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
    // A run past Nerlo::Testing::patience or a non-zero exit returns an empty ProbeRun, whose
    // empty id then fails the UUID check.
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Every debug category is switched on, so the check that the log never holds the identifier
    // covers all of the kit's logging.
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=true"));
    probe.setProcessEnvironment(environment);
    probe.start(qEnvironmentVariable("NERLO_INSTALLID_PROBE"), {});
    if (!probe.waitForFinished(Nerlo::Testing::patience) || probe.exitCode() != 0)
        return {};
    // trimmed strips surrounding whitespace such as a trailing newline, so id compares equal to
    // the bare identifier.
    return {QString::fromUtf8(probe.readAllStandardOutput()).trimmed(),
            QString::fromUtf8(probe.readAllStandardError())};
}

const QString secretsName = QStringLiteral("org.freedesktop.secrets");

// The item's secret as the Secret Service holds it, read over the bus as any other program would.
std::optional<QByteArray> storedSecret(const QString& service, const QString& account) {
    QDBusInterface secrets(secretsName, QStringLiteral("/org/freedesktop/secrets"),
                           QStringLiteral("org.freedesktop.Secret.Service"));
    // The plain algorithm sends secrets unencrypted and takes an empty input; the reply's second
    // argument is the session path that GetSecret needs.
    const QDBusMessage opened = secrets.call(QStringLiteral("OpenSession"), QStringLiteral("plain"),
                                             QVariant::fromValue(QDBusVariant(QString())));
    if (opened.type() != QDBusMessage::ReplyMessage)
        return std::nullopt;
    const auto session = qvariant_cast<QDBusObjectPath>(opened.arguments().value(1));
    // Matches items by the server and user attributes; marshalling this map needs the type
    // registration done in initTestCase.
    const QMap<QString, QString> attributes{{QStringLiteral("server"), service}, {QStringLiteral("user"), account}};
    const QDBusMessage found = secrets.call(QStringLiteral("SearchItems"), QVariant::fromValue(attributes));
    // SearchItems answers unlocked items first and locked ones second; only the unlocked list is
    // read, and anything but exactly one match gives nullopt.
    const auto items = qdbus_cast<QList<QDBusObjectPath>>(found.arguments().value(0));
    if (items.size() != 1)
        return std::nullopt;
    QDBusInterface item(secretsName, items.first().path(), QStringLiteral("org.freedesktop.Secret.Item"));
    const QDBusMessage reply = item.call(QStringLiteral("GetSecret"), QVariant::fromValue(session));
    if (reply.type() != QDBusMessage::ReplyMessage)
        return std::nullopt;
    // The secret is a struct of session, parameters, value and content type; only the value is
    // returned.
    const QDBusArgument secret = reply.arguments().value(0).value<QDBusArgument>();
    QDBusObjectPath secretSession;
    QByteArray parameters;
    QByteArray value;
    QString contentType;
    secret.beginStructure();
    secret >> secretSession >> parameters >> value >> contentType;
    secret.endStructure();
    return value;
}

// Writes an item as the keychain library's binary form does: base64 text marked as such. The job runs on
// the kit's thread, as the keychain's own jobs do: the library's callbacks arrive on the thread that first
// used it.
bool writeInTheBinaryForm(const QString& service, const QString& account, const QByteArray& data) {
    // Held by shared_ptr because it is copied into the posted lambda and again into the finished
    // slot, both of which run on the kit's thread.
    auto promise = std::make_shared<QPromise<bool>>();
    QFuture<bool> written = promise->future();
    promise->start();
    KitThread::shared().post([=] {
        auto* job = new QKeychain::WritePasswordJob(service);
        // With auto-delete on, the job deletes itself after finished fires, so nothing here frees
        // it.
        job->setAutoDelete(true);
        job->setKey(account);
        job->setBinaryData(data);
        QObject::connect(job, &QKeychain::Job::finished, job, [promise](QKeychain::Job* done) {
            promise->addResult(done->error() == QKeychain::NoError);
            promise->finish();
        });
        job->start();
    });
    // Blocks the test thread until the finished slot on the kit's thread has added the result.
    written.waitForFinished();
    return written.result();
}

} // namespace

class InstallIDTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // Lets QMap<QString, QString> travel over D-Bus, which storedSecret's SearchItems call
        // needs.
        qDBusRegisterMetaType<QMap<QString, QString>>();
        // NERLO_KEYRING_MODE and NERLO_EXPECT_SECRET_SERVICE pick which of three buses the test
        // expects: an activatable service, a running one, or none at all.
        if (qEnvironmentVariable("NERLO_KEYRING_MODE") == QLatin1String("activatable")) {
            // Nothing runs yet: the bus starts the service when it is first needed, and that counts.
            QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(secretsName));
            // secretServiceRuns must count an activatable service as running; the wait after it
            // then expects the name to appear.
            QVERIFY(KeychainBox::secretServiceRuns());
            QTRY_VERIFY_WITH_TIMEOUT(QDBusConnection::sessionBus().interface()->isServiceRegistered(secretsName),
                                     Nerlo::Testing::patience);
        } else if (expectSecretService()) {
            // The daemon registers its name on the bus a moment after it starts.
            QTRY_VERIFY_WITH_TIMEOUT(KeychainBox::secretServiceRuns(), Nerlo::Testing::patience);
        } else {
            QVERIFY(!KeychainBox::secretServiceRuns());
        }
    }

    // Removing a missing item is no error, as boxReplacesAndRemoves checks, so this also works
    // before the first test has stored anything.
    void init() { identityBox().remove(account); }

    void stableAcrossTwoProcesses() {
        const ProbeRun first = runProbe();
        const ProbeRun second = runProbe();
        // The second probe, a fresh process, must find the first one's item instead of making a
        // new identifier.
        QVERIFY2(isLowerCaseUuid(first.id), qPrintable(first.id));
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
            // Masking out the owner's read and write bits must leave nothing, so the file has no
            // group, other or execute bit; the folder may also carry the owner's execute bit,
            // needed to enter it.
            QCOMPARE(file.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner | QFile::WriteOwner),
                     QFile::Permissions());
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
        // LogCapture holds this process's log lines, and none may contain the new identifier.
        QVERIFY(capture.matching(id).isEmpty());
    }

    void undecodableItemIsReplaced() {
        // Bytes that do not decode as text; the value read back is a fresh UUID that has also
        // overwritten the item.
        identityBox().write(QByteArray("\xff\xfe\xfd", 3), account);
        const QString id = InstallID::value(bundleId);
        QVERIFY(isLowerCaseUuid(id));
        QCOMPARE(identityBox().read(account), id.toUtf8());
    }

    void anyTextIsKeptAsItIs() {
        // Any text that decodes counts, UUID or not: its form is not checked.
        identityBox().write("not-a-uuid", account);
        QCOMPARE(InstallID::value(bundleId), QStringLiteral("not-a-uuid"));
    }

    void identifierIsStoredAsText() {
        if (!expectSecretService())
            QSKIP("runs on a bus with a Secret Service");
        const QString id = InstallID::value(bundleId);
        QCOMPARE(storedSecret(bundleId + QStringLiteral(".identity"), account), id.toUtf8());
    }

    // Items written before the identifier was stored as text still read back as the same identifier.
    void itemInTheOldBase64FormReadsBackUnchanged() {
        if (!expectSecretService())
            QSKIP("runs on a bus with a Secret Service");
        const QString id = QStringLiteral("5f0c7a52-0d7e-4a4b-9a51-3c1e2b8f6d10");
        const QString service = bundleId + QStringLiteral(".identity");
        QVERIFY(writeInTheBinaryForm(service, account, id.toUtf8()));
        // The binary form stores the base64 of the bytes; the same stored value after the read
        // shows that InstallID decoded it without rewriting the item as text.
        QCOMPARE(storedSecret(service, account), id.toUtf8().toBase64());
        QCOMPARE(InstallID::value(bundleId), id);
        QCOMPARE(storedSecret(service, account), id.toUtf8().toBase64());
    }

    void boxReplacesAndRemoves() {
        const KeychainBox box = identityBox();
        box.remove(QStringLiteral("nobody")); // a missing item is no error
        // write takes the data first and the account second; a second write to the same account
        // replaces the first.
        box.write("one", QStringLiteral("other"));
        box.write("two", QStringLiteral("other"));
        QCOMPARE(box.read(QStringLiteral("other")), QByteArray("two"));
        // Accounts and services are apart.
        QVERIFY(!box.read(account));
        // A box with another service name but the same folder sees nothing under the same account.
        QVERIFY(!KeychainBox(QStringLiteral("elsewhere"), KitPaths::folder(bundleId)).read(QStringLiteral("other")));
        box.remove(QStringLiteral("other"));
        QVERIFY(!box.read(QStringLiteral("other")));
    }
};

NERLO_TEST_MAIN(InstallIDTest)
#include "tst_installid.moc"
