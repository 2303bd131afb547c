/*
 * Drives HTTPClient against a LoopbackHttpServer that answers each path with a scripted Reply, and
 * checks how each outcome is classed. Every listed status from 200 to 599 resolves as an
 * HTTPResponse. Refused or cut connections, oversized or undecodable bodies and time-outs fail the
 * future with HTTPError::transport, and out-of-range statuses or non-HTTP addresses fail it with
 * HTTPError::invalidResponse. Clients mostly come from HTTPClient::forConfig with one fixed
 * AppConfig, which also fixes the User-Agent and the 15 s default time-out. await unwraps a
 * result, failureOf yields the error of a failed future, and each test builds its own server whose
 * requests() records what reached it.
 */
#include "FutureTesting.h"
#include "LoopbackHttpServer.h"
#include "TestMain.h"
#include "kit/core/HTTPClient.h"
#include "kit/core/OnlineModule.h"
#include "tests/kit/HTTPTesting.h"

#include <QElapsedTimer>
#include <zlib.h>

using namespace QuendrelKit;
using namespace std::chrono_literals;
using Nerlo::Testing::await;
using Nerlo::Testing::failureOf;
using Nerlo::Testing::LoopbackHttpServer;
using Reply = LoopbackHttpServer::Reply;

namespace {

AppConfig nerloConfig() {
    AppConfig config;
    config.slug = QStringLiteral("nerlo");
    config.appName = QStringLiteral("Nerlo");
    config.version = QStringLiteral("1.4.2");
    config.build = QStringLiteral("87");
    return config;
}

// A request with only the URL set, so method, headers, body and timeout keep HTTPRequest's
// defaults; tests change their own copy before sending.
HTTPRequest get(const QUrl& url) {
    HTTPRequest request;
    request.url = url;
    return request;
}

// `size` zero bytes in a zlib stream ("deflate" over HTTP), made a mebibyte at a time.
QByteArray deflatedZeros(qint64 size) {
    // Zero-initialised so zalloc, zfree and opaque are null and zlib falls back to its own
    // allocator.
    z_stream stream{};
    deflateInit(&stream, Z_DEFAULT_COMPRESSION);
    const QByteArray zeros(1 << 20, '\0');
    QByteArray out;
    char chunk[1 << 16];
    // Feeds the same 1 MiB buffer again and again; `left >= 0` runs at least once, so a size of 0
    // still gets Z_FINISH and a complete empty stream. For 256 MiB, left goes 256 Mi, 255 Mi … 2
    // Mi with Z_NO_FLUSH (255 full buffers), then 1 Mi is last, so exactly 256 MiB is fed.
    for (qint64 left = size; left >= 0; left -= zeros.size()) {
        const bool last = left <= zeros.size();
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
        stream.avail_in = uInt(last ? left : zeros.size());
        // A full output buffer means deflate may have more to write, so it is called again until a
        // call leaves room; on the last pass this drains all that Z_FINISH produces, trailer
        // included.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(chunk);
            stream.avail_out = sizeof chunk;
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            out.append(chunk, qsizetype(sizeof chunk - stream.avail_out));
        } while (stream.avail_out == 0);
        if (last)
            break;
    }
    // Frees zlib's internal state once the stream is finished.
    deflateEnd(&stream);
    return out;
}

} // namespace

class HTTPClientTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Only 60 s, the request's untouched default, is replaced by the client's 15 s; any other
    // value, shorter or longer, passes through prepare unchanged.
    void shortensOnlyTheDefaultTimeout_data() {
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("sent");
        QTest::newRow("platform default") << 60000 << 15000;
        QTest::newRow("30 s") << 30000 << 30000;
        QTest::newRow("120 s") << 120000 << 120000;
    }
    void shortensOnlyTheDefaultTimeout() {
        QFETCH(int, requested);
        QFETCH(int, sent);
        const HTTPClient client = HTTPClient::forConfig(nerloConfig());
        QCOMPARE(client.defaultTimeout(), 15s);
        HTTPRequest request = get(QUrl(QStringLiteral("https://example.org/")));
        request.timeout = std::chrono::milliseconds(requested);
        // prepare gives the request as it would be sent, so the time-out rule is checked without
        // any network.
        QCOMPARE(client.prepare(request).timeout, std::chrono::milliseconds(sent));
    }

    void stampsTheKitsUserAgent() {
        LoopbackHttpServer server;
        server.on("GET", "/ping", Reply::respond(200, "pong"));
        const HTTPClient client = HTTPClient::forConfig(nerloConfig());
        // Built as appName/version (build N; QuendrelKit) from nerloConfig's fields.
        QCOMPARE(client.userAgent(), QStringLiteral("Nerlo/1.4.2 (build 87; QuendrelKit)"));

        HTTPRequest request = get(server.url(QStringLiteral("/ping")));
        // Set in lower case to check that the caller's own User-Agent is replaced whatever its
        // spelling, while other headers pass through untouched.
        request.setHeader("user-agent", "Caller/1.0");
        request.setHeader("X-Extra", "kept");
        QCOMPARE(await(client.send(request)).body, QByteArray("pong"));

        const auto& seen = server.requests().last();
        int userAgents = 0;
        // Counts case-insensitively, so a caller's lowercase header left beside the kit's would
        // make this 2.
        for (const auto& header : seen.headers)
            userAgents += header.first.compare("User-Agent", Qt::CaseInsensitive) == 0;
        QCOMPARE(userAgents, 1);
        QCOMPARE(seen.header("User-Agent"), QByteArray("Nerlo/1.4.2 (build 87; QuendrelKit)"));
        QCOMPARE(seen.header("X-Extra"), QByteArray("kept"));
    }

    // Client and server errors up to 599 all resolve as responses; only a failed transfer or an
    // out-of-range status makes the future fail.
    void everyStatusIsAResponse_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("200") << 200;
        QTest::newRow("400") << 400;
        QTest::newRow("401") << 401;
        QTest::newRow("403") << 403;
        QTest::newRow("404") << 404;
        QTest::newRow("405") << 405;
        QTest::newRow("409") << 409;
        QTest::newRow("410") << 410;
        QTest::newRow("418") << 418;
        QTest::newRow("422") << 422;
        QTest::newRow("500") << 500;
        QTest::newRow("501") << 501;
        QTest::newRow("502") << 502;
        QTest::newRow("503") << 503;
        QTest::newRow("599") << 599;
    }
    void everyStatusIsAResponse() {
        QFETCH(int, status);
        LoopbackHttpServer server;
        const QByteArray body = "body of " + QByteArray::number(status);
        server.on("GET", "/thing", Reply::respond(status, body, {{"X-Reason", "scripted"}}));
        const HTTPResponse response =
            await(HTTPClient::forConfig(nerloConfig()).send(get(server.url(QStringLiteral("/thing")))));
        QCOMPARE(response.status, status);
        QCOMPARE(response.body, body);
        // Header lookup ignores case, since the reply set "X-Reason"; a header the reply lacks
        // yields a value that tests false.
        QCOMPARE(response.header("x-reason"), QByteArray("scripted"));
        QVERIFY(!response.header("X-Absent"));
    }

    void postsTheBody() {
        LoopbackHttpServer server;
        server.on("POST", "/api/telemetry", Reply::respond(204));
        HTTPRequest request = get(server.url(QStringLiteral("/api/telemetry")));
        request.method = "POST";
        request.setHeader("Content-Type", "application/json");
        request.body = R"({"event":"x"})";
        QCOMPARE(await(HTTPClient::forConfig(nerloConfig()).send(request)).status, 204);
        QCOMPARE(server.requests().last().method, QByteArray("POST"));
        QCOMPARE(server.requests().last().body, QByteArray(R"({"event":"x"})"));
    }

    void failedTransfersAreTransportErrors_data() {
        QTest::addColumn<int>("kind");
        // The kind column indexes the urls array in failedTransfersAreTransportErrors, so row
        // order and array order must match.
        QTest::newRow("connection refused") << 0;
        QTest::newRow("closed without an answer") << 1;
        QTest::newRow("body over 1 MiB") << 2;
    }
    void failedTransfersAreTransportErrors() {
        QFETCH(int, kind);
        LoopbackHttpServer server;
        server.on("GET", "/closing", Reply::closeWithoutAnswer());
        // One byte over maxBodySize, the smallest body that must be refused.
        server.on("GET", "/large", Reply::respond(200, QByteArray(HTTPClient::maxBodySize + 1, 'x')));
        // Index 0 is an address where nothing listens, 1 a path whose connection closes before any
        // answer, 2 the oversized body.
        const QUrl urls[] = {LoopbackHttpServer::refusingUrl(), server.url(QStringLiteral("/closing")),
                             server.url(QStringLiteral("/large"))};
        QCOMPARE(failureOf(HTTPClient::forConfig(nerloConfig()).send(get(urls[kind]))), HTTPError::transport);
    }

    // A body that cannot be decoded is no answer, whatever the status line said.
    void undecodableBodiesAreTransportErrors_data() {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("gzip that is not gzip") << QByteArray("gzip") << QByteArray("plain text, not gzip");
        // Zeros deflate so far that the body as sent is small, yet decoded it is 256 MiB, 256
        // times the 1 MiB of the oversize row; the test expects this to end as a transport error.
        QTest::newRow("deflate bomb of 256 MiB") << QByteArray("deflate") << deflatedZeros(256 << 20);
    }
    void undecodableBodiesAreTransportErrors() {
        QFETCH(QByteArray, encoding);
        QFETCH(QByteArray, body);
        LoopbackHttpServer server;
        server.on("GET", "/encoded", Reply::respond(200, body, {{"Content-Encoding", encoding}}));
        QCOMPARE(failureOf(HTTPClient::forConfig(nerloConfig()).send(get(server.url(QStringLiteral("/encoded"))))),
                 HTTPError::transport);
    }

    // 99 and 600 sit just outside 100–599 and 999 lies far beyond; each still comes with a body,
    // yet the answer must be refused as invalid.
    void statusesOutsideHttpAreInvalidResponses_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("99") << 99;
        QTest::newRow("600") << 600;
        QTest::newRow("999") << 999;
    }
    void statusesOutsideHttpAreInvalidResponses() {
        QFETCH(int, status);
        LoopbackHttpServer server;
        server.on("GET", "/odd", Reply::respond(status, "body"));
        QCOMPARE(failureOf(HTTPClient::forConfig(nerloConfig()).send(get(server.url(QStringLiteral("/odd"))))),
                 HTTPError::invalidResponse);
    }

    void silentServerTimesOut() {
        LoopbackHttpServer server;
        server.on("GET", "/silent", Reply::neverAnswer());
        // The same rule as the kit's 15 s, shortened so the test does not wait for it.
        const HTTPClient client(QStringLiteral("Nerlo/test"), 200ms);
        QElapsedTimer elapsed;
        elapsed.start();
        QCOMPARE(failureOf(client.send(get(server.url(QStringLiteral("/silent"))))), HTTPError::transport);
        // Ended by the shortened time-out, not by the 60 s one the request was made with: half of that is as
        // long as a loaded machine may take.
        QVERIFY2(elapsed.elapsed() < 30000, qPrintable(QString::number(elapsed.elapsed())));
        // Exactly one request reached the server: the time-out does not lead to a retry.
        QCOMPARE(server.requests().size(), 1);

        // A time-out of the caller's own choosing is kept.
        HTTPRequest own = get(server.url(QStringLiteral("/silent")));
        // 300 ms is not the 60 s default, so the 15 s client keeps it; were it replaced, this send
        // would take 15 s instead.
        own.timeout = 300ms;
        QCOMPARE(failureOf(HTTPClient::forConfig(nerloConfig()).send(own)), HTTPError::transport);
    }

    // The kit's thread destroys its session at exit: what is still in flight ends as a failed transfer, so its
    // future fails instead of ending cancelled.
    void aSessionDestroyedMidTransferFailsIt_data() {
        QTest::addColumn<bool>("streamed");
        QTest::newRow("whole answer") << false;
        QTest::newRow("streamed") << true;
    }
    void aSessionDestroyedMidTransferFailsIt() {
        QFETCH(bool, streamed);
        LoopbackHttpServer server;
        // neverAnswer keeps the transfer open, so only the session's end can stop it.
        server.on("GET", "/silent", Reply::neverAnswer());
        OnlineServices* online = OnlineModule::services();
        QVERIFY(online);
        std::unique_ptr<OnlineNetwork> network = online->makeNetwork();
        OnlineRequest request;
        request.url = server.url(QStringLiteral("/silent"));
        std::optional<OnlineReply> reply;
        const auto done = [&reply](OnlineReply answer) { reply = std::move(answer); };
        if (streamed)
            network->stream(
                request, [](const QByteArray&) { return true; }, done);
        else
            network->send(request, done);
        // Waits until the server holds the request, so the transfer is in flight when the network
        // goes.
        QTRY_COMPARE(server.requests().size(), 1);

        // Destroying the network is all that ends the transfer here; the check right after, with
        // no waiting, expects the done callback to have run during destruction with outcome
        // failed.
        network.reset();
        QVERIFY(reply);
        QCOMPARE(reply->outcome, OnlineReply::Outcome::failed);
    }

    // A file: URL never reaches the network and fails as invalidResponse, not transport.
    void onlyHttpAddressesAreSent() {
        QCOMPARE(
            failureOf(HTTPClient::forConfig(nerloConfig()).send(get(QUrl(QStringLiteral("file:///etc/hostname"))))),
            HTTPError::invalidResponse);
    }
};

NERLO_TEST_MAIN(HTTPClientTest)
#include "tst_httpclient.moc"
