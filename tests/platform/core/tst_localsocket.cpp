/*
 * Tests the local socket server, its connections and the blocking client against a socket file in
 * a temporary folder that init makes anew for each test. The client blocks with deadlines, so
 * where the server must run at the same time it is put on another thread, while the server side is
 * driven by the event loop through signals, QSignalSpy and the QTRY macros. Covered are
 * eight-megabyte exchanges each way, closing when the client goes away, client timeouts and the
 * server's end, a newConnection signal that fires once until the backlog is emptied, and listen
 * failures with their errno.
 */
#include "TestMain.h"
#include "platform/core/LocalSocketClient.h"
#include "platform/core/LocalSocketConnection.h"
#include "platform/core/LocalSocketServer.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <future>
#include <memory>
#include <unistd.h>

using namespace Nerlo;

namespace {

// More than the kernel's socket buffers hold, so both ends must write and read in pieces.
constexpr qsizetype largeSize = 8 * 1024 * 1024;

// Bytes repeat every 251 positions, a prime, so a piece lost, repeated or reordered at any
// power-of-two buffer size shifts the pattern and fails the comparison.
QByteArray pattern(qsizetype size, char seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(seed + i % 251);
    return bytes;
}

QDeadlineTimer inSeconds(int seconds) {
    return QDeadlineTimer(std::chrono::seconds(seconds));
}

} // namespace

class LocalSocketTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        // Replacing the pointer removes the previous test's folder and its socket.
        m_folder = std::make_unique<QTemporaryDir>();
        m_path = m_folder->filePath(QStringLiteral("test.socket"));
    }

    // The server's end never blocks the event loop, the client's blocks its own thread; what each writes
    // arrives whole at the other, in order.
    void largeMessagesGoThroughInPieces() {
        LocalSocketServer server;
        QVERIFY(server.listen(m_path, 4));
        // The mask 0x0077 selects all group and other bits, none of which may be set on the socket
        // file.
        QCOMPARE(QFile::permissions(m_path) & QFileDevice::Permissions(0x0077), QFileDevice::Permissions());
        const QByteArray request = pattern(largeSize, 'a');
        const QByteArray reply = pattern(largeSize, 'z');
        const QString path = m_path;
        // The client runs on another thread because its calls block, while this thread runs the
        // event loop the server needs; an empty optional means some step failed.
        std::future<std::optional<QByteArray>> answered = std::async(std::launch::async, [&request, path] {
            LocalSocketClient client;
            if (!client.connectTo(path, inSeconds(20)) || !client.write(request, inSeconds(20)))
                return std::optional<QByteArray>();
            return client.read(largeSize, inSeconds(20));
        });

        QSignalSpy waiting(&server, &LocalSocketServer::newConnection);
        QVERIFY(waiting.wait(Testing::patience));
        LocalSocketConnection* peer = server.nextPendingConnection(this);
        QVERIFY(peer);
        // The connecting process is this one, so the peer's user id must be its own.
        QCOMPARE(peer->peerUserId(), std::optional<uid_t>(::getuid()));
        QSignalSpy closed(peer, &LocalSocketConnection::closed);
        // Waits until the whole request has arrived, which takes many pieces.
        QTRY_COMPARE_WITH_TIMEOUT(peer->bytesAvailable(), largeSize, Testing::patience);
        QCOMPARE(peer->peek(3), request.first(3));
        // Asking for one byte more than is buffered returns exactly what was there.
        QCOMPARE(peer->read(largeSize + 1), request);
        QCOMPARE(peer->bytesAvailable(), 0);
        peer->write(reply);
        // Closing waits until the queued reply has been sent.
        peer->closeAfterWriting();
        QVERIFY(peer->isOpen()); // the rest is still on its way
        QTRY_VERIFY_WITH_TIMEOUT(answered.wait_for(std::chrono::seconds(0)) == std::future_status::ready,
                                 Testing::patience);
        QCOMPARE(answered.get(), std::optional<QByteArray>(reply));
        QTRY_COMPARE(closed.size(), 1);
        QVERIFY(!peer->isOpen());
        delete peer;
    }

    // Whether or not anything is left to write, the end of the other side closes the connection once; writing
    // to it then must not raise SIGPIPE, which would end the program.
    void clientGoneClosesTheConnection_data() {
        QTest::addColumn<bool>("writeAfterwards");
        QTest::newRow("nothing to write") << false;
        QTest::newRow("a write after the end") << true;
    }

    void clientGoneClosesTheConnection() {
        QFETCH(bool, writeAfterwards);
        LocalSocketServer server;
        QVERIFY(server.listen(m_path, 4));
        auto client = std::make_unique<LocalSocketClient>();
        QVERIFY(client->connectTo(m_path, inSeconds(5)));
        QVERIFY(client->write("partial", inSeconds(5)));
        // A null parent leaves ownership to the unique_ptr; the connection is taken without
        // running the event loop, once the client's connect and write have returned.
        std::unique_ptr<LocalSocketConnection> peer(server.nextPendingConnection(nullptr));
        QVERIFY(peer);
        QSignalSpy closed(peer.get(), &LocalSocketConnection::closed);
        // Destroying the client closes its end.
        client.reset();
        if (writeAfterwards)
            peer->write(pattern(largeSize, 'x'));
        QTRY_COMPARE(closed.size(), 1);
        QVERIFY(!peer->isOpen());
        // Bytes sent before the client left can still be read after closed.
        if (!writeAfterwards)
            QCOMPARE(peer->read(100), QByteArray("partial"));
        // Writing and closing after closed must not emit closed a second time.
        peer->write("more");
        peer->close();
        QCOMPARE(closed.size(), 1);
    }

    // A client hears at once that the server has closed, and waits no longer than its deadline for an answer
    // that never comes.
    void clientStopsAtTheServersEndOrItsDeadline() {
        LocalSocketServer server;
        QVERIFY(server.listen(m_path, 4));
        LocalSocketClient silent;
        QVERIFY(silent.connectTo(m_path, inSeconds(5)));
        // The server never answers, so the read fails at its 20 ms deadline.
        QVERIFY(!silent.read(1, QDeadlineTimer(std::chrono::milliseconds(20))));

        LocalSocketClient closedOn;
        QVERIFY(closedOn.connectTo(m_path, inSeconds(5)));
        // Deleting every pending connection closes the server's ends.
        for (LocalSocketConnection* peer; (peer = server.nextPendingConnection(this));)
            delete peer;
        // With no deadline, both the read and the eight-megabyte write must fail once the server's
        // end is closed, instead of blocking.
        QVERIFY(!closedOn.read(1, QDeadlineTimer::Forever));
        QVERIFY(!closedOn.write(pattern(largeSize, 'c'), QDeadlineTimer::Forever));

        server.close();
        // Closing the server removes the socket file, so a later connect fails at once.
        QVERIFY(!QFile::exists(m_path));
        LocalSocketClient late;
        QVERIFY(!late.connectTo(m_path, QDeadlineTimer(std::chrono::milliseconds(0))));
    }

    // Connections wait in the backlog until the owner takes them; it is told once, not for each.
    void waitingConnectionsAreAnnouncedOnceUntilAllAreTaken() {
        LocalSocketServer server;
        QVERIFY(server.listen(m_path, 4));
        QSignalSpy waiting(&server, &LocalSocketServer::newConnection);
        std::vector<std::unique_ptr<LocalSocketClient>> clients;
        const auto connectOne = [&] {
            clients.push_back(std::make_unique<LocalSocketClient>());
            return clients.back()->connectTo(m_path, inSeconds(5));
        };
        QVERIFY(connectOne());
        QVERIFY(waiting.wait(Testing::patience));
        QVERIFY(connectOne());
        QVERIFY(connectOne());
        // Lets any further signals arrive before they are counted.
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(waiting.size(), 1);

        for (int taken = 0; taken < 3; ++taken)
            QVERIFY(server.nextPendingConnection(this));
        // Taking from an empty backlog returns null and sets no error.
        QVERIFY(!server.nextPendingConnection(this));
        QCOMPARE(server.error(), 0);
        QVERIFY(connectOne());
        // Once the backlog was emptied, a new connection is announced again.
        QVERIFY(waiting.wait(Testing::patience));
        QCOMPARE(waiting.size(), 2);
        // Connections taken with this object as parent are deleted here.
        qDeleteAll(findChildren<LocalSocketConnection*>());
    }

    void listeningFailsWhereNoSocketCanBe_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("error");
        QTest::newRow("a file in the way") << QStringLiteral("taken") << int(EADDRINUSE);
        QTest::newRow("no such folder") << QStringLiteral("missing/test.socket") << int(ENOENT);
        // Cut short to fit the address, it would name another file.
        QTest::newRow("a path too long") << QString(120, u'x') << int(ENAMETOOLONG);
    }

    void listeningFailsWhereNoSocketCanBe() {
        QFETCH(QString, name);
        QFETCH(int, error);
        // The file "taken" exists for every row, so the first row has something in the way and
        // every row checks that it stays.
        QFile taken(m_folder->filePath(QStringLiteral("taken")));
        QVERIFY(taken.open(QIODevice::WriteOnly));
        LocalSocketServer server;
        QVERIFY(!server.listen(m_folder->filePath(name), 4));
        QCOMPARE(server.error(), error);
        QVERIFY(!server.isListening());
        // A failed listen must not delete a file already at the path.
        QVERIFY(taken.exists());
    }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_path;
};

NERLO_TEST_MAIN(LocalSocketTest)
#include "tst_localsocket.moc"
