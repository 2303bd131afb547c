/*
 * Tests the single-instance lock and the hand-off of a later start's links to the first one. This
 * covers the hand-off message format and its size limits, claiming a private folder, taking over a
 * dead holder's lock, and recovering when descriptors run out or idle connections flood the
 * socket. framed() builds raw length-prefixed messages, DescriptorHog exhausts the process's
 * descriptors, and runEventLoopUntil runs a loop that really sleeps. handOverFromAnotherThread
 * runs handOver off the main thread while this thread's event loop lets the instance answer. main
 * doubles as a child process: tests restart this executable with "--flood" or "--hold".
 */
#include "FakeTime.h"
#include "LogCapture.h"
#include "TestMain.h"
#include "app/shell/core/SingleInstance.h"
#include "platform/core/LocalSocketConnection.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtConcurrent>
#include <QtEndian>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

using namespace Nerlo;

namespace {

// A 4-byte big-endian length followed by the payload. The declared length need not match the
// payload, which lets a test claim more than the cap; framed("{}", 2) is six bytes.
QByteArray framed(const QByteArray& payload, quint32 declaredLength) {
    char header[4];
    qToBigEndian<quint32>(declaredLength, header);
    return QByteArray(header, 4) + payload;
}

// Opens /dev/null until no descriptor is left, then closes `spare` of them again; closes the rest when it goes.
class DescriptorHog {
public:
    // Opens descriptors until open() fails at the process limit, then frees `spare` of them.
    // O_CLOEXEC keeps them out of child processes.
    explicit DescriptorHog(int spare) {
        for (int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC); fd >= 0;
             fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC))
            m_held.push_back(fd);
        release(spare);
    }
    // Closes every descriptor still held.
    ~DescriptorHog() { release(int(m_held.size())); }
    // True when there was one to take.
    bool takeOne() {
        // Fails once the limit is reached again; the aboutToBlock hook loops on this until it
        // fails.
        const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        m_held.push_back(fd);
        return true;
    }
    // Closes the newest descriptor first and stops early when none are left, so a count larger
    // than what is held is harmless.
    void release(int count) {
        for (; count > 0 && !m_held.empty(); --count) {
            ::close(m_held.back());
            m_held.pop_back();
        }
    }

private:
    std::vector<int> m_held;
};

// Runs a real event loop until `done` holds or the time is up, sleeping between looks as the running program's
// loop does, which QTRY's processEvents() never lets it do.
template <typename Condition> bool runEventLoopUntil(Condition done, int timeoutMs = 10000) {
    QEventLoop loop;
    QTimer check;
    // Polls every 10 ms, and the single-shot timer below ends the loop at the deadline.
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    check.start(10);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    // Skips the loop when the condition already holds, and returns the condition's final value, so
    // a timeout yields false.
    if (!done())
        loop.exec();
    return done();
}

// Hands `sent` to the instance in `folder` from another thread, running this thread's event loop meanwhile.
bool handOverFromAnotherThread(const QString& folder, const HandOff& sent) {
    // The folder and the message are copied into the task. Waiting with qWaitFor processes this
    // thread's events, which the primary needs in order to accept and answer.
    QFuture<bool> answered = QtConcurrent::run([folder, sent] { return SingleInstance::handOver(folder, sent); });
    // On a timeout this returns false without waiting for the task to finish.
    if (!QTest::qWaitFor([&] { return answered.isFinished(); }, Testing::patience))
        return false;
    return answered.result();
}

} // namespace

// Lets Claim be used as a QTest data column.
Q_DECLARE_METATYPE(Nerlo::SingleInstance::Claim)

class SingleInstanceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        // Each test gets a new root; the instance folder inside it does not exist yet, so the
        // instance makes it.
        m_root = std::make_unique<QTemporaryDir>();
        m_folder = m_root->path() + QStringLiteral("/instance");
    }

    // Accepted messages are JSON objects with exactly the keys "urls" and "activationToken", both
    // holding text, at most maxURLs links, and each text no longer than maxTextLength. The
    // too-long link is six characters over that limit.
    void handOffAcceptsOnlyItsOwnShape_data() {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("round trip") << HandOff{{"nerlo://open", "nerlo:x"}, "token-1"}.encode() << true;
        QTest::newRow("no links") << HandOff{{}, {}}.encode() << true;
        QTest::newRow("not JSON") << QByteArray("nerlo://open") << false;
        QTest::newRow("an array") << QByteArray("[]") << false;
        QTest::newRow("a link that is no text") << QByteArray(R"({"urls":[1],"activationToken":""})") << false;
        QTest::newRow("a token that is no text") << QByteArray(R"({"urls":[],"activationToken":5})") << false;
        QTest::newRow("a key too many") << QByteArray(R"({"urls":[],"activationToken":"","x":1})") << false;
        QTest::newRow("a key missing") << QByteArray(R"({"urls":[]})") << false;
        QStringList many;
        for (int i = 0; i < HandOff::maxURLs + 1; ++i)
            many << QStringLiteral("nerlo://%1").arg(i);
        QTest::newRow("too many links") << HandOff{many, {}}.encode() << false;
        QTest::newRow("a link too long")
            << HandOff{{QStringLiteral("nerlo:") + QString(HandOff::maxTextLength, u'a')}, {}}.encode() << false;
    }

    void handOffAcceptsOnlyItsOwnShape() {
        QFETCH(QByteArray, message);
        QFETCH(bool, accepted);
        const std::optional<HandOff> decoded = HandOff::decode(message);
        QCOMPARE(decoded.has_value(), accepted);
        // Accepted messages re-encode to the same bytes, so encoding is canonical for these
        // inputs.
        if (accepted)
            QCOMPARE(decoded->encode(), message);
    }

    // QUrl lower-cases schemes; only the raw text decides.
    void startHandsOverOnlyNerloLinks() {
        // With the activation token set but empty, the start token falls back to the startup id.
        // Once the activation token has text, it wins.
        qputenv("XDG_ACTIVATION_TOKEN", "");
        qputenv("DESKTOP_STARTUP_ID", "startup-7");
        // Only arguments that start with the lowercase scheme "nerlo:" survive. The upper-case
        // variants, the one with a leading space, the https link and the option are all dropped,
        // and order is kept.
        const HandOff handOff = HandOff::fromStart(
            {"--login-item", "NERLO://open", "https://x", "nerlo://open", " nerlo://b", "Nerlo:y", "nerlo:z"},
            HandOff::startToken());
        QCOMPARE(handOff.urls, (QStringList{"nerlo://open", "nerlo:z"}));
        QCOMPARE(handOff.activationToken, QStringLiteral("startup-7"));
        qputenv("XDG_ACTIVATION_TOKEN", "activation-3");
        QCOMPARE(HandOff::startToken(), QStringLiteral("activation-3"));
        // A token one character over the limit is dropped to empty rather than cut.
        QCOMPARE(HandOff::fromStart({}, QString(HandOff::maxTextLength + 1, u'x')).activationToken, QString());
    }

    // Whatever a start is given, it hands over a message the running Nerlo accepts, with the links in order
    // as far as they fit.
    void startHandsOverNoMoreThanAMessageHolds_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("kept");
        // Each long link is exactly maxTextLength characters: the six-character scheme prefix plus
        // filler.
        const auto longLink = [](char16_t filler) {
            return QStringLiteral("nerlo:") + QString(HandOff::maxTextLength - 6, QChar(filler));
        };
        const QString longToken(HandOff::maxTextLength, u'\x01');
        QTest::newRow("short links") << QStringLiteral("nerlo://open") << QStringLiteral("token") << 32;
        QTest::newRow("the longest links") << longLink(u'a') << QStringLiteral("token") << 15;
        // Letters that take two UTF-8 bytes, and quotes that JSON must escape, roughly double each
        // link's encoded size. Fewer links then fit into maxMessageSize, 7 instead of 15.
        QTest::newRow("links of two-byte letters") << longLink(u'\u00e4') << QStringLiteral("token") << 7;
        QTest::newRow("links of quotes") << longLink(u'"') << QStringLiteral("token") << 7;
        // Control characters are escaped at several bytes each, and a maximum-length token of them
        // leaves room for a single link.
        QTest::newRow("links of control characters beside such a token") << longLink(u'\x01') << longToken << 1;
    }
    void startHandsOverNoMoreThanAMessageHolds() {
        QFETCH(QString, link);
        QFETCH(QString, token);
        QFETCH(int, kept);
        // maxURLs copies of the same link, so only the message size decides how many are kept.
        const QStringList links(HandOff::maxURLs, link);
        const HandOff handOff = HandOff::fromStart(links, token);
        QCOMPARE(handOff.urls.size(), kept);
        QCOMPARE(handOff.activationToken, token);
        const QByteArray message = handOff.encode();
        // The failure message prints the encoded size.
        QVERIFY2(message.size() <= HandOff::maxMessageSize, QByteArray::number(message.size()));
        // The links that were kept and the token decode back unchanged.
        QCOMPARE(HandOff::decode(message), std::optional<HandOff>(handOff));
    }

    void secondStartHandsOverToTheFirst() {
        SingleInstance first(m_folder);
        QCOMPARE(first.claim(), SingleInstance::Claim::primary);
        // 0x0077 covers every group and other permission bit in QFileDevice, so claiming leaves
        // the folder private to its owner.
        QCOMPARE(QFile::permissions(m_folder) & QFileDevice::Permissions(0x0077), QFileDevice::Permissions());
        SingleInstance second(m_folder);
        QCOMPARE(second.claim(), SingleInstance::Claim::taken);

        QSignalSpy received(&first, &SingleInstance::handOffReceived);
        const HandOff sent{{"nerlo://open"}, "token-9"};
        const QString folder = m_folder;
        QFuture<bool> answered = QtConcurrent::run([folder, sent] { return SingleInstance::handOver(folder, sent); });
        // QTRY_VERIFY processes events while it waits, so the first instance can accept and
        // answer.
        QTRY_VERIFY(answered.isFinished());
        QVERIFY(answered.result());
        QCOMPARE(received.size(), 1);
        QCOMPARE(received.at(0).at(0).value<HandOff>(), sent);
    }

    void noHolderMeansNoAnswer() {
        // A zero timeout with no instance ever claimed fails at once.
        QVERIFY(!SingleInstance::handOver(m_folder, HandOff{}, std::chrono::milliseconds(0)));
    }

    void releasedLockIsFreeAgain() {
        {
            SingleInstance first(m_folder);
            QCOMPARE(first.claim(), SingleInstance::Claim::primary);
        }
        SingleInstance next(m_folder);
        QCOMPARE(next.claim(), SingleInstance::Claim::primary);
    }

    // A holder killed outright leaves its lock file and socket behind.
    void deadHoldersLockIsTakenOver() {
        QProcess holder;
        // The child prints "held" only after it has claimed the lock, so the claim below runs
        // against a live holder.
        holder.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold"), m_folder});
        QVERIFY(holder.waitForReadyRead(Testing::patience));
        QCOMPARE(holder.readLine().trimmed(), QByteArray("held"));
        SingleInstance whileAlive(m_folder);
        QCOMPARE(whileAlive.claim(), SingleInstance::Claim::taken);

        ::kill(pid_t(holder.processId()), SIGKILL);
        QVERIFY(holder.waitForFinished(Testing::patience));
        QVERIFY(QFile::exists(m_folder + QStringLiteral("/instance.lock")));

        SingleInstance next(m_folder);
        QCOMPARE(next.claim(), SingleInstance::Claim::primary);
        QSignalSpy received(&next, &SingleInstance::handOffReceived);
        const QString folder = m_folder;
        QFuture<bool> answered = QtConcurrent::run([folder] {
            return SingleInstance::handOver(folder, HandOff{{"nerlo:a"}, {}});
        });
        QTRY_VERIFY(answered.isFinished());
        QVERIFY(answered.result());
        QCOMPARE(received.size(), 1);
    }

    // Another user's folder is told apart: the start says so to the user, who can have it removed.
    void refusesAFolderItDoesNotOwnPrivately_data() {
        // A regular file or a symbolic link in the folder's place fails outright. A real folder
        // owned by another user is reported separately, so the start can tell the user.
        QTest::addColumn<QString>("standIn");
        QTest::addColumn<SingleInstance::Claim>("claim");
        QTest::newRow("a file") << QStringLiteral("file") << SingleInstance::Claim::failed;
        QTest::newRow("a link to a folder") << QStringLiteral("link") << SingleInstance::Claim::failed;
        QTest::newRow("another user's folder") << QStringLiteral("foreign") << SingleInstance::Claim::foreignFolder;
    }

    void refusesAFolderItDoesNotOwnPrivately() {
        QFETCH(QString, standIn);
        QFETCH(SingleInstance::Claim, claim);
        if (standIn == QLatin1String("file")) {
            QFile file(m_folder);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (standIn == QLatin1String("link")) {
            QVERIFY(QDir().mkpath(m_root->path() + QStringLiteral("/elsewhere")));
            QVERIFY(QFile::link(m_root->path() + QStringLiteral("/elsewhere"), m_folder));
        } else {
            // Changing a folder's owner needs root, so other users skip this row.
            if (::getuid() != 0)
                QSKIP("only root can hand a folder to another user");
            QVERIFY(QDir().mkpath(m_folder));
            // Mode 0700 makes the folder differ from a proper one only in its owner.
            QCOMPARE(::chmod(QFile::encodeName(m_folder).constData(), 0700), 0);
            QCOMPARE(::chown(QFile::encodeName(m_folder).constData(), 65534, 65534), 0);
        }
        SingleInstance instance(m_folder);
        QCOMPARE(instance.claim(), claim);
    }

    void aLooseFolderIsMadePrivate() {
        QVERIFY(QDir().mkpath(m_folder));
        // 0x7777 sets every read, write and execute bit in QFileDevice. Claiming must clear all
        // group and other bits.
        QFile::setPermissions(m_folder, QFileDevice::Permissions(0x7777));
        SingleInstance instance(m_folder);
        QCOMPARE(instance.claim(), SingleInstance::Claim::primary);
        QCOMPARE(QFile::permissions(m_folder) & QFileDevice::Permissions(0x0077), QFileDevice::Permissions());
    }

    // Qt would put a missing runtime folder under the shared temporary folder, where another user can make
    // it first; a runtime folder that is not the user's is no better. The user's cache folder serves then.
    void withoutARuntimeFolderOfTheirOwnTheCacheServes_data() {
        QTest::addColumn<bool>("foreign");
        QTest::newRow("no XDG_RUNTIME_DIR") << false;
        QTest::newRow("another user's") << true;
    }

    void withoutARuntimeFolderOfTheirOwnTheCacheServes() {
        QFETCH(bool, foreign);
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        const QByteArray cache = qgetenv("XDG_CACHE_HOME");
        // Restores both variables on any exit, including a QSKIP return or a failed check.
        const auto restore = qScopeGuard([&] {
            qputenv("XDG_RUNTIME_DIR", runtime);
            qputenv("XDG_CACHE_HOME", cache);
        });
        const QString ownCache = m_root->path() + QStringLiteral("/cache");
        qputenv("XDG_CACHE_HOME", QFile::encodeName(ownCache));
        if (foreign) {
            if (::getuid() != 0)
                QSKIP("only root can hand a folder to another user");
            const QString theirs = m_root->path() + QStringLiteral("/runtime-theirs");
            QVERIFY(QDir().mkpath(theirs));
            QCOMPARE(::chmod(QFile::encodeName(theirs).constData(), 0700), 0);
            QCOMPARE(::chown(QFile::encodeName(theirs).constData(), 65534, 65534), 0);
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(theirs));
        } else {
            // With no runtime folder at all, the cache folder is used.
            qunsetenv("XDG_RUNTIME_DIR");
        }
        Testing::LogCapture log;
        const QString folder = SingleInstance::defaultFolder();
        // The chosen folder is the app's subfolder of the test's own cache, and the choice is
        // logged once.
        QCOMPARE(folder, ownCache + QStringLiteral("/studio.quendrel.Nerlo"));
        QCOMPARE(log.matching(QStringLiteral("using ") + folder).size(), 1);
        SingleInstance instance(folder);
        QCOMPARE(instance.claim(), SingleInstance::Claim::primary);
    }

    void badMessagesAreDroppedUnanswered_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = HandOff{{"nerlo://open"}, {}}.encode();
        // A valid hand-off whose declared length is one byte over the cap.
        QTest::newRow("declared beyond the cap") << framed(good, HandOff::maxMessageSize + 1);
        QTest::newRow("not a hand-off") << framed("{}", 2);
        QTest::newRow("not JSON") << framed("nerlo://open", 12);
    }

    void badMessagesAreDroppedUnanswered() {
        QFETCH(QByteArray, bytes);
        SingleInstance instance(m_folder);
        QCOMPARE(instance.claim(), SingleInstance::Claim::primary);
        QSignalSpy received(&instance, &SingleInstance::handOffReceived);

        QLocalSocket peer;
        QSignalSpy closed(&peer, &QLocalSocket::disconnected);
        peer.connectToServer(m_folder + QStringLiteral("/instance.socket"));
        QVERIFY(peer.waitForConnected(5000));
        peer.write(bytes);
        // The instance closes the connection without writing anything back and emits no hand-off.
        QVERIFY(closed.wait(Testing::patience));
        QCOMPARE(peer.bytesAvailable(), 0);
        QCOMPARE(received.size(), 0);
    }

    // Accepting fails when the process has no descriptor left. Nerlo stops listening, tries again while even that
    // fails, says so once, and later starts get through.
    void listensAgainAfterAFailedAccept() {
#ifdef NERLO_UNDEFINED_SANITIZER
        // Skipped under the sanitizer, since its checks need a free descriptor.
        QSKIP(
            "the undefined-behaviour sanitizer's type check needs a free file descriptor (tests/shell/CMakeLists.txt)");
#endif
        Testing::FakeMonotonicClock clock;
        Testing::FakeTimerFactory timers(clock);
        Testing::LogCapture log;
        // Stays null until after the claim, so the instance can open its lock and socket first.
        std::unique_ptr<DescriptorHog> hog;
        // Whatever descriptor comes free before the event loop sleeps is taken, so the instance's attempts to
        // accept again fail too until the hog goes.
        QObject hook;
        // Each time the loop is about to sleep, every free descriptor is taken while the hog
        // exists.
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &hook, [&] {
            while (hog && hog->takeOne()) {
            }
        });
        SingleInstance instance(m_folder, timers);
        QCOMPARE(instance.claim(), SingleInstance::Claim::primary);

        // Leaving one descriptor spare lets the client connect; the instance's accept then fails.
        hog = std::make_unique<DescriptorHog>(1);
        QLocalSocket client;
        client.connectToServer(m_folder + QStringLiteral("/instance.socket"));
        QVERIFY(client.waitForConnected(5000));
        // Waits until the instance has stopped listening and armed its retry timer.
        QVERIFY(runEventLoopUntil([&] { return !timers.activeTimers().empty(); }));
        QCOMPARE(log.matching(QStringLiteral("Stopped listening for later starts")).size(), 1);
        // The hog still holds every descriptor, so the retry fails and re-arms exactly one timer
        // without logging again.
        QVERIFY(timers.activeTimers().front()->fire());
        QCOMPARE(timers.activeTimers().size(), 1u); // still no descriptor: it waits again
        client.abort();
        // Aborting the client and dropping the hog free descriptors, so the next retry listens
        // again.
        hog.reset();
        QVERIFY(timers.activeTimers().front()->fire());
        QCOMPARE(log.matching(QStringLiteral("Listening for later starts again")).size(), 1);
        // Across both failures the stop is logged only once.
        QCOMPARE(log.matching(QStringLiteral("Stopped listening for later starts")).size(), 1);

        QSignalSpy received(&instance, &SingleInstance::handOffReceived);
        QVERIFY(handOverFromAnotherThread(m_folder, HandOff{{"nerlo://open"}, {}}));
        QCOMPARE(received.size(), 1);
    }

    // Another program of the user opens connections without end and sends nothing. Nerlo serves a few at a
    // time, so its descriptors never run out and its socket never closes; once the flood is gone, a later
    // start gets through.
    void aFloodOfIdleConnectionsNeverClosesTheSocket() {
#ifdef NERLO_UNDEFINED_SANITIZER
        QSKIP(
            "the undefined-behaviour sanitizer's type check needs a free file descriptor (tests/shell/CMakeLists.txt)");
#endif
        Testing::LogCapture log;
        SingleInstance instance(m_folder);
        QCOMPARE(instance.claim(), SingleInstance::Claim::primary);
        QProcess flood;
        flood.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--flood"), m_folder + QStringLiteral("/instance.socket"), QStringLiteral("200")});
        QVERIFY(flood.waitForStarted(20000));

        // Fewer descriptors than the flood has connections, yet room for what the instance needs.
        rlimit original{};
        QCOMPARE(::getrlimit(RLIMIT_NOFILE, &original), 0);
        const int open =
            int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::System).size());
        rlimit lowered = original;
        // The limit is the descriptors already open plus three per served peer: enough for the
        // instance, but fewer than the flood's 200 connections.
        lowered.rlim_cur = rlim_t(open + 3 * SingleInstance::maxPeers);
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
        QByteArray floodOutput;
        // readAllStandardOutput consumes what it returns, so the output is accumulated until
        // "flooded" appears.
        QTRY_VERIFY_WITH_TIMEOUT((floodOutput += flood.readAllStandardOutput()).contains("flooded"), Testing::patience);
        // The peers it serves and those waiting to be taken; the rest stay in the kernel's backlog.
        QTRY_VERIFY(instance.findChildren<LocalSocketConnection*>().size() >= SingleInstance::maxPeers);
        // Served peers plus those waiting to be taken stay bounded, at most 2 * maxPeers + 2
        // connections.
        QVERIFY(instance.findChildren<LocalSocketConnection*>().size() <= 2 * SingleInstance::maxPeers + 2);
        flood.kill();
        flood.waitForFinished();
        QSignalSpy received(&instance, &SingleInstance::handOffReceived);
        const bool handedOver = handOverFromAnotherThread(m_folder, HandOff{{"nerlo://open"}, {}});
        // The limit is restored before the checks, so a failed check cannot leave later tests with
        // too few descriptors.
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &original), 0);
        QVERIFY(handedOver);
        QCOMPARE(received.size(), 1);
        // The flood never made the instance stop listening.
        QCOMPARE(log.matching(QStringLiteral("Stopped listening for later starts")).size(), 0);
    }

private:
    std::unique_ptr<QTemporaryDir> m_root;
    QString m_folder;
};

// The child of aFloodOfIdleConnectionsNeverClosesTheSocket: opens up to `count` connections to the socket and
// holds them, silent, until it is killed.
int flood(const char* path, int count) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address was zero-initialised and at most the buffer size minus one is copied, so the
    // path stays NUL-terminated.
    std::strncpy(address.sun_path, path, sizeof address.sun_path - 1);
    int connected = 0;
    for (int i = 0; i < count; ++i) {
        // Non-blocking sockets make connect return at once when the backlog is full. Such attempts
        // are not counted, and none of the descriptors are ever closed.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        // Stops when the descriptor limit is reached.
        if (fd < 0)
            break;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
            ++connected;
    }
    std::printf("flooded %d\n", connected);
    std::fflush(stdout);
    // Holds every connection, silent, until killed.
    for (;;)
        ::pause();
}

int main(int argc, char** argv) {
    // Child modes are dispatched before any Qt test setup; flood mode never makes an application
    // object.
    if (argc == 4 && qstrcmp(argv[1], "--flood") == 0)
        return flood(argv[2], std::atoi(argv[3]));
    // The child of deadHoldersLockIsTakenOver: holds the lock until it is killed.
    if (argc == 3 && qstrcmp(argv[1], "--hold") == 0) {
        QCoreApplication app(argc, argv);
        SingleInstance instance(QString::fromLocal8Bit(argv[2]));
        // Exits with 2 without printing "held" if the lock is taken, so the parent's wait for
        // output fails.
        if (instance.claim() != SingleInstance::Claim::primary)
            return 2;
        QFile out;
        // Writes through a QFile over stdout and flushes, so the parent reads the line at once.
        out.open(stdout, QIODevice::WriteOnly);
        out.write("held\n");
        out.flush();
        return app.exec();
    }
    Nerlo::Testing::isolateUserFolders();
    QCoreApplication app(argc, argv);
    SingleInstanceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
