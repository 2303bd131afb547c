/*
 * Checks launch-at-login in three layers. FakeBackend stands in for a platform backend so the
 * shared logic can be tested alone: how setEnabled maps to registerItem or unregisterItem, how
 * system errors become LaunchAtLoginError kinds, and how isEnabled and isRegistered read the
 * status. LaunchOrigin decides once, from the arguments, the status and the uptime, whether this
 * run began at login. AutostartBackend writes a desktop entry in the autostart folder, which the
 * tests parse back with DesktopEntry, check with desktop-file-validate and run with gio launch
 * through a helper script that records its arguments.
 */
#include "TestMain.h"
#include "kit/core/AutostartBackend.h"
#include "kit/core/DesktopEntry.h"
#include "kit/core/LaunchAtLogin.h"
#include "kit/core/LaunchOrigin.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace QuendrelKit;
using namespace std::chrono_literals;
using Kind = LaunchAtLoginError::Kind;

// Registers LaunchAtLoginStatus with Qt's metatype system so it can be a QTest data column and be
// read with QFETCH.
Q_DECLARE_METATYPE(QuendrelKit::LaunchAtLoginStatus)

namespace {

// Records each register or unregister call and, if failure is set, raises it after recording, so a
// failing call still shows in calls.
class FakeBackend final : public LaunchAtLoginBackend {
public:
    // What status() reports; tests set it directly to drive the base class's logic.
    LaunchAtLoginStatus current = LaunchAtLoginStatus::notRegistered;
    std::optional<LaunchAtLoginSystemError> failure;
    QStringList calls;

    LaunchAtLoginStatus status() const override { return current; }
    void registerItem() override { act(QStringLiteral("register")); }
    void unregisterItem() override { act(QStringLiteral("unregister")); }

private:
    void act(const QString& call) {
        calls << call;
        if (failure)
            failure->raise();
    }
};

// An executable shell script that writes its arguments, one a line, to $NERLO_RECORD.
QString writeHelper(const QString& folder) {
    // Returns an empty path on any failure, which callers check with isEmpty.
    if (!QDir().mkpath(folder))
        return {};
    QFile helper(folder + QStringLiteral("/helper"));
    if (!helper.open(QIODevice::WriteOnly))
        return {};
    // printf with "$@" writes each argument on its own line and leaves out the script's own name,
    // so a launch with only the marker records exactly "--login-item" and a newline.
    helper.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$NERLO_RECORD\"\n");
    helper.close();
    // Owner read, write and execute only; the file must be executable for the Exec line and gio to
    // run it.
    helper.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return helper.fileName();
}

QByteArray fileContents(const QString& path) {
    QFile file(path);
    // A missing or unreadable file reads as empty, the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(data);
}

} // namespace

class LaunchAtLoginTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void errorsMapByDomainAndCode_data() {
        QTest::addColumn<QString>("domain");
        QTest::addColumn<int>("code");
        // Kind is carried as an int because the data column needs a registered type.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("description");
        // Only this domain's codes 1 and 2 get fixed texts; code 3, or code 1 from any other
        // domain, keeps the system message, here "disk full", as a failed error.
        const QString ours = LaunchAtLogin::errorDomain;
        QTest::newRow("approval") << ours << 1 << int(Kind::requiresApproval)
                                  << "Open System Settings → Login Items to enable launch at login.";
        QTest::newRow("not found") << ours << 2 << int(Kind::notFound)
                                   << "Move the app to your Applications folder to launch it at login.";
        QTest::newRow("another code") << ours << 3 << int(Kind::failed) << "disk full";
        QTest::newRow("another domain") << "elsewhere" << 1 << int(Kind::failed) << "disk full";
    }
    void errorsMapByDomainAndCode() {
        QFETCH(QString, domain);
        QFETCH(int, code);
        QFETCH(int, kind);
        QFETCH(QString, description);
        FakeBackend backend;
        // Every backend call raises this error, so setEnabled(true) must convert it while its
        // register call is still recorded.
        backend.failure = LaunchAtLoginSystemError(domain, code, QStringLiteral("disk full"));
        try {
            backend.setEnabled(true);
            QFAIL("no error");
        } catch (const LaunchAtLoginError& error) {
            QCOMPARE(int(error.kind()), kind);
            QCOMPARE(error.errorDescription(), description);
        }
        // Exactly one register: the failure is not retried and no unregister follows.
        QCOMPARE(backend.calls, QStringList{QStringLiteral("register")});
        // Any other error fails with its own text.
        QCOMPARE(LaunchAtLoginError::from(std::runtime_error("boom")),
                 LaunchAtLoginError::failed(QStringLiteral("boom")));
    }

    void errorsCompareByKindAndMessage() {
        QCOMPARE(LaunchAtLoginError::failed(QStringLiteral("a")), LaunchAtLoginError::failed(QStringLiteral("a")));
        QVERIFY(!(LaunchAtLoginError::failed(QStringLiteral("a")) == LaunchAtLoginError::failed(QStringLiteral("b"))));
        QCOMPARE(LaunchAtLoginError::notFound(), LaunchAtLoginError::notFound());
        QVERIFY(!(LaunchAtLoginError::notFound() == LaunchAtLoginError::requiresApproval()));
        // Same text but a different kind: the kind takes part in equality, not only the message.
        QVERIFY(!(LaunchAtLoginError::failed(LaunchAtLoginError::notFound().errorDescription()) ==
                  LaunchAtLoginError::notFound()));
    }

    // Only enabled counts as enabled; enabled and awaiting approval both count as registered,
    // while notRegistered and unknown count as neither.
    void registrationReadsTheStatus_data() {
        QTest::addColumn<LaunchAtLoginStatus>("status");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("registered");
        QTest::newRow("enabled") << LaunchAtLoginStatus::enabled << true << true;
        QTest::newRow("awaiting approval") << LaunchAtLoginStatus::requiresApproval << false << true;
        QTest::newRow("not registered") << LaunchAtLoginStatus::notRegistered << false << false;
        QTest::newRow("unknown") << LaunchAtLoginStatus::unknown << false << false;
    }
    void registrationReadsTheStatus() {
        QFETCH(LaunchAtLoginStatus, status);
        QFETCH(bool, enabled);
        QFETCH(bool, registered);
        FakeBackend backend;
        backend.current = status;
        QCOMPARE(backend.isEnabled(), enabled);
        QCOMPARE(backend.isRegistered(), registered);
        // setEnabled(false) asks for unregistration whatever the status.
        backend.setEnabled(false);
        QCOMPARE(backend.calls, QStringList{QStringLiteral("unregister")});
    }

    void loginLaunchIsRecognised_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<LaunchAtLoginStatus>("status");
        QTest::addColumn<std::chrono::nanoseconds>("uptime");
        QTest::addColumn<bool>("atLogin");
        // The marker counts only as an argument after the program; the last row, where it is the
        // program itself, is not a login launch.
        const QStringList manual{QStringLiteral("/usr/bin/Nerlo")};
        const QStringList login = manual + QStringList{QStringLiteral("--login-item")};
        using S = LaunchAtLoginStatus;
        // With the marker the answer is yes whatever the status. Without it, only an enabled item
        // counts, and only while uptime is under 90 s: 90 s − 1 ns gives yes, 90 s exactly gives
        // no.
        QTest::newRow("marked, awaiting approval")
            << login << S::requiresApproval << std::chrono::nanoseconds(1h) << true;
        QTest::newRow("marked, not registered") << login << S::notRegistered << std::chrono::nanoseconds(1h) << true;
        QTest::newRow("enabled, 60 s after boot") << manual << S::enabled << std::chrono::nanoseconds(60s) << true;
        QTest::newRow("enabled, just under 90 s")
            << manual << S::enabled << std::chrono::nanoseconds(90s - 1ns) << true;
        QTest::newRow("enabled, 90 s after boot") << manual << S::enabled << std::chrono::nanoseconds(90s) << false;
        QTest::newRow("not registered, 10 s after boot")
            << manual << S::notRegistered << std::chrono::nanoseconds(10s) << false;
        QTest::newRow("awaiting approval, 10 s after boot")
            << manual << S::requiresApproval << std::chrono::nanoseconds(10s) << false;
        QTest::newRow("only the program is so named") << QStringList{QStringLiteral("--login-item")} << S::notRegistered
                                                      << std::chrono::nanoseconds(10s) << false;
    }
    void loginLaunchIsRecognised() {
        QFETCH(QStringList, arguments);
        QFETCH(LaunchAtLoginStatus, status);
        QFETCH(std::chrono::nanoseconds, uptime);
        QFETCH(bool, atLogin);
        FakeBackend backend;
        backend.current = status;
        LaunchOrigin origin;
        origin.capture(arguments, backend, uptime);
        QCOMPARE(origin.captured(), std::optional<bool>(atLogin));
        // A second capture keeps the first answer, whatever it sees.
        backend.current = atLogin ? LaunchAtLoginStatus::notRegistered : LaunchAtLoginStatus::enabled;
        // For rows that first answered no, this call's marker alone would read as a login launch,
        // so an unchanged answer shows that the first capture stands.
        origin.capture({QStringLiteral("/usr/bin/Nerlo"), QStringLiteral("--login-item")}, backend,
                       atLogin ? std::chrono::nanoseconds(1h) : std::chrono::nanoseconds(1s));
        QCOMPARE(origin.captured(), std::optional<bool>(atLogin));
    }

    // A program whose path holds every character the Exec line must escape, and a string escape on top.
    void autostartFileCarriesAnyPath() {
        QTemporaryDir root;
        // The folder name holds a space, %, double quotes, $, backquotes and a backslash, each of
        // which the Exec value must quote or escape.
        const QString program = writeHelper(root.path() + QStringLiteral("/Apps 100% \"odd\" $HOME `x` \\ end"));
        QVERIFY(!program.isEmpty());
        AutostartBackend backend(QStringLiteral("studio.quendrel.NerloTest"), QStringLiteral("Nerlo"), program);
        QCOMPARE(backend.status(), LaunchAtLoginStatus::notRegistered);
        backend.setEnabled(true);
        // The file sits at <GenericConfigLocation>/autostart/<bundle id>.desktop.
        QCOMPARE(backend.filePath(), QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                         QStringLiteral("/autostart/studio.quendrel.NerloTest.desktop"));
        QCOMPARE(backend.status(), LaunchAtLoginStatus::enabled);

        const auto keys = DesktopEntry::readGroup(fileContents(backend.filePath()), QStringLiteral("Desktop Entry"));
        QVERIFY(keys);
        // Undoes both layers in reverse, first the key-file string escapes and then the Exec
        // quoting, which must give back the exact program path and the marker.
        QCOMPARE(DesktopEntry::splitExec(DesktopEntry::unescapeValue(keys->value(QStringLiteral("Exec")))),
                 std::optional<QStringList>({program, QStringLiteral("--login-item")}));

        QProcess validate;
        validate.setProcessChannelMode(QProcess::MergedChannels);
        validate.start(QStringLiteral("desktop-file-validate"), {backend.filePath()});
        QVERIFY(validate.waitForFinished(Nerlo::Testing::patience));
        // Merged channels bring any warning or error from the validator here, so empty output and
        // exit code 0 mean the file passed with nothing to report.
        QCOMPARE(validate.readAll(), QByteArray());
        QCOMPARE(validate.exitCode(), 0);

        // Registering again rewrites the same file; removing leaves nothing behind, twice over.
        backend.setEnabled(true);
        backend.setEnabled(false);
        QVERIFY(!QFile::exists(backend.filePath()));
        QCOMPARE(backend.status(), LaunchAtLoginStatus::notRegistered);
        // Disabling when the file is already gone must not throw.
        backend.setEnabled(false);
    }

    // GLib refuses a '%' in a program's path, so the desktop's own launcher gets the rest.
    void desktopLauncherPassesTheMarker() {
        QTemporaryDir root;
        // The same awkward characters as above except %, so gio will accept the path.
        const QString program = writeHelper(root.path() + QStringLiteral("/My Apps $PATH \"q\" \\"));
        AutostartBackend backend(QStringLiteral("studio.quendrel.NerloLaunch"), QStringLiteral("Nerlo"), program);
        backend.setEnabled(true);

        const QString record = root.path() + QStringLiteral("/record");
        QProcess gio;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("NERLO_RECORD"), record);
        gio.setProcessEnvironment(environment);
        gio.setProcessChannelMode(QProcess::ForwardedChannels);
        // gio launch runs the Exec line as the desktop would; NERLO_RECORD in its environment
        // tells the helper where to write.
        gio.start(QStringLiteral("gio"), {QStringLiteral("launch"), backend.filePath()});
        QVERIFY(gio.waitForFinished(Nerlo::Testing::patience));
        QCOMPARE(gio.exitCode(), 0);
        // Polled because the helper runs as its own process and may still be writing after gio
        // exits.
        QTRY_COMPARE(fileContents(record), QByteArray("--login-item\n"));
        backend.setEnabled(false);
    }

    void switchedOffOrBrokenFilesDoNotCount_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<LaunchAtLoginStatus>("status");
        // A valid entry written by hand; some rows append a key that switches it off, others
        // replace it with a broken file.
        const QByteArray head = "[Desktop Entry]\nType=Application\nName=Nerlo\nExec=\"/bin/true\" --login-item\n";
        QTest::newRow("as written") << head << LaunchAtLoginStatus::enabled;
        QTest::newRow("hidden") << head + "Hidden=true\n" << LaunchAtLoginStatus::notRegistered;
        QTest::newRow("switched off for GNOME") << head + "X-GNOME-Autostart-enabled=false\n"
                                                << LaunchAtLoginStatus::notRegistered;
        // A file with no Desktop Entry group, an unclosed quote in Exec, or no Exec at all reads
        // as not registered rather than as an error.
        QTest::newRow("no entry group") << QByteArray("[Other]\nExec=/bin/true\n")
                                        << LaunchAtLoginStatus::notRegistered;
        QTest::newRow("open quote") << QByteArray("[Desktop Entry]\nExec=\"/bin/true --login-item\n")
                                    << LaunchAtLoginStatus::notRegistered;
        QTest::newRow("no Exec") << QByteArray("[Desktop Entry]\nType=Application\n")
                                 << LaunchAtLoginStatus::notRegistered;
    }
    void switchedOffOrBrokenFilesDoNotCount() {
        QFETCH(QByteArray, contents);
        QFETCH(LaunchAtLoginStatus, status);
        AutostartBackend backend(QStringLiteral("studio.quendrel.NerloEdited"), QStringLiteral("Nerlo"),
                                 QStringLiteral("/bin/true"));
        // Creates the autostart folder before writing, since writeFile does not.
        QVERIFY(QDir().mkpath(QFileInfo(backend.filePath()).path()));
        writeFile(backend.filePath(), contents);
        QCOMPARE(backend.status(), status);
        QVERIFY(QFile::remove(backend.filePath()));
    }

    void missingProgramIsNotFound() {
        AutostartBackend backend(QStringLiteral("studio.quendrel.NerloGone"), QStringLiteral("Nerlo"),
                                 QStringLiteral("/nonexistent/Nerlo"));
        // status reports notFound from the missing program path alone, before anything is written.
        QCOMPARE(backend.status(), LaunchAtLoginStatus::notFound);
        try {
            backend.setEnabled(true);
            QFAIL("registered a missing program");
        } catch (const LaunchAtLoginError& error) {
            QCOMPARE(error, LaunchAtLoginError::notFound());
        }
        // The refused registration leaves no file behind.
        QVERIFY(!QFile::exists(backend.filePath()));
    }

    void unwritableFolderFails() {
        const QString folder =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart");
        // Clears the autostart folder so a plain file can take its name, making the folder
        // impossible to create or write into.
        QDir(folder).removeRecursively();
        // A file where the folder should be.
        writeFile(folder, "not a folder");
        AutostartBackend backend(QStringLiteral("studio.quendrel.NerloBlocked"), QStringLiteral("Nerlo"),
                                 QStringLiteral("/bin/true"));
        try {
            backend.setEnabled(true);
            QFAIL("wrote through a file");
        } catch (const LaunchAtLoginError& error) {
            QCOMPARE(error.kind(), Kind::failed);
            // The kind is failed and it carries a non-empty description.
            QVERIFY(!error.errorDescription().isEmpty());
        }
        // Removes the blocking file so later runs can use the folder again.
        QVERIFY(QFile::remove(folder));
    }
};

NERLO_TEST_MAIN_WITH(QGuiApplication, LaunchAtLoginTest)
#include "tst_launchatlogin.moc"
