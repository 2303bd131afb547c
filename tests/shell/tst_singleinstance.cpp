/*
 * Tests the single-instance lock and its hand-off. The first SingleInstance to claim a folder is
 * primary and later ones are taken; handOver sends a HandOff over the folder's local socket to the
 * primary, which emits handOffReceived. Other cases cover HandOff's JSON shape, what it keeps from
 * start arguments, the folder's private permissions, taking over the lock of a killed holder, and
 * dropping malformed framed messages. The test binary is also the holder process: main's --hold
 * mode claims a folder and keeps it until killed.
 */
#include "TestMain.h"
#include "app/shell/SingleInstance.h"

#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent>
#include <QtEndian>
#include <csignal>

using namespace Nerlo;

namespace {

// Prefixes the payload with a 4-byte big-endian length that need not match its size. For example,
// framed("{}", 2) gives the bytes 00 00 00 02 followed by "{}", and a declared length past the cap
// can precede a short payload.
QByteArray framed(const QByteArray& payload, quint32 declaredLength) {
    char header[4];
    qToBigEndian<quint32>(declaredLength, header);
    return QByteArray(header, 4) + payload;
}

} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each test gets a new temporary root, and the previous one is removed with its contents when
    // it is replaced. The instance folder itself is not created here; tests that need it make it
    // themselves.
    void init() {
        m_root = std::make_unique<QTemporaryDir>();
        m_folder = m_root->path() + QStringLiteral("/instance");
    }

    void handOffAcceptsOnlyItsOwnShape_data() {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<bool>("accepted");
        // Rows marked accepted must also encode back to the very bytes they came from, which the
        // test body checks.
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
        // Six characters of scheme put this link over maxTextLength.
        QTest::newRow("a link too long")
            << HandOff{{QStringLiteral("nerlo:") + QString(HandOff::maxTextLength, u'a')}, {}}.encode() << false;
    }

    void handOffAcceptsOnlyItsOwnShape() {
        QFETCH(QByteArray, message);
        QFETCH(bool, accepted);
        const std::optional<HandOff> decoded = HandOff::decode(message);
        QCOMPARE(decoded.has_value(), accepted);
        if (accepted)
            QCOMPARE(decoded->encode(), message);
    }

    // QUrl lower-cases schemes; only the raw text decides.
    void startHandsOverOnlyNerloLinks() {
        // Set to empty rather than unset: with an empty activation token, startToken returns the
        // startup id, and once the activation token has a value it returns that instead.
        qputenv("XDG_ACTIVATION_TOKEN", "");
        qputenv("DESKTOP_STARTUP_ID", "startup-7");
        const HandOff handOff = HandOff::fromStart(
            {"--login-item", "NERLO://open", "https://x", "nerlo://open", " nerlo://b", "Nerlo:y", "nerlo:z"},
            HandOff::startToken());
        QCOMPARE(handOff.urls, (QStringList{"nerlo://open", "nerlo:z"}));
        QCOMPARE(handOff.activationToken, QStringLiteral("startup-7"));
        qputenv("XDG_ACTIVATION_TOKEN", "activation-3");
        QCOMPARE(HandOff::startToken(), QStringLiteral("activation-3"));
        // A token one character over the limit is dropped whole, leaving an empty token.
        QCOMPARE(HandOff::fromStart({}, QString(HandOff::maxTextLength + 1, u'x')).activationToken, QString());
    }

    void secondStartHandsOverToTheFirst() {
        SingleInstance first(m_folder);
        QCOMPARE(first.claim(), SingleInstance::Claim::primary);
        // The mask 0x0077 covers the group and other bits, so the folder must grant them nothing.
        QCOMPARE(QFile::permissions(m_folder) & QFileDevice::Permissions(0x0077), QFileDevice::Permissions());
        SingleInstance second(m_folder);
        QCOMPARE(second.claim(), SingleInstance::Claim::taken);

        QSignalSpy received(&first, &SingleInstance::handOffReceived);
        const HandOff sent{{"nerlo://open"}, "token-9"};
        const QString folder = m_folder;
        // handOver blocks until it is answered, and the primary's server is served by this
        // thread's event loop, which QTRY_VERIFY spins; run on this thread, the two would wait on
        // each other.
        QFuture<bool> answered = QtConcurrent::run([folder, sent] { return SingleInstance::handOver(folder, sent); });
        QTRY_VERIFY(answered.isFinished());
        QVERIFY(answered.result());
        QCOMPARE(received.size(), 1);
        QCOMPARE(received.at(0).at(0).value<HandOff>(), sent);
    }

    void noHolderMeansNoAnswer() {
        QVERIFY(!SingleInstance::handOver(m_folder, HandOff{}, std::chrono::milliseconds(0)));
    }

    // Leaving the scope destroys the first instance, and its lock is released with it.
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
        // Starts this same binary in --hold mode. Reading its "held" line proves the lock is taken
        // before whileAlive tries to claim it.
        holder.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold"), m_folder});
        QVERIFY(holder.waitForReadyRead(20000));
        QCOMPARE(holder.readLine().trimmed(), QByteArray("held"));
        SingleInstance whileAlive(m_folder);
        QCOMPARE(whileAlive.claim(), SingleInstance::Claim::taken);

        ::kill(pid_t(holder.processId()), SIGKILL);
        QVERIFY(holder.waitForFinished(20000));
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

    void refusesAFolderItDoesNotOwnPrivately_data() {
        QTest::addColumn<QString>("standIn");
        QTest::newRow("a file") << QStringLiteral("file");
        QTest::newRow("a link to a folder") << QStringLiteral("link");
    }

    // The instance path is made a plain file or a link to another folder, and a claim fails on
    // either.
    void refusesAFolderItDoesNotOwnPrivately() {
        QFETCH(QString, standIn);
        if (standIn == QLatin1String("file")) {
            QFile file(m_folder);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            QVERIFY(QDir().mkpath(m_root->path() + QStringLiteral("/elsewhere")));
            QVERIFY(QFile::link(m_root->path() + QStringLiteral("/elsewhere"), m_folder));
        }
        SingleInstance instance(m_folder);
        QCOMPARE(instance.claim(), SingleInstance::Claim::failed);
    }

    void aLooseFolderIsMadePrivate() {
        QVERIFY(QDir().mkpath(m_folder));
        // 0x7777 sets every owner, user, group and other bit; the claim must clear the group and
        // other bits.
        QFile::setPermissions(m_folder, QFileDevice::Permissions(0x7777));
        SingleInstance instance(m_folder);
        QCOMPARE(instance.claim(), SingleInstance::Claim::primary);
        QCOMPARE(QFile::permissions(m_folder) & QFileDevice::Permissions(0x0077), QFileDevice::Permissions());
    }

    void badMessagesAreDroppedUnanswered_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = HandOff{{"nerlo://open"}, {}}.encode();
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
        // Connects straight to the primary's socket as a peer that speaks no hand-off. Each row
        // must end with the primary closing the connection, sending no bytes and emitting no
        // signal.
        peer.connectToServer(m_folder + QStringLiteral("/instance.socket"));
        QVERIFY(peer.waitForConnected(5000));
        peer.write(bytes);
        QVERIFY(closed.wait(5000));
        QCOMPARE(peer.bytesAvailable(), 0);
        QCOMPARE(received.size(), 0);
    }

private:
    std::unique_ptr<QTemporaryDir> m_root;
    QString m_folder;
};

// Exactly three arguments starting with --hold select the child's mode. A claim that is not
// primary exits with code 2 and prints nothing, so the parent's waitForReadyRead fails.
int main(int argc, char** argv) {
    // The child of deadHoldersLockIsTakenOver: holds the lock until it is killed.
    if (argc == 3 && qstrcmp(argv[1], "--hold") == 0) {
        QCoreApplication app(argc, argv);
        SingleInstance instance(QString::fromLocal8Bit(argv[2]));
        if (instance.claim() != SingleInstance::Claim::primary)
            return 2;
        QFile out;
        out.open(stdout, QIODevice::WriteOnly);
        out.write("held\n");
        // Flushed so the parent sees the line at once instead of after an exit that never comes;
        // the event loop then keeps the lock held until the parent kills the process.
        out.flush();
        return app.exec();
    }
    Nerlo::Testing::isolateUserFolders();
    QCoreApplication app(argc, argv);
    SingleInstanceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
