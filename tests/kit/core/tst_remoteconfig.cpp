/*
 * Tests RemoteConfig against a loopback HTTP server: fetching the config document, keeping its
 * exact bytes in a per-bundle cache file, revalidating with the entity tag, announcing changes
 * through didChange, and rejecting bad documents whole. init deletes the cache folder before every
 * test, so a test that wants a cached copy writes it with placeCache before the RemoteConfig is
 * constructed. didChange notices are queued, so they are counted only after processEvents has run.
 * Payload decoding is also checked directly, including exact 64-bit review-prompt counts and round
 * trips through toJson.
 */
#include "FutureTesting.h"
#include "LoopbackHttpServer.h"
#include "TestMain.h"
#include "kit/core/RemoteConfig.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Failure.h"
#include "tests/kit/KitTestConfig.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QThread>
#include <limits>

using namespace QuendrelKit;
using Nerlo::Testing::await;
using Nerlo::Testing::LoopbackHttpServer;
using Reply = LoopbackHttpServer::Reply;

// Registered so an optional 64-bit count can serve as a data column.
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

// The cache path is derived from this bundle id.
const QString& bundleId = Nerlo::Testing::kitTestBundleId;
// The server answers only here, so every config request is expected at this path under the
// server's base URL.
const QByteArray configPath = "/api/config/nerlo";

// Carries every field, including a review prompt with maxPrompts 2, plus an unknown key "extra"
// that decoding must tolerate. The second document has no features and telemetry off, so it
// compares unequal to the first.
const QByteArray firstDocument =
    R"({"features":{"beta":true},"telemetry":{"enabled":true},"reviewPrompt":{"enabled":true,"afterDays":10,"minUseDays":3,"repeatAfterDays":20,"maxPrompts":2},"extra":1})";
const QByteArray secondDocument = R"({"features":{},"telemetry":{"enabled":false}})";

AppConfig configFor(const QUrl& server) {
    return Nerlo::Testing::kitTestConfig(server);
}

QString cacheFile() {
    return RemoteConfig::cacheFileURL(bundleId);
}

// Creates the parent folder first because the cache folder is deleted before every test.
void placeCache(const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(cacheFile()).path());
    Nerlo::AtomicFile::write(cacheFile(), bytes);
}

// Returns empty when the file does not exist, which is what the no-cache cases compare against.
QByteArray cacheContents() {
    QFile file(cacheFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Notices are queued to the main thread before the fetch's future settles; this delivers them.
int noticesSoFar(QSignalSpy& spy) {
    // Delivers the queued notices before counting them.
    QCoreApplication::processEvents();
    return int(spy.count());
}

} // namespace

class RemoteConfigTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init before each test function, so no cache carries over from one test to the
    // next.
    void init() { QDir(QFileInfo(cacheFile()).path()).removeRecursively(); }

    void cacheLivesInTheKitFolder() {
        QCOMPARE(cacheFile(), QDir::homePath() + QStringLiteral("/.local/share/quendrel-kit/") + bundleId +
                                  QStringLiteral("/config.json"));
    }

    // The first request carries no If-None-Match because no tag is known yet. The cache holds the
    // server's bytes exactly, and the single notice arrives on the test's own thread.
    void firstFetchIsCachedAndAnnouncedOnce() {
        LoopbackHttpServer server;
        server.on("GET", configPath, Reply::respond(200, firstDocument, {{"ETag", "\"v1\""}}));
        RemoteConfig remote;
        QSignalSpy notices(&remote, &RemoteConfig::didChange);
        QThread* noticeThread = nullptr;
        connect(&remote, &RemoteConfig::didChange, this, [&] { noticeThread = QThread::currentThread(); });
        QCOMPARE(remote.snapshot(), RemoteConfig::Payload::defaultPayload());

        await(remote.configure(configFor(server.baseUrl())));

        QCOMPARE(remote.snapshot(), RemoteConfig::Payload::decode(firstDocument));
        QCOMPARE(remote.snapshot().reviewPromptSettings().maxPrompts, 2);
        QCOMPARE(cacheContents(), firstDocument);
        QCOMPARE(noticesSoFar(notices), 1);
        QCOMPARE(noticeThread, QThread::currentThread());
        QVERIFY(remote.hasCompletedFetch());
        const auto request = server.requestsTo(configPath).value(0);
        QVERIFY(!request.hasHeader("If-None-Match"));
        QCOMPARE(request.header("User-Agent"), QByteArray("Nerlo/1.4.2 (build 87; QuendrelKit)"));
    }

    // A 304 sent with the stored tag keeps the snapshot and the cache as they are and announces
    // nothing.
    void revalidatesWithTheEntityTag() {
        LoopbackHttpServer server;
        server.on("GET", configPath, Reply::respond(200, firstDocument, {{"ETag", "\"v1\""}}));
        RemoteConfig remote;
        QSignalSpy notices(&remote, &RemoteConfig::didChange);
        await(remote.configure(configFor(server.baseUrl())));

        server.on("GET", configPath, Reply::respond(304, {}, {{"ETag", "\"v1\""}}));
        await(remote.refresh());
        QCOMPARE(server.requestsTo(configPath).last().header("If-None-Match"), QByteArray("\"v1\""));
        QCOMPARE(remote.snapshot(), RemoteConfig::Payload::decode(firstDocument));
        QCOMPARE(cacheContents(), firstDocument);
        QCOMPARE(noticesSoFar(notices), 1);

        // The same document again: nothing to announce after the first fetch.
        server.on("GET", configPath, Reply::respond(200, firstDocument, {{"ETag", "\"v1\""}}));
        await(remote.refresh());
        QCOMPARE(noticesSoFar(notices), 1);

        // A changed document without an entity tag is announced, and the tag is forgotten.
        server.on("GET", configPath, Reply::respond(200, secondDocument));
        await(remote.refresh());
        QCOMPARE(remote.snapshot(), RemoteConfig::Payload::decode(secondDocument));
        QVERIFY(!remote.snapshot().telemetry.enabled);
        QCOMPARE(cacheContents(), secondDocument);
        QCOMPARE(noticesSoFar(notices), 2);
        await(remote.refresh());
        QVERIFY(!server.requestsTo(configPath).last().hasHeader("If-None-Match"));
    }

    // With a cached copy, a 304 on the first fetch still counts as a completed fetch: one notice
    // is given at load and one for that fetch.
    void notModifiedAtFirstFetchIsAnnounced() {
        placeCache(firstDocument);
        LoopbackHttpServer server;
        server.on("GET", configPath, Reply::respond(304));
        RemoteConfig remote;
        QSignalSpy notices(&remote, &RemoteConfig::didChange);
        await(remote.configure(configFor(server.baseUrl())));
        QCOMPARE(remote.snapshot(), RemoteConfig::Payload::decode(firstDocument));
        QVERIFY(remote.hasCompletedFetch());
        QCOMPARE(noticesSoFar(notices), 2);
    }

    // Like the 304 case, but the server sends back the very document that was cached; the first
    // completed fetch is announced even so.
    void cachedCopyThenTheSameDocument() {
        placeCache(firstDocument);
        LoopbackHttpServer server;
        server.on("GET", configPath, Reply::respond(200, firstDocument));
        RemoteConfig remote;
        QSignalSpy notices(&remote, &RemoteConfig::didChange);
        await(remote.configure(configFor(server.baseUrl())));
        // Once at load, once for the first completed fetch.
        QCOMPARE(noticesSoFar(notices), 2);
    }

    // An outcome of 0 points the config at a URL that refuses connections; any other value is the
    // status code the server answers with.
    void failedFetchKeepsWhatIsInForce_data() {
        QTest::addColumn<bool>("cached");
        QTest::addColumn<int>("outcome"); // 0 unreachable, else the status answered
        QTest::newRow("unreachable, cached") << true << 0;
        QTest::newRow("unreachable, nothing cached") << false << 0;
        QTest::newRow("500, cached") << true << 500;
        QTest::newRow("404, nothing cached") << false << 404;
    }
    void failedFetchKeepsWhatIsInForce() {
        QFETCH(bool, cached);
        QFETCH(int, outcome);
        if (cached)
            placeCache(firstDocument);
        LoopbackHttpServer server;
        // The body is a valid document, so an error status sent with a good body must still be
        // ignored; in the unreachable rows this reply is never reached.
        server.on("GET", configPath, Reply::respond(outcome, R"({"features":{},"telemetry":{"enabled":false}})"));
        RemoteConfig remote;
        QSignalSpy notices(&remote, &RemoteConfig::didChange);
        // In every row the snapshot is whatever was loaded from the cache, or the default, and the
        // only possible notice is the one at load.
        await(remote.configure(configFor(outcome == 0 ? LoopbackHttpServer::refusingUrl() : server.baseUrl())));
        QCOMPARE(remote.snapshot(),
                 cached ? RemoteConfig::Payload::decode(firstDocument) : RemoteConfig::Payload::defaultPayload());
        QCOMPARE(noticesSoFar(notices), cached ? 1 : 0);
        QVERIFY(!remote.hasCompletedFetch());
        QCOMPARE(cacheContents(), cached ? firstDocument : QByteArray());
    }

    // Each row breaks exactly one rule: the JSON syntax, the top-level shape, a required key, or a
    // value's type. The last row pads a valid document with maxDocumentSize spaces, so it exceeds
    // the limit by the document's own length.
    void malformedDocumentIsRejectedWhole_data() {
        QTest::addColumn<QByteArray>("document");
        QTest::newRow("not JSON") << QByteArray("{\"features\":");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("a list") << QByteArray("[]");
        QTest::newRow("no features") << QByteArray(R"({"telemetry":{"enabled":false}})");
        QTest::newRow("no telemetry") << QByteArray(R"({"features":{}})");
        QTest::newRow("features not an object") << QByteArray(R"({"features":[],"telemetry":{"enabled":false}})");
        QTest::newRow("feature not a boolean") << QByteArray(R"({"features":{"a":1},"telemetry":{"enabled":false}})");
        QTest::newRow("telemetry without enabled") << QByteArray(R"({"features":{},"telemetry":{}})");
        QTest::newRow("enabled as text") << QByteArray(R"({"features":{},"telemetry":{"enabled":"false"}})");
        QTest::newRow("telemetry null") << QByteArray(R"({"features":{},"telemetry":null})");
        QTest::newRow("review prompt without maxPrompts") << QByteArray(
            R"({"features":{},"telemetry":{"enabled":false},"reviewPrompt":{"enabled":true,"afterDays":1,"minUseDays":1,"repeatAfterDays":1}})");
        QTest::newRow("review prompt days as text") << QByteArray(
            R"({"features":{},"telemetry":{"enabled":false},"reviewPrompt":{"enabled":true,"afterDays":"1","minUseDays":1,"repeatAfterDays":1,"maxPrompts":1}})");
        QTest::newRow("review prompt fractional days") << QByteArray(
            R"({"features":{},"telemetry":{"enabled":false},"reviewPrompt":{"enabled":true,"afterDays":1.5,"minUseDays":1,"repeatAfterDays":1,"maxPrompts":1}})");
        QTest::newRow("review prompt a list")
            << QByteArray(R"({"features":{},"telemetry":{"enabled":false},"reviewPrompt":[]})");
        QByteArray padded = R"({"features":{},"telemetry":{"enabled":false}})";
        padded += QByteArray(RemoteConfig::Payload::maxDocumentSize, ' ');
        QTest::newRow("over 1 MiB") << padded;
    }
    // A good first fetch sets tag v1; the bad document then arrives under v2.
    void malformedDocumentIsRejectedWhole() {
        QFETCH(QByteArray, document);
        LoopbackHttpServer server;
        server.on("GET", configPath, Reply::respond(200, firstDocument, {{"ETag", "\"v1\""}}));
        RemoteConfig remote;
        QSignalSpy notices(&remote, &RemoteConfig::didChange);
        await(remote.configure(configFor(server.baseUrl())));

        server.on("GET", configPath, Reply::respond(200, document, {{"ETag", "\"v2\""}}));
        await(remote.refresh());
        QCOMPARE(remote.snapshot(), RemoteConfig::Payload::decode(firstDocument));
        QCOMPARE(cacheContents(), firstDocument);
        QCOMPARE(noticesSoFar(notices), 1);
        // The rejected answer's tag is not taken either.
        await(remote.refresh());
        QCOMPARE(server.requestsTo(configPath).last().header("If-None-Match"), QByteArray("\"v1\""));
    }

    // A null reviewPrompt reads as absent, which falls back to the defaults, and the unknown
    // "more" key is ignored. A decoded payload must survive a trip through toJson, and the default
    // payload writes no reviewPrompt key at all.
    void documentsThatDecode() {
        const auto withNull = RemoteConfig::Payload::decode(
            R"({"features":{"a":false},"telemetry":{"enabled":true},"reviewPrompt":null,"more":{}})");
        QCOMPARE(withNull.features, (QMap<QString, bool>{{QStringLiteral("a"), false}}));
        QVERIFY(!withNull.reviewPrompt);
        QCOMPARE(withNull.reviewPromptSettings(), RemoteConfig::ReviewPrompt::defaults());
        QCOMPARE(RemoteConfig::ReviewPrompt::defaults().afterDays, 15);
        const auto payload = RemoteConfig::Payload::decode(firstDocument);
        QCOMPARE(RemoteConfig::Payload::decode(QJsonDocument(payload.toJson()).toJson()), payload);
        QVERIFY(!RemoteConfig::Payload::defaultPayload().toJson().contains(QStringLiteral("reviewPrompt")));
    }

    // The counts are 64-bit integers, read from their digits: beyond 2^53 a double would round them.
    void reviewPromptCountsAreReadExactly_data() {
        QTest::addColumn<QByteArray>("afterDays");
        QTest::addColumn<std::optional<qint64>>("read");
        // Accepted rows give a whole number in the qint64 range, however it is written:
        // "90071992547409.93e2" moves the point two places to 9007199254740993, and "0e400" is
        // zero. Rejected rows fall outside the range or keep a fractional part; "1e400" also
        // fails, while "0e400" passes.
        const auto row = [](const char* name, const char* text, std::optional<qint64> read) {
            QTest::newRow(name) << QByteArray(text) << read;
        };
        row("2^53 + 1", "9007199254740993", 9007199254740993);
        row("largest", "9223372036854775807", std::numeric_limits<qint64>::max());
        row("smallest", "-9223372036854775808", std::numeric_limits<qint64>::min());
        row("2^53 + 1 with a fraction of zeros", "9007199254740993.000", 9007199254740993);
        row("with an exponent", "90071992547409.93e2", 9007199254740993);
        row("whole, written as a real", "15.0", 15);
        row("zero with an exponent", "0e400", 0);
        row("2^63", "9223372036854775808", std::nullopt);
        row("below the smallest", "-9223372036854775809", std::nullopt);
        row("a fraction beyond 2^53", "9007199254740993.5", std::nullopt);
        row("a fraction", "1.5", std::nullopt);
        row("a huge exponent", "1e400", std::nullopt);
    }

    void reviewPromptCountsAreReadExactly() {
        QFETCH(QByteArray, afterDays);
        QFETCH(std::optional<qint64>, read);
        // afterDays appears twice, first as 1 and then as the row's text; the comparison below
        // expects the later value to win.
        const QByteArray document = R"({"features":{},"telemetry":{"enabled":true},"reviewPrompt":{"enabled":true,)"
                                    R"("afterDays":1,"afterDays":)" +
                                    afterDays + R"(,"minUseDays":5,"repeatAfterDays":30,"maxPrompts":3}})";
        try {
            // decode throws DecodingFailure for a refused count, and that is caught below as the
            // expected outcome of a refused row.
            const auto payload = RemoteConfig::Payload::decode(document);
            QVERIFY2(read, "decoded");
            QCOMPARE(payload.reviewPrompt->afterDays, *read);
            QCOMPARE(payload.reviewPrompt->maxPrompts, 3);
            // And written back as it was read.
            QCOMPARE(RemoteConfig::Payload::decode(QJsonDocument(payload.toJson()).toJson()), payload);
        } catch (const Nerlo::DecodingFailure&) {
            QVERIFY2(!read, "refused");
        }
    }

    // A cache that cannot be decoded gives the defaults and no notice, yet the file is left as it
    // is until a successful fetch overwrites it.
    void corruptCacheIsIgnoredUntilReplaced() {
        placeCache("{corrupt");
        LoopbackHttpServer server;
        server.on("GET", configPath, Reply::respond(500));
        RemoteConfig remote;
        QSignalSpy notices(&remote, &RemoteConfig::didChange);
        await(remote.configure(configFor(server.baseUrl())));
        QCOMPARE(remote.snapshot(), RemoteConfig::Payload::defaultPayload());
        QCOMPARE(noticesSoFar(notices), 0);
        QCOMPARE(cacheContents(), QByteArray("{corrupt"));

        server.on("GET", configPath, Reply::respond(200, secondDocument));
        await(remote.refresh());
        QCOMPARE(cacheContents(), secondDocument);
        QCOMPARE(noticesSoFar(notices), 1);
    }

    // A config with an empty server URL is enough for writeCache, which stores its bytes without
    // checking that they decode.
    void writeCacheStoresTheBytes() {
        RemoteConfig remote;
        await(remote.configure(configFor(QUrl())));
        await(remote.writeCache("raw bytes"));
        QCOMPARE(cacheContents(), QByteArray("raw bytes"));
    }
};

// The plain test main suffices here, with no GUI application.
NERLO_TEST_MAIN(RemoteConfigTest)
#include "tst_remoteconfig.moc"
