/*
 * Tests that LoginItemService treats the system's launch-at-login registration as the real state.
 * syncStatus copies the system status into SettingsStore. setEnabled asks the backend for the
 * change, then stores whatever status results, or throws a LoginItemError mapped from the
 * backend's failure. Most cases drive a FakeBackend whose current status, post-registration status
 * and thrown error are set per data row. Two cases use the real AutostartBackend, which writes
 * into the test's XDG config folder. init rebuilds the JSON-backed settings and resets the fake
 * before every test function, so no row sees another's state.
 */
#include "LogCapture.h"
#include "TestMain.h"
#include "app/records/store/SettingsStore.h"
#include "app/settings/models/LoginItemService.h"
#include "kit/core/AutostartBackend.h"
#include "platform/core/JsonSettings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Nerlo;

namespace {

using QuendrelKit::LaunchAtLoginSystemError;
using Status = QuendrelKit::LaunchAtLoginStatus;
// Every fake failure below carries this domain. With it, the data rows expect code 1 to map to
// requiresUserApproval, code 2 to notFound and code 3 to a registrationFailed that keeps the
// system's message.
const QString domain = QuendrelKit::LaunchAtLogin::errorDomain;

// A registration whose status the test sets and whose changes fail, as the system's store would, when told to.
class FakeBackend final : public QuendrelKit::LaunchAtLoginBackend {
public:
    // What status() reports; registerItem and unregisterItem overwrite it only when no failure is
    // set.
    Status current = Status::notRegistered;
    // When set, both changes throw a copy of it before touching current, so the status stays what
    // it was.
    std::optional<LaunchAtLoginSystemError> failure;
    // The status a successful registerItem leaves, so a row can have the system accept a request
    // yet report requiresApproval.
    Status afterRegister = Status::enabled;

    Status status() const override { return current; }
    void registerItem() override {
        if (failure)
            throw *failure;
        current = afterRegister;
    }
    void unregisterItem() override {
        if (failure)
            throw *failure;
        current = Status::notRegistered;
    }
};

} // namespace

// Needed so these optional types can be QTest data columns and be read back with QFETCH.
Q_DECLARE_METATYPE(std::optional<LaunchAtLoginSystemError>)
Q_DECLARE_METATYPE(std::optional<LoginItemError>)

class LoginItemServiceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function. It reopens the same defaults.json in the shared temporary
    // folder and clears it, so values stored by an earlier function are gone. A fresh
    // SettingsStore wraps the file, and the fake returns to notRegistered with no failure.
    void init() {
        m_defaults = JsonSettings::openFile(m_folder.filePath(QStringLiteral("defaults.json")));
        m_defaults->clear();
        m_settings = std::make_unique<SettingsStore>(*m_defaults);
        m_backend = FakeBackend{};
    }

    // In each row the stored flag disagrees with the system. Only enabled counts as on, so
    // requiresApproval and notFound both resolve to false.
    void syncFollowsTheSystemAndLogsDriftOnce_data() {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<Status>("system");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("removed elsewhere") << true << Status::notRegistered << false;
        QTest::newRow("added elsewhere") << false << Status::enabled << true;
        QTest::newRow("waiting for approval") << true << Status::requiresApproval << false;
        QTest::newRow("program missing") << true << Status::notFound << false;
    }

    void syncFollowsTheSystemAndLogsDriftOnce() {
        QFETCH(bool, stored);
        QFETCH(Status, system);
        QFETCH(bool, enabled);
        m_settings->setLaunchAtLogin(stored);
        m_backend.current = system;
        LoginItemService service(m_backend, *m_settings);
        Testing::LogCapture log;
        // Two syncStatus calls must give only one objectWillChange. The first call fixes the
        // drift; the second finds the store already matching and writes nothing.
        QSignalSpy announced(m_settings.get(), &SettingsStore::objectWillChange);

        QCOMPARE(service.syncStatus(), enabled);
        QCOMPARE(service.syncStatus(), enabled);
        QCOMPARE(m_settings->launchAtLogin(), enabled);
        QCOMPARE(announced.size(), 1);
        // The drift line prints the resolved value as 0 or 1 through int(enabled), and must appear
        // only once across both calls.
        QCOMPARE(
            log.matching(
                   QStringLiteral("LoginItem status drift detected - syncing SettingsStore to %1").arg(int(enabled)))
                .size(),
            1);
    }

    // Columns: stored flag, system status before the call, requested value, error the fake throws,
    // status a successful register leaves, error setEnabled must throw, stored flag afterwards,
    // and a piece of the single "Login item transition" log line (empty means no such line).
    void changesStoreWhatTheSystemReports_data() {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<Status>("before");
        QTest::addColumn<bool>("desired");
        QTest::addColumn<std::optional<LaunchAtLoginSystemError>>("failure");
        QTest::addColumn<Status>("afterRegister");
        QTest::addColumn<std::optional<LoginItemError>>("error");
        QTest::addColumn<bool>("storedAfter");
        QTest::addColumn<QString>("logLine");

        using Case = LoginItemError::Case;
        const std::optional<LaunchAtLoginSystemError> none;
        QTest::newRow("on") << false << Status::notRegistered << true << none << Status::enabled
                            << std::optional<LoginItemError>() << true
                            << "Login item transition complete - desired=1 resolved=1";
        // Registering succeeds but the system then reports requiresApproval. The store takes false
        // although true was asked, and nothing is thrown.
        QTest::newRow("on, but the system says otherwise")
            << false << Status::notRegistered << true << none << Status::requiresApproval
            << std::optional<LoginItemError>() << false << "Login item transition complete - desired=1 resolved=0";
        QTest::newRow("off") << true << Status::enabled << false << none << Status::enabled
                             << std::optional<LoginItemError>() << false
                             << "Login item transition complete - desired=0 resolved=0";
        // The failure logs "0 → 1 failed: ". Only that prefix is checked, so the mapped error's
        // message is not pinned. The store keeps false.
        QTest::newRow("approval needed") << false << Status::notRegistered << true
                                         << std::optional(LaunchAtLoginSystemError(domain, 1, "approve"))
                                         << Status::enabled << std::optional(LoginItemError(Case::requiresUserApproval))
                                         << false << "Login item transition 0 → 1 failed: ";
        QTest::newRow("program missing") << false << Status::notFound << true
                                         << std::optional(LaunchAtLoginSystemError(domain, 2, "missing"))
                                         << Status::enabled << std::optional(LoginItemError(Case::notFound)) << false
                                         << "Login item transition 0 → 1 failed: ";
        // Unregistering fails with code 3. The error keeps the system's text "disk full", and the
        // stored flag stays true because the system still reports enabled.
        QTest::newRow("refused while on, stays on")
            << true << Status::enabled << false << std::optional(LaunchAtLoginSystemError(domain, 3, "disk full"))
            << Status::enabled << std::optional(LoginItemError(Case::registrationFailed, "disk full")) << true
            << "Login item transition 1 → 0 failed: disk full";
        // The fake would throw if asked to unregister. Yet turning off an item the system already
        // reports as notRegistered must throw nothing, log no transition line and just store
        // false.
        QTest::newRow("off for an item never registered")
            << true << Status::notRegistered << false
            << std::optional(LaunchAtLoginSystemError(domain, 4, "no such file")) << Status::enabled
            << std::optional<LoginItemError>() << false << QString();
    }

    void changesStoreWhatTheSystemReports() {
        QFETCH(bool, stored);
        QFETCH(Status, before);
        QFETCH(bool, desired);
        QFETCH(std::optional<LaunchAtLoginSystemError>, failure);
        QFETCH(Status, afterRegister);
        QFETCH(std::optional<LoginItemError>, error);
        QFETCH(bool, storedAfter);
        QFETCH(QString, logLine);
        m_settings->setLaunchAtLogin(stored);
        m_backend.current = before;
        m_backend.failure = failure;
        m_backend.afterRegister = afterRegister;
        LoginItemService service(m_backend, *m_settings);
        Testing::LogCapture log;

        // The error is caught into an optional so both outcomes go through the same checks.
        std::optional<LoginItemError> thrown;
        try {
            service.setEnabled(desired);
        } catch (const LoginItemError& caught) {
            thrown = caught;
        }
        QCOMPARE(thrown.has_value(), error.has_value());
        if (error)
            QVERIFY(*thrown == *error);
        QCOMPARE(m_settings->launchAtLogin(), storedAfter);
        const QStringList lines = log.matching(QStringLiteral("Login item transition"));
        // An empty expected line means no transition line may be logged at all.
        if (logLine.isEmpty()) {
            QCOMPARE(lines, QStringList());
        } else {
            QCOMPARE(lines.size(), 1);
            // On failure, the actual line is printed.
            QVERIFY2(lines.first().contains(logLine), qPrintable(lines.first()));
        }
    }

    // The desktop's own autostart folder (inside the test's private XDG_CONFIG_HOME).
    void realAutostartFileIsWrittenValidAndRemoved() {
        // The real backend writes its entry under the autostart folder of the XDG_CONFIG_HOME the
        // test runs with; filePath() is that entry's location.
        QuendrelKit::AutostartBackend backend(QStringLiteral("studio.quendrel.Nerlo"), QStringLiteral("Nerlo"),
                                              QCoreApplication::applicationFilePath());
        LoginItemService service(backend, *m_settings);
        service.setEnabled(true);
        QVERIFY(m_settings->launchAtLogin());
        // syncStatus reads the written file back as enabled.
        QVERIFY(service.syncStatus());

        QProcess validate;
        // desktop-file-validate checks the written entry against the desktop entry format. A
        // nonzero exit fails the test with the tool's output.
        validate.start(QStringLiteral("desktop-file-validate"), {backend.filePath()});
        QVERIFY(validate.waitForFinished(Testing::patience));
        QVERIFY2(validate.exitCode() == 0, validate.readAllStandardOutput().constData());

        service.setEnabled(false);
        // Disabling removes the file and stores false.
        QVERIFY(!QFile::exists(backend.filePath()));
        QVERIFY(!m_settings->launchAtLogin());
    }

    // Root writes into read-only folders, so a file stands where the autostart folder belongs.
    void unwritableAutostartFolderFailsAndKeepsTheSystemsAnswer() {
        const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        // Any real autostart folder left by the previous test is cleared first, so a plain file
        // can take its path.
        QDir(config + QStringLiteral("/autostart")).removeRecursively();
        // A regular file at the folder's path makes writing the entry fail, even for a user who
        // may write into read-only folders.
        QFile standIn(config + QStringLiteral("/autostart"));
        QVERIFY(standIn.open(QIODevice::WriteOnly));
        standIn.close();
        QuendrelKit::AutostartBackend backend(QStringLiteral("studio.quendrel.Nerlo"), QStringLiteral("Nerlo"),
                                              QCoreApplication::applicationFilePath());
        LoginItemService service(backend, *m_settings);

        std::optional<LoginItemError> thrown;
        try {
            service.setEnabled(true);
        } catch (const LoginItemError& caught) {
            thrown = caught;
        }
        // The file is removed before the checks, so a failing check cannot leave it behind for
        // later tests.
        QFile::remove(config + QStringLiteral("/autostart"));
        QVERIFY(thrown);
        // The real backend's failure surfaces as registrationFailed with a nonempty message.
        QCOMPARE(thrown->errorCase(), LoginItemError::Case::registrationFailed);
        QVERIFY(!thrown->message().isEmpty());
        // The store keeps false because the system never became enabled.
        QVERIFY(!m_settings->launchAtLogin());
    }

private:
    // One folder for the whole test object; init clears the settings file inside it before each
    // function.
    QTemporaryDir m_folder;
    std::unique_ptr<QSettings> m_defaults;
    std::unique_ptr<SettingsStore> m_settings;
    // Held by value and passed by reference to each service; init's reassignment resets it in
    // place.
    FakeBackend m_backend;
};

NERLO_TEST_MAIN(LoginItemServiceTest)

#include "tst_loginitemservice.moc"
