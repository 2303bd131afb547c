/*
 * Exercises Telemetry against a loopback HTTP server, where each track() call becomes one JSON
 * POST to /api/telemetry carrying slug, version, event, install identifier and sanitised props.
 * Telemetry reads the shared RemoteConfig's switch at each event. It sends nothing, and finishes
 * the returned future at once, before configure(), without a server address, or while the switch
 * is off. Sanitising keeps only text, 64-bit integers, doubles and bools. A transport failure logs
 * one drop line per event, while an HTTP error status logs nothing. Slot order matters, since the
 * first slot relies on nothing earlier in the process having met the missing address.
 */
#include "FutureTesting.h"
#include "LogCapture.h"
#include "LoopbackHttpServer.h"
#include "TestMain.h"
#include "kit/core/InstallID.h"
#include "kit/core/KitPaths.h"
#include "kit/core/RemoteConfig.h"
#include "kit/core/Telemetry.h"
#include "tests/kit/KitTestConfig.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

using namespace QuendrelKit;
using Nerlo::Testing::await;
using Nerlo::Testing::LogCapture;
using Nerlo::Testing::LoopbackHttpServer;
using Reply = LoopbackHttpServer::Reply;

namespace {

// A reference to the test bundle identifier; InstallID and KitPaths are both keyed by it in these
// tests.
const QString& bundleId = Nerlo::Testing::kitTestBundleId;
const QByteArray telemetryPath = "/api/telemetry";

// As written in the record, not normalised.
AppConfig configFor(const QUrl& server) {
    return Nerlo::Testing::kitTestConfig(server, QStringLiteral("1.4.2-beta"));
}

// An unparsable body yields an empty object, so key checks on it fail as comparisons rather than
// crashing.
QJsonObject bodyOf(const LoopbackHttpServer::Request& request) {
    return QJsonDocument::fromJson(request.body).object();
}

} // namespace

class TelemetryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // First, while nothing in this process has met the missing address yet.
    void noServerSendsNothingAndSaysSoOnce() {
        // No Secret Service runs on the tests' bus: the identifier would land in this file.
        const QString storedInstallId = KitPaths::folder(bundleId) + QStringLiteral("/keychain/") + bundleId +
                                        QStringLiteral(".identity.installId");
        // Removed first so that its absence at the end proves nothing in this slot wrote it.
        QFile::remove(storedInstallId);
        LogCapture capture;
        RemoteConfig remote;
        Telemetry telemetry(remote);
        await(remote.configure(configFor(QUrl())));
        // Configured twice, yet the missing-address message must still appear only once.
        telemetry.configure(configFor(QUrl()));
        telemetry.configure(configFor(QUrl()));
        const QFuture<void> sent = telemetry.track(QStringLiteral("app.launch"));
        // With nothing to send, the future is already finished when track() returns.
        QVERIFY(sent.isFinished());
        const QStringList said = capture.matching(QStringLiteral("No server address is configured"));
        QCOMPARE(said.size(), 1);
        // The line carries the logging category, which begins with quendrelkit.
        QVERIFY(said.first().startsWith(QStringLiteral("quendrelkit.")));
        // Nothing will be sent, so the keychain is never asked for the identifier.
        QVERIFY(!QFile::exists(storedInstallId));
    }

    void sendsOneDocumentPerEvent() {
        LoopbackHttpServer server;
        server.on("POST", telemetryPath, Reply::respond(200));
        RemoteConfig remote;
        Telemetry telemetry(remote);
        // The RemoteConfig is never configured in this slot and the event is still sent, so an
        // unset switch does not block telemetry.
        telemetry.configure(configFor(server.baseUrl()));

        // One value of each kind. Only text, count, large, ratio and written survive; the 32-bit
        // int, float, date, list and NaN, though NaN is a double, are all dropped.
        const QVariantMap props{
            {QStringLiteral("text"), QStringLiteral("popover")},
            {QStringLiteral("count"), qint64(3)},
            {QStringLiteral("large"), qint64(1) << 53},
            {QStringLiteral("ratio"), 0.25},
            {QStringLiteral("written"), true},
            {QStringLiteral("date"), QDateTime::currentDateTimeUtc()},
            {QStringLiteral("narrow"), int(4)},
            {QStringLiteral("single"), 1.5f},
            {QStringLiteral("list"), QStringList{QStringLiteral("a")}},
            {QStringLiteral("notANumber"), std::nan("")},
        };
        await(telemetry.track(QStringLiteral("review_prompt.submitted"), props));

        QCOMPARE(server.requestsTo(telemetryPath).size(), 1);
        const auto request = server.requestsTo(telemetryPath).first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(request.header("User-Agent"), QByteArray("Nerlo/1.4.2-beta (build 87; QuendrelKit)"));
        const QJsonObject body = bodyOf(request);
        // QJsonObject keeps its keys sorted, which fixes the order compared here.
        QCOMPARE(body.keys(),
                 (QStringList{QStringLiteral("event"), QStringLiteral("installId"), QStringLiteral("props"),
                              QStringLiteral("slug"), QStringLiteral("version")}));
        QCOMPARE(body.value(QLatin1String("slug")).toString(), QStringLiteral("nerlo"));
        QCOMPARE(body.value(QLatin1String("version")).toString(), QStringLiteral("1.4.2-beta"));
        QCOMPARE(body.value(QLatin1String("event")).toString(), QStringLiteral("review_prompt.submitted"));
        QCOMPARE(body.value(QLatin1String("installId")).toString(), InstallID::value(bundleId));
        const QJsonObject sent = body.value(QLatin1String("props")).toObject();
        QCOMPARE(sent.keys(), (QStringList{QStringLiteral("count"), QStringLiteral("large"), QStringLiteral("ratio"),
                                           QStringLiteral("text"), QStringLiteral("written")}));
        QCOMPARE(sent.value(QLatin1String("text")), QJsonValue(QStringLiteral("popover")));
        QCOMPARE(sent.value(QLatin1String("count")).toInteger(), 3);
        QCOMPARE(sent.value(QLatin1String("large")).toInteger(), qint64(1) << 53);
        QCOMPARE(sent.value(QLatin1String("ratio")), QJsonValue(0.25));
        QCOMPARE(sent.value(QLatin1String("written")), QJsonValue(true));
        // Integers go out as JSON integers.
        QVERIFY(request.body.contains("\"count\":3,") || request.body.contains("\"count\":3}"));

        // trackUpdate sends the app.update event with from and to as its only props.
        await(telemetry.trackUpdate(QStringLiteral("1.4.1"), QStringLiteral("1.4.2")));
        const QJsonObject update = bodyOf(server.requestsTo(telemetryPath).last());
        QCOMPARE(update.value(QLatin1String("event")).toString(), QStringLiteral("app.update"));
        QCOMPARE(update.value(QLatin1String("props")).toObject(),
                 (QJsonObject{{QStringLiteral("from"), QStringLiteral("1.4.1")},
                              {QStringLiteral("to"), QStringLiteral("1.4.2")}}));
    }

    void sanitizeKeepsWordSizedScalars_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("kept");
        QTest::newRow("text") << QVariant(QStringLiteral("x")) << true;
        QTest::newRow("64-bit integer") << QVariant(qint64(-7)) << true;
        QTest::newRow("double") << QVariant(2.5) << true;
        QTest::newRow("bool") << QVariant(false) << true;
        QTest::newRow("32-bit integer") << QVariant(int(7)) << false;
        QTest::newRow("unsigned 64-bit") << QVariant(quint64(7)) << false;
        QTest::newRow("float") << QVariant(2.5f) << false;
        QTest::newRow("date") << QVariant(QDateTime::currentDateTimeUtc()) << false;
        QTest::newRow("bytes") << QVariant(QByteArray("x")) << false;
        QTest::newRow("map") << QVariant(QVariantMap{}) << false;
    }
    void sanitizeKeepsWordSizedScalars() {
        QFETCH(QVariant, value);
        QFETCH(bool, kept);
        // A one-entry map shows, per type, whether sanitize keeps the value; a kept value must
        // come back unchanged.
        const QVariantMap result = Telemetry::sanitize({{QStringLiteral("key"), value}});
        QCOMPARE(result.contains(QStringLiteral("key")), kept);
        if (kept)
            QCOMPARE(result.value(QStringLiteral("key")), value);
    }

    void nothingBeforeConfiguration() {
        LoopbackHttpServer server;
        server.on("POST", telemetryPath, Reply::respond(200));
        RemoteConfig remote;
        Telemetry telemetry(remote);
        // An event before configure() finishes at once and is not held for later, so only tip.open
        // reaches the server.
        QVERIFY(telemetry.track(QStringLiteral("app.launch")).isFinished());
        telemetry.configure(configFor(server.baseUrl()));
        await(telemetry.track(QStringLiteral("tip.open")));
        QCOMPARE(server.requestsTo(telemetryPath).size(), 1);
        QCOMPARE(bodyOf(server.requestsTo(telemetryPath).first()).value(QLatin1String("event")).toString(),
                 QStringLiteral("tip.open"));
    }

    void nothingWhileTheSwitchIsOff() {
        LoopbackHttpServer server;
        server.on("POST", telemetryPath, Reply::respond(200));
        // Remote configuration that turns telemetry off.
        server.on("GET", "/api/config/nerlo", Reply::respond(200, R"({"features":{},"telemetry":{"enabled":false}})"));
        RemoteConfig remote;
        Telemetry telemetry(remote);
        telemetry.configure(configFor(server.baseUrl()));
        await(remote.configure(configFor(server.baseUrl())));

        LogCapture capture;
        QVERIFY(telemetry.track(QStringLiteral("app.launch")).isFinished());
        QVERIFY(server.requestsTo(telemetryPath).isEmpty());
        // A switched-off event is dropped silently, with no log line.
        QVERIFY(capture.lines().isEmpty());

        // Read at every event: switched back on, the next event goes out.
        server.on("GET", "/api/config/nerlo", Reply::respond(200, R"({"features":{},"telemetry":{"enabled":true}})"));
        await(remote.refresh());
        await(telemetry.track(QStringLiteral("app.launch")));
        QCOMPARE(server.requestsTo(telemetryPath).size(), 1);
    }

    void failuresAreLoggedOnlyForTheTransport() {
        LoopbackHttpServer server;
        // An HTTP error status still counts as delivered: the request arrives and nothing is
        // logged.
        server.on("POST", telemetryPath, Reply::respond(500, "down"));
        RemoteConfig remote;
        Telemetry answering(remote);
        answering.configure(configFor(server.baseUrl()));
        Telemetry unreachable(remote);
        // refusingUrl gives an address where connections fail, which is the transport failure that
        // gets logged.
        unreachable.configure(configFor(LoopbackHttpServer::refusingUrl()));

        LogCapture capture;
        await(answering.track(QStringLiteral("app.launch")));
        QCOMPARE(server.requestsTo(telemetryPath).size(), 1);
        QVERIFY(capture.lines().isEmpty());

        await(unreachable.track(QStringLiteral("app.launch")));
        await(unreachable.track(QStringLiteral("tip.open")));
        const QStringList drops = capture.matching(QStringLiteral("telemetry drop: "));
        // One drop line per failed event, under the quendrelkit.Telemetry category.
        QCOMPARE(drops.size(), 2);
        QVERIFY(drops.first().startsWith(QStringLiteral("quendrelkit.Telemetry: ")));
        // Nothing else was logged by either client, including for the 500 reply.
        QCOMPARE(capture.lines().size(), 2);
        // The identifier travels in the body only.
        QVERIFY(capture.matching(InstallID::value(bundleId)).isEmpty());
    }
};

NERLO_TEST_MAIN(TelemetryTest)
#include "tst_telemetry.moc"
