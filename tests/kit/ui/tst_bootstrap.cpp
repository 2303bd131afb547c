// The kit's start-up, once per process: each scenario runs in its own process, named by
// NERLO_BOOTSTRAP_SCENARIO ("standard", "cached-telemetry-off", "no-crash-reporter").
#include "FutureTesting.h"
#include "LogCapture.h"
#include "LoopbackHttpServer.h"
#include "TestMain.h"
#include "kit/core/CrashUploader.h"
#include "kit/core/InstallID.h"
#include "kit/core/RemoteConfig.h"
#include "kit/core/UpdaterFacade.h"
#include "kit/ui/Quendrel.h"
#include "platform/core/AtomicFile.h"
#include "tests/kit/KitTestConfig.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <csignal>

using namespace QuendrelKit;
using Nerlo::Testing::await;
using Nerlo::Testing::LogCapture;
using Nerlo::Testing::LoopbackHttpServer;
using Reply = LoopbackHttpServer::Reply;

namespace {

const QString& bundleId = Nerlo::Testing::kitTestBundleId;
const QByteArray crashesPath = "/api/crashes";
const QByteArray telemetryPath = "/api/telemetry";
const QByteArray configPath = "/api/config/nerlo";
// The two remote configuration bodies differ only in telemetry.enabled.
const QByteArray telemetryOff = R"({"features":{},"telemetry":{"enabled":false}})";
const QByteArray telemetryOn = R"({"features":{},"telemetry":{"enabled":true}})";

// Unset means "standard"; each process runs one scenario because bootstrap happens once per
// process.
QString scenario() {
    return qEnvironmentVariable("NERLO_BOOTSTRAP_SCENARIO", QStringLiteral("standard"));
}

// Hidden files count too, so every queued report is seen.
QStringList queued() {
    return QDir(CrashUploader::queueFolder(bundleId)).entryList(QDir::Files | QDir::Hidden);
}

// An unreadable file gives an empty array, which then fails the startsWith check.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Passing nullptr as the new action only reads the current one; true only when CrashReporter's
// handler is installed.
bool handlesSignal(int signal) {
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler == &CrashReporter::handleSignal;
}

// Keeps only telemetry posts whose "event" is "app.launch"; a body that is not a JSON object
// parses to an empty object and is skipped.
QList<QJsonObject> launchEvents(const LoopbackHttpServer& server) {
    QList<QJsonObject> events;
    for (const auto& request : server.requestsTo(telemetryPath)) {
        const QJsonObject event = QJsonDocument::fromJson(request.body).object();
        if (event.value(QLatin1String("event")).toString() == QLatin1String("app.launch"))
            events.append(event);
    }
    return events;
}

} // namespace

class BootstrapTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Slots run in declaration order, so this runs before bootstrap; before it, installId reports
    // a fixed placeholder.
    void beforeBootstrapNothingIsThere() {
        QVERIFY(!Quendrel::config());
        QVERIFY(!Quendrel::reviewPrompt());
        QCOMPARE(Quendrel::installId(), QStringLiteral("(uninitialised)"));
        QVERIFY(!CrashReporter::current());
        QVERIFY(!handlesSignal(SIGSEGV));
    }

    void bootstrapStartsTheKit() {
        LoopbackHttpServer server;
        server.on("POST", crashesPath, Reply::respond(201));
        server.on("POST", telemetryPath, Reply::respond(200));
        // The server says telemetry is on: only a launch event decided by the cached copy stays unsent.
        server.on("GET", configPath, Reply::respond(200, telemetryOn));
        const AppConfig config = Nerlo::Testing::kitTestConfig(server.baseUrl());

        // A report left by a crash in an earlier run, and one more beside it.
        // Its own server: what the child starts to send before it dies must not reach this one.
        LoopbackHttpServer childServer;
        // The child dies from segv-raise after queuing its report in the folder this process
        // shares through bundleId.
        QProcess child;
        child.start(qEnvironmentVariable("NERLO_CRASH_PROBE"),
                    {QStringLiteral("segv-raise"), childServer.baseUrl().toString()});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(queued().size(), 1);
        const QByteArray crashed = contents(CrashUploader::queueFolder(bundleId) + u'/' + queued().first());
        QVERIFY(crashed.startsWith("{\"slug\":\"nerlo\""));
        // A second queued file, so the reporter must upload both (two posts are expected below).
        Nerlo::AtomicFile::write(CrashUploader::queueFolder(bundleId) + QStringLiteral("/0-older.json"), "{}");

        if (scenario() == QLatin1String("cached-telemetry-off")) {
            // The cache folder may not exist yet. The cached copy says telemetry is off while the
            // server says on, so the launch event is withheld.
            QDir().mkpath(QFileInfo(RemoteConfig::cacheFileURL(bundleId)).path());
            Nerlo::AtomicFile::write(RemoteConfig::cacheFileURL(bundleId), telemetryOff);
        }
        Quendrel::BootstrapOptions options = Quendrel::BootstrapOptions::standard;
        if (scenario() == QLatin1String("no-crash-reporter"))
            options.installCrashReporter = false;

        // Capturing from before bootstrap lets the "Update checks are off" message be counted,
        // exactly once.
        LogCapture capture;
        Quendrel::bootstrap(config, options);

        QCOMPARE(Quendrel::config(), config);
        QVERIFY(Quendrel::reviewPrompt());
        QCOMPARE(Quendrel::reviewPrompt()->http().userAgent(), QStringLiteral("Nerlo/1.4.2 (build 87; QuendrelKit)"));
        QCOMPARE(Quendrel::installId(), InstallID::value(bundleId));
        QCOMPARE(UpdaterFacade::shared().runningVersion(), QStringLiteral("1.4.2"));
        QCOMPARE(capture.matching(QStringLiteral("Update checks are off")).size(), 1);

        // The remote configuration is fetched whatever the options.
        QTRY_COMPARE(server.requestsTo(configPath).size(), 1);
        if (scenario() == QLatin1String("cached-telemetry-off")) {
            // The launch event would have been sent by the time the cache was read and a later request
            // through the kit's thread was answered.
            await(RemoteConfig::shared().settled());
            HTTPRequest probe;
            probe.url = server.url(QStringLiteral("/probe"));
            await(HTTPClient(QStringLiteral("probe")).send(probe));
            QVERIFY(launchEvents(server).isEmpty());
        } else {
            QTRY_COMPARE(launchEvents(server).size(), 1);
            const QJsonObject props = launchEvents(server).first().value(QLatin1String("props")).toObject();
            // The launch event's props hold a single key, a non-empty locale.
            QCOMPARE(props.keys(), QStringList{QStringLiteral("locale")});
            QVERIFY(!props.value(QLatin1String("locale")).toString().isEmpty());
        }

        if (options.installCrashReporter) {
            QVERIFY(Quendrel::state()->crashReporter);
            QCOMPARE(CrashReporter::current(), Quendrel::state()->crashReporter.get());
            // Every fatal signal but SIGPIPE must have the reporter's handler.
            for (const int signal : CrashReporter::fatalSignals) {
                if (signal != SIGPIPE)
                    QVERIFY(handlesSignal(signal));
            }
            // Qt ignores SIGPIPE from its first socket write on, and nothing puts the handler back: a
            // closed connection is an error for the writer, not a crash.
            struct sigaction pipeAction {};
            sigaction(SIGPIPE, nullptr, &pipeAction);
            QVERIFY(pipeAction.sa_handler == SIG_IGN);
            // The queue empties as uploads succeed; the post order is not fixed, so the child's
            // report may be either body.
            QTRY_VERIFY(queued().isEmpty());
            const auto posted = server.requestsTo(crashesPath);
            QCOMPARE(posted.size(), 2);
            QVERIFY(posted[0].body == crashed || posted[1].body == crashed);
        } else {
            QVERIFY(!Quendrel::state()->crashReporter);
            QVERIFY(!CrashReporter::current());
            QVERIFY(!handlesSignal(SIGSEGV));
            // Without a reporter nothing uploads, so both files stay and no crash post is made.
            QCOMPARE(queued().size(), 2);
            QVERIFY(server.requestsTo(crashesPath).isEmpty());
        }
    }

    // Runs after bootstrap in the same process: a second call with another slug and all options
    // false leaves state, config and handlers untouched and logs "already bootstrapped" once.
    void secondBootstrapChangesNothing() {
        const Quendrel::State* before = Quendrel::state();
        QVERIFY(before);
        LogCapture capture;
        AppConfig other = Nerlo::Testing::kitTestConfig(QUrl());
        other.slug = QStringLiteral("other");
        Quendrel::bootstrap(other, Quendrel::BootstrapOptions{false, false, false});
        QCOMPARE(Quendrel::state(), before);
        QCOMPARE(Quendrel::config()->slug, QStringLiteral("nerlo"));
        QCOMPARE(capture.matching(QStringLiteral("already bootstrapped")).size(), 1);
        // The handler's presence follows whether the first bootstrap installed a reporter.
        QCOMPARE(handlesSignal(SIGSEGV), bool(before->crashReporter));
    }
};

NERLO_TEST_MAIN(BootstrapTest)
#include "tst_bootstrap.moc"
