/*
 * Tests crash capture from the crash itself to the upload. Most tests start the probe named by
 * NERLO_CRASH_PROBE in one mode and wait for it to die. They then read the one JSON report it
 * queued, checking its name, permissions, keys and values, and that no user path leaks into it.
 * Other tests call CrashPayload encode and decode, CrashContext helpers and CrashUploader directly
 * against a LoopbackHttpServer, scripting answers to show which queued files each answer removes.
 * init empties the queue and staging folders before each test, so every count of queued files
 * belongs to that test alone.
 */
#include "FutureTesting.h"
#include "LogCapture.h"
#include "LoopbackHttpServer.h"
#include "TestMain.h"
#include "kit/core/CrashContext.h"
#include "kit/core/CrashPayload.h"
#include "kit/core/CrashUploader.h"
#include "kit/core/InstallID.h"
#include "kit/core/KitPaths.h"
#include "platform/core/Failure.h"
#include "tests/kit/KitTestConfig.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <elf.h>
#include <sys/stat.h>

using namespace QuendrelKit;
using Nerlo::Testing::await;
using Nerlo::Testing::LogCapture;
using Nerlo::Testing::LoopbackHttpServer;
using Reply = LoopbackHttpServer::Reply;

namespace {

const QString& bundleId = Nerlo::Testing::kitTestBundleId;
const QByteArray crashesPath = "/api/crashes";

QString queueDir() {
    return CrashUploader::queueFolder(bundleId);
}

QStringList queued() {
    // System and Hidden let fifos, links and dotfiles show up. Sorting by name keeps the order
    // stable for the list comparison in onlyRegularFilesAreSent.
    QStringList names = QDir(queueDir()).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    return names;
}

// Staging is emptied too, since a crash test requires it to be empty after the child dies.
void emptyQueue() {
    QDir(queueDir()).removeRecursively();
    QDir(CrashUploader::stagingFolder(bundleId)).removeRecursively();
}

// Where the install identifier lands when no Secret Service runs, as in the tests' private session bus.
QString storedInstallId() {
    // The same fallback path the install identifier tests use: bundleId + ".identity.installId"
    // under the keychain folder.
    return KitPaths::folder(bundleId) + QStringLiteral("/keychain/") + bundleId + QStringLiteral(".identity.installId");
}

struct ChildEnd {
    QProcess::ExitStatus status;
    int code;
    QByteArray output;
};

// The server URL becomes the probe's second argument only when given; without it the probe
// bootstraps with an empty URL.
ChildEnd runProbe(const QString& mode, const QUrl& server = QUrl()) {
    QProcess child;
    QStringList arguments{mode};
    if (!server.isEmpty())
        arguments.append(server.toString());
    child.start(qEnvironmentVariable("NERLO_CRASH_PROBE"), arguments);
    // Waits up to 60 seconds; the caller judges the result by the exit status and code.
    child.waitForFinished(60000);
    return {child.exitStatus(), child.exitCode(), child.readAllStandardOutput()};
}

// lstat reports a link's own mode rather than its target's. The mask keeps permission, setuid,
// setgid and sticky bits, so a regular file with mode 0100600 gives 0600.
int modeOf(const QString& path) {
    struct stat info {};
    lstat(QFile::encodeName(path).constData(), &info);
    return int(info.st_mode & 07777);
}

QSet<QString> keysOf(const QJsonObject& object) {
    const QStringList keys = object.keys();
    return QSet<QString>(keys.begin(), keys.end());
}

// Requests through this client give up after 3000 ms.
HTTPClient quickClient() {
    return HTTPClient(QStringLiteral("Nerlo/1.4.2 (build 87; QuendrelKit)"), std::chrono::milliseconds(3000));
}

void queueFile(const QString& name, const QByteArray& bytes) {
    QDir().mkpath(queueDir());
    QFile file(queueDir() + u'/' + name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class CrashReportTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { emptyQueue(); }

    // Each row names the probe mode, the signal expected as the exit code, and the exception text,
    // empty when a signal report is expected.
    void crashingChildLeavesOneReport_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("exception"); // empty for a signal report
        QTest::newRow("SIGSEGV raised") << "segv-raise" << SIGSEGV << "";
        QTest::newRow("SIGSEGV null write") << "segv-null" << SIGSEGV << "";
        QTest::newRow("SIGSEGV stack overflow") << "stack-overflow" << SIGSEGV << "";
        QTest::newRow("SIGSEGV in two threads at once") << "two-threads" << SIGSEGV << "";
        QTest::newRow("SIGSEGV stack overflow on the kit's thread") << "kit-thread-stack-overflow" << SIGSEGV << "";
        QTest::newRow("SIGSEGV stack overflow on the store's worker") << "store-stack-overflow" << SIGSEGV << "";
        QTest::newRow("SIGABRT") << "abort" << SIGABRT << "";
        // std::terminate with no exception in flight ends in SIGABRT and a signal report, not an
        // exception report.
        QTest::newRow("terminate without an exception") << "terminate" << SIGABRT << "";
        QTest::newRow("SIGILL") << "ill" << SIGILL << "";
        QTest::newRow("SIGFPE") << "fpe" << SIGFPE << "";
        QTest::newRow("SIGBUS") << "bus" << SIGBUS << "";
        // The probe writes to the pipe before any Qt socket write, so SIGPIPE is not yet ignored
        // and kills it.
        QTest::newRow("SIGPIPE before any socket write") << "pipe" << SIGPIPE << "";
        QTest::newRow("std::runtime_error") << "exception" << SIGABRT << "std::runtime_error: boom";
        // A thrown int has a type name but no message after the colon.
        QTest::newRow("int thrown") << "int-exception" << SIGABRT << "int: ";
        // Paths in the message shrink to their last segment: the home path and the /var/tmp path
        // both leave only the file name.
        QTest::newRow("std::runtime_error naming the user's files")
            << "exception-with-paths" << SIGABRT
            << "std::runtime_error: cannot open Nerlo.sqlite: disk full; also y.log";
    }

    void crashingChildLeavesOneReport() {
        QFETCH(QString, mode);
        QFETCH(int, signal);
        QFETCH(QString, exception);
        // With the fallback file gone, its absence afterwards shows the crash never asked for the
        // install identifier.
        QFile::remove(storedInstallId());
        const ChildEnd end = runProbe(mode);
        QCOMPARE(end.status, QProcess::CrashExit);
        // For a CrashExit, QProcess gives the killing signal's number as the exit code.
        QCOMPARE(end.code, signal);

        const QStringList files = queued();
        QCOMPARE(files.size(), 1);
        QVERIFY(QDir(CrashUploader::stagingFolder(bundleId)).isEmpty());
        // Name is the occurredAt digits, a dash, an uppercase version-4 UUID and ".json". The
        // first group is compared with the report's occurredAt below.
        const QRegularExpression name(
            QStringLiteral("^(\\d+)-[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\\.json$"));
        const auto match = name.match(files.first());
        QVERIFY2(match.hasMatch(), qPrintable(files.first()));
        const QString path = queueDir() + u'/' + files.first();
        // The report is readable and writable only by its owner, and the queue folder is
        // owner-only.
        QCOMPARE(modeOf(path), 0600);
        QCOMPARE(modeOf(queueDir()), 0700);

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QJsonParseError error;
        const QJsonObject report = QJsonDocument::fromJson(bytes, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        // Absent values are left out of the report, not written as null.
        QVERIFY(!bytes.contains("null"));
        QCOMPARE(QString::number(report.value(QLatin1String("occurredAt")).toInteger()), match.captured(1));
        QCOMPARE(report.value(QLatin1String("slug")).toString(), QStringLiteral("nerlo"));
        QCOMPARE(report.value(QLatin1String("version")).toString(), QStringLiteral("1.4.2"));
        QCOMPARE(report.value(QLatin1String("build")).toString(), QStringLiteral("87"));
        // Without a server the report never leaves the machine, and the keychain is never asked.
        QCOMPARE(report.value(QLatin1String("installId")).toString(), QStringLiteral("unknown"));
        QVERIFY(!QFile::exists(storedInstallId()));
        QVERIFY(!report.value(QLatin1String("osVersion")).toString().isEmpty());
        const QJsonArray frames = report.value(QLatin1String("frames")).toArray();
        // The stack has between 1 and 64 frames.
        QVERIFY(!frames.isEmpty() && frames.size() <= 64);
        QVERIFY(!report.value(QLatin1String("returnAddresses")).toArray().isEmpty());
        QVERIFY(report.value(QLatin1String("appUptimeMs")).toInteger(-1) >= 0);
        // Frames are named by image and offset, the crashing executable among them, and no path of the
        // user's is in them.
        QVERIFY(std::any_of(frames.begin(), frames.end(), [](const QJsonValue& frame) {
            // A frame names its image, two spaces before it, then " + 0x" and an offset.
            return frame.toString().contains(QStringLiteral("  crash_probe + 0x"));
        }));
        // No slash in any frame means no full path survives.
        QVERIFY(std::none_of(frames.begin(), frames.end(),
                             [](const QJsonValue& frame) { return frame.toString().contains(u'/'); }));
        QVERIFY(CrashPayload::decode(bytes).kind ==
                (exception.isEmpty() ? CrashPayload::Kind::signal : CrashPayload::Kind::exception));

        // Keys in every report: a signal report adds only "signal", an exception report adds the
        // seven detail keys, and nothing else may appear.
        const QSet<QString> common{
            QStringLiteral("slug"),      QStringLiteral("version"),     QStringLiteral("build"),
            QStringLiteral("osVersion"), QStringLiteral("installId"),   QStringLiteral("kind"),
            QStringLiteral("frames"),    QStringLiteral("occurredAt"),  QStringLiteral("returnAddresses"),
            QStringLiteral("buildUuid"), QStringLiteral("appUptimeMs"), QStringLiteral("deviceModel"),
            QStringLiteral("osBuild")};
        if (exception.isEmpty()) {
            QCOMPARE(keysOf(report), common + QSet<QString>{QStringLiteral("signal")});
            QCOMPARE(report.value(QLatin1String("kind")).toString(), QStringLiteral("signal"));
            QCOMPARE(report.value(QLatin1String("signal")).toInteger(), signal);
            QVERIFY(report.value(QLatin1String("returnAddresses")).toArray().size() <= 128);
        } else {
            const QSet<QString> details{QStringLiteral("exception"),    QStringLiteral("binaryImages"),
                                        QStringLiteral("threadName"),   QStringLiteral("usedMemoryMB"),
                                        QStringLiteral("freeMemoryMB"), QStringLiteral("thermalState"),
                                        QStringLiteral("locale")};
            QCOMPARE(keysOf(report), common + details);
            QCOMPARE(report.value(QLatin1String("kind")).toString(), QStringLiteral("exception"));
            QCOMPARE(report.value(QLatin1String("exception")).toString(), exception);
            QCOMPARE(report.value(QLatin1String("thermalState")).toString(), QStringLiteral("unknown"));
            QCOMPARE(report.value(QLatin1String("threadName")).toString(), QStringLiteral("crash_probe"));
            bool foundExecutable = false;
            // The executable's own image entry must carry the report's buildUuid and a nonzero
            // load address.
            for (const QJsonValue& image : report.value(QLatin1String("binaryImages")).toArray()) {
                const QJsonObject object = image.toObject();
                if (object.value(QLatin1String("name")).toString() != QLatin1String("crash_probe"))
                    continue;
                foundExecutable = true;
                QCOMPARE(object.value(QLatin1String("uuid")), report.value(QLatin1String("buildUuid")));
                QCOMPARE(object.value(QLatin1String("arch")).toString(), QStringLiteral("x86_64"));
                QVERIFY(object.value(QLatin1String("loadAddress")).toInteger() > 0);
            }
            QVERIFY(foundExecutable);
        }
    }

    // With a server URL, even one that refuses connections, the report carries the install
    // identifier, the same one this process reads.
    void aReportForAServerCarriesTheInstallId() {
        const ChildEnd end = runProbe(QStringLiteral("segv-raise"), LoopbackHttpServer::refusingUrl());
        QCOMPARE(end.status, QProcess::CrashExit);
        const QStringList files = queued();
        QCOMPARE(files.size(), 1);
        QFile file(queueDir() + u'/' + files.first());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject report = QJsonDocument::fromJson(file.readAll()).object();
        QCOMPARE(report.value(QLatin1String("installId")).toString(), InstallID::value(bundleId));
    }

    // The probe primes the context and installs the handlers but never bootstraps, so no reporter
    // exists. It dies by SIGSEGV without queuing anything.
    void withoutAReporterNothingIsWritten() {
        const ChildEnd end = runProbe(QStringLiteral("no-reporter"));
        QCOMPARE(end.status, QProcess::CrashExit);
        QCOMPARE(end.code, SIGSEGV);
        QVERIFY(queued().isEmpty());
    }

    // The write to a closed peer fails inside Qt instead of raising a SIGPIPE, so the probe prints
    // "alive" and exits normally.
    void aClosedPeerIsNotACrash() {
        const ChildEnd end = runProbe(QStringLiteral("closed-peer"));
        QCOMPARE(end.status, QProcess::NormalExit);
        QCOMPARE(end.code, 0);
        QCOMPARE(end.output.trimmed(), QByteArray("alive"));
        QVERIFY(queued().isEmpty());
    }

    // At exit the kit's thread stops with the review's request in flight; what was waiting for the answer
    // ends quietly.
    void aReviewInFlightAtExitIsNoCrash() {
        // "sent" shows the review request reached the server before the probe ended normally with
        // no report queued.
        const ChildEnd end = runProbe(QStringLiteral("review-at-exit"));
        QCOMPARE(end.status, QProcess::NormalExit);
        QCOMPARE(end.code, 0);
        QCOMPARE(end.output.trimmed(), QByteArray("sent"));
        QVERIFY(queued().isEmpty());
    }

    void encoderWritesIntegersExactly() {
        CrashPayload payload;
        // A quote and a newline in the slug must survive encoding and decoding.
        payload.slug = QStringLiteral("nerlo \"q\"\n");
        payload.occurredAt = std::numeric_limits<qint64>::max();
        payload.returnAddresses = QList<quint64>{std::numeric_limits<quint64>::max(), 1};
        payload.binaryImages = QList<BinaryImage>{{QStringLiteral("a"), QString(), 0x7fffffffffffULL, std::nullopt}};
        const QByteArray json = payload.encode();
        // The largest quint64 is written as exact digits; as a double it would round.
        QVERIFY(json.contains("\"returnAddresses\":[18446744073709551615,1]"));
        QVERIFY(json.contains("\"occurredAt\":9223372036854775807"));
        // An empty uuid is written as an empty string, while an empty optional field is left out
        // of the object.
        QVERIFY(json.contains("{\"name\":\"a\",\"uuid\":\"\",\"loadAddress\":140737488355327}"));
        QVERIFY(!json.contains("null"));
        const CrashPayload back = CrashPayload::decode(json);
        QCOMPARE(back.slug, payload.slug);
        QCOMPARE(back.binaryImages, payload.binaryImages);
        QCOMPARE(back.returnAddresses, payload.returnAddresses);
        // With no signal in the JSON, the decoded payload has none.
        QVERIFY(!back.signal);
    }

    void contextEdges() {
        // When the second value is below the first the result is 0. Otherwise the difference is
        // divided by 1,000,000 and rounded down: 3,500,999,999 − 1,000,000,000 = 2,500,999,999,
        // giving 2500.
        QCOMPARE(CrashContext::uptimeMs(5'000'000'000, 4'000'000'000), 0);
        QCOMPARE(CrashContext::uptimeMs(1'000'000'000, 3'500'999'999), 2500);
        QVERIFY(!CrashContext::archName(18)); // a machine no arch is named for
        QCOMPARE(CrashContext::archName(EM_AARCH64), QStringLiteral("arm64"));
        const unsigned char id[20] = {0xde, 0xad, 0xbe, 0xef, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
        // The first 16 bytes become uppercase hex in 8-4-4-4-12 groups, so the last four of the 20
        // are ignored; an 8-byte id gives an empty string.
        QCOMPARE(CrashContext::uuidText(id, 20), QStringLiteral("DEADBEEF-0102-0304-0506-0708090A0B0C"));
        QCOMPARE(CrashContext::uuidText(id, 8), QString());
    }

    // Paths under home keep their last segment, and home alone becomes "~". A quoted path or file
    // URL keeps its file name, and a path ending in a slash vanishes. "1/2" and "x:y" are not
    // paths and stay.
    void pathsLeaveTheMessage_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        const QString home = QDir::homePath();
        QTest::newRow("in the home folder") << "open " + home + "/.local/share/Nerlo/Nerlo.sqlite: full"
                                            << "open Nerlo.sqlite: full";
        QTest::newRow("the home folder itself") << "no access to " + home << "no access to ~";
        QTest::newRow("elsewhere, quoted") << "bad file '/srv/data/x.json'"
                                           << "bad file 'x.json'";
        QTest::newRow("a link") << "cannot load file:///opt/nerlo/lib/a.so"
                                << "cannot load a.so";
        QTest::newRow("a folder") << "cannot list /var/lib/nerlo/"
                                  << "cannot list ";
        QTest::newRow("no path") << "ratio 1/2 of x:y"
                                 << "ratio 1/2 of x:y";
    }

    void pathsLeaveTheMessage() {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QCOMPARE(CrashContext::withoutPaths(text), kept);
    }

    // Numbers no report holds: converting them to an integer would be undefined.
    void decoderRefusesNumbersBeyondItsIntegers_data() {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("largest occurredAt") << QByteArray(R"("occurredAt":9223372036854775807)") << true;
        // 2^63 is one beyond qint64's largest value and is refused, while the largest value itself
        // decodes.
        QTest::newRow("occurredAt 2^63") << QByteArray(R"("occurredAt":9223372036854775808)") << false;
        QTest::newRow("occurredAt 1e300") << QByteArray(R"("occurredAt":1e300)") << false;
        QTest::newRow("occurredAt -1e300") << QByteArray(R"("occurredAt":-1e300)") << false;
        QTest::newRow("appUptimeMs -1e19") << QByteArray(R"("occurredAt":1,"appUptimeMs":-1e19)") << false;
        QTest::newRow("signal 1e20") << QByteArray(R"("occurredAt":1,"signal":1e20)") << false;
    }

    void decoderRefusesNumbersBeyondItsIntegers() {
        QFETCH(QByteArray, field);
        QFETCH(bool, accepted);
        // A minimal signal report with every required field; the row's field is appended last.
        const QByteArray json = R"({"slug":"nerlo","version":"1","build":"1","osVersion":"x","installId":"i",)"
                                R"("kind":"signal","frames":[],)" +
                                field + "}";
        // A row counts as accepted only when decode throws no DecodingFailure.
        bool decoded = true;
        try {
            CrashPayload::decode(json);
        } catch (const Nerlo::DecodingFailure&) {
            decoded = false;
        }
        QCOMPARE(decoded, accepted);
    }

    void uploadKeepsOnlyWhatTheServerDidNotTake() {
        LoopbackHttpServer server;
        CrashUploader uploader(Nerlo::Testing::kitTestConfig(server.baseUrl()), quickClient());
        queueFile(QStringLiteral("1-A.json"), R"({"n":1})");
        queueFile(QStringLiteral("2-B.json"), R"({"n":2})");
        queueFile(QStringLiteral("3-C.json"), R"({"n":3})");
        queueFile(QStringLiteral(".stray"), "not json");

        // Requests come one at a time, so each answer can be scripted as the one before arrives; the
        // files left at each arrival show that the previous request had finished.
        const QList<int> answers{201, 500, 400, 201};
        QList<int> filesLeft;
        server.on("POST", crashesPath, Reply::respond(answers[0]));
        connect(&server, &LoopbackHttpServer::requestReceived, this, [&] {
            filesLeft.append(int(queued().size()));
            // Called as each request arrives, this sets the answer for the next one; past the list
            // it falls back to 201.
            server.on("POST", crashesPath, Reply::respond(answers.value(filesLeft.size(), 201)));
        });
        await(uploader.flush());

        const auto requests = server.requestsTo(crashesPath);
        QCOMPARE(requests.size(), 4);
        QCOMPARE(filesLeft, (QList<int>{4, 3, 3, 2}));
        QSet<QByteArray> bodies;
        for (const auto& request : requests) {
            QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
            bodies.insert(request.body);
        }
        // ".stray" is posted like the rest: any regular file in the queue is sent, whatever its
        // name or content.
        QCOMPARE(bodies, (QSet<QByteArray>{R"({"n":1})", R"({"n":2})", R"({"n":3})", "not json"}));
        QCOMPARE(queued().size(), 1);
        QFile kept(queueDir() + u'/' + queued().first());
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), requests[1].body);
    }

    // Connections are refused, so each file stays and logs one deferred line under the category
    // bundleId + ".Crash".
    void unreachableServerKeepsEveryReport() {
        CrashUploader uploader(Nerlo::Testing::kitTestConfig(LoopbackHttpServer::refusingUrl()), quickClient());
        queueFile(QStringLiteral("1-A.json"), "{}");
        queueFile(QStringLiteral("2-B.json"), "{}");
        LogCapture capture;
        await(uploader.flush());
        QCOMPARE(queued().size(), 2);
        const QStringList lines = capture.matching(QStringLiteral("crash upload deferred: "));
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.first().startsWith(bundleId + QStringLiteral(".Crash: ")));
    }

    // First, a missing queue folder gives no request. Then a link to a file outside, a fifo and a
    // file one byte over maxReportSize are all skipped and left in place. Only report.json is sent
    // and removed.
    void onlyRegularFilesAreSent() {
        LoopbackHttpServer server;
        server.on("POST", crashesPath, Reply::respond(201));
        CrashUploader uploader(Nerlo::Testing::kitTestConfig(server.baseUrl()), quickClient());
        QDir(queueDir()).removeRecursively();
        await(uploader.flush());
        QVERIFY(server.requests().isEmpty());

        QDir().mkpath(queueDir());
        QTemporaryDir elsewhere;
        QFile outside(elsewhere.filePath(QStringLiteral("outside.json")));
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.write("{\"secret\":1}");
        outside.close();
        QVERIFY(QFile::link(outside.fileName(), queueDir() + QStringLiteral("/link.json")));
        QCOMPARE(mkfifo(QFile::encodeName(queueDir() + QStringLiteral("/fifo.json")).constData(), 0600), 0);
        queueFile(QStringLiteral("large.json"), QByteArray(CrashUploader::maxReportSize + 1, ' '));
        queueFile(QStringLiteral("report.json"), "{}");
        await(uploader.flush());
        QCOMPARE(server.requestsTo(crashesPath).size(), 1);
        QCOMPARE(server.requestsTo(crashesPath).first().body, QByteArray("{}"));
        QCOMPARE(queued(),
                 (QStringList{QStringLiteral("fifo.json"), QStringLiteral("large.json"), QStringLiteral("link.json")}));
    }

    // Two reports with identical arguments and the same time give two files, since each name
    // carries a UUID after the leading time digits.
    void twoReportsInOneMillisecondBothKept() {
        CrashUploader uploader(Nerlo::Testing::kitTestConfig(QUrl()));
        QVERIFY(uploader.writeReport("{}", 2, 1700000000000));
        QVERIFY(uploader.writeReport("{}", 2, 1700000000000));
        QCOMPARE(queued().size(), 2);
        QVERIFY(queued().first().startsWith(QStringLiteral("1700000000000-")));
    }
};

NERLO_TEST_MAIN(CrashReportTest)
#include "tst_crashreport.moc"
