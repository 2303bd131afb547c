#include "SingleInstance.h"

#include "platform/core/Logging.h"

#include <QAbstractEventDispatcher>
#include <QDeadlineTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QtEndian>
#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Nerlo {

namespace {

const QString lockName = QStringLiteral("/instance.lock");
const QString socketName = QStringLiteral("/instance.socket");
constexpr int headerSize = 4;
constexpr char answer = '1';
// A peer that has not sent its whole message by then is dropped, so a stuck client cannot pile up.
constexpr int peerTimeoutMs = 5000;

bool peerIsCurrentUser(QLocalSocket* socket) {
    ucred credentials{};
    socklen_t length = sizeof(credentials);
    const auto descriptor = static_cast<int>(socket->socketDescriptor());
    if (::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == ::getuid();
}

} // namespace

bool ensurePrivateFolder(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat status {};
    if (::lstat(native.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid())
        return false;
    return (status.st_mode & 0777) == 0700 || ::chmod(native.constData(), 0700) == 0;
}

SingleInstance::SingleInstance(QString folder, QObject* parent)
    : SingleInstance(std::move(folder), QtTimerFactory::shared(), parent) {}

SingleInstance::SingleInstance(QString folder, TimerFactory& timers, QObject* parent)
    : QObject(parent), m_folder(std::move(folder)),
      m_listenRetry(timers.makeTimer(Timer::Mode::singleShot, Timer::Precision::coarse)) {
    connect(m_listenRetry.get(), &Timer::timeout, this, &SingleInstance::listenAgainIfClosed);
}

SingleInstance::~SingleInstance() {
    if (m_server)
        m_server->close();
    if (m_lock)
        m_lock->unlock();
}

QString SingleInstance::defaultFolder() {
    // Qt checks the runtime folder's owner and mode, and falls back to a private folder of its own.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/studio.quendrel.Nerlo");
}

SingleInstance::Claim SingleInstance::claim() {
    if (!ensurePrivateFolder(m_folder)) {
        qCWarning(Logger::lifecycle, "Cannot use %s as Nerlo's private runtime folder", qUtf8Printable(m_folder));
        return Claim::failed;
    }
    m_lock = std::make_unique<QLockFile>(m_folder + lockName);
    // Only a dead holder makes a lock stale: a Nerlo that has run for hours still holds its lock.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        const bool taken = m_lock->error() == QLockFile::LockFailedError;
        m_lock.reset();
        if (!taken)
            qCWarning(Logger::lifecycle, "Cannot take the instance lock in %s", qUtf8Printable(m_folder));
        return taken ? Claim::taken : Claim::failed;
    }

    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // Connections beyond these wait in the kernel's backlog, where they hold no descriptor of ours.
    m_server->setMaxPendingConnections(maxPeers);
    if (!listen()) {
        qCWarning(Logger::lifecycle, "Cannot listen on %s: %s", qUtf8Printable(m_folder + socketName),
                  qUtf8Printable(m_server->errorString()));
        return Claim::failed;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    if (auto* dispatcher = QAbstractEventDispatcher::instance(thread()))
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &SingleInstance::listenAgainIfClosed);
    return Claim::primary;
}

bool SingleInstance::listen() {
    // A socket left by a holder that died, or by our own server when it closed, is ours to replace: we hold
    // the lock.
    const QString socketPath = m_folder + socketName;
    QLocalServer::removeServer(socketPath);
    return m_server->listen(socketPath);
}

void SingleInstance::listenAgainIfClosed() {
    // Qt closes the socket after a failed accept and emits nothing; its descriptor then reads -1.
    if (!m_server || m_server->socketDescriptor() >= 0 || m_listenRetry->isActive())
        return;
    if (!m_stoppedListening) {
        qCWarning(Logger::lifecycle, "Stopped listening for later starts (%s); listening again",
                  qUtf8Printable(m_server->errorString()));
        m_stoppedListening = true;
    }
    m_server->close();
    if (!listen()) {
        m_listenRetry->start(listenRetryDelay);
        return;
    }
    qCInfo(Logger::lifecycle, "Listening for later starts again");
    m_stoppedListening = false;
}

void SingleInstance::acceptConnections() {
    while (m_peers < maxPeers) {
        QLocalSocket* socket = m_server->nextPendingConnection();
        if (!socket)
            return;
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsCurrentUser(socket)) {
            qCWarning(Logger::lifecycle, "Refused a hand-off from another user");
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++m_peers;
        // A peer's end makes room for one that waits.
        connect(socket, &QObject::destroyed, this, [this] {
            --m_peers;
            acceptConnections();
        });
        QTimer::singleShot(peerTimeoutMs, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        readFrom(socket);
    }
}

void SingleInstance::readFrom(QLocalSocket* socket) {
    if (socket->bytesAvailable() < headerSize)
        return;
    char header[headerSize];
    socket->peek(header, headerSize);
    const quint32 length = qFromBigEndian<quint32>(header);
    if (length > HandOff::maxMessageSize) {
        qCWarning(Logger::lifecycle, "Dropped an oversized hand-off of %u bytes", length);
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < headerSize + qint64(length))
        return;
    socket->skip(headerSize);
    const std::optional<HandOff> handOff = HandOff::decode(socket->read(length));
    if (!handOff) {
        qCWarning(Logger::lifecycle, "Dropped a malformed hand-off");
        socket->abort();
        return;
    }
    socket->write(&answer, 1);
    socket->flush();
    socket->disconnectFromServer();
    Q_EMIT handOffReceived(*handOff);
}

bool SingleInstance::handOver(const QString& folder, const HandOff& handOff, std::chrono::milliseconds timeout) {
    const QByteArray message = handOff.encode();
    if (message.size() > HandOff::maxMessageSize)
        return false;
    QDeadlineTimer deadline(timeout);
    QLocalSocket socket;
    // The holder listens right after taking its lock; a start racing it may find no socket for a moment.
    for (;;) {
        socket.connectToServer(folder + socketName);
        if (socket.waitForConnected(int(deadline.remainingTime())))
            break;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    char header[headerSize];
    qToBigEndian<quint32>(quint32(message.size()), header);
    socket.write(header, headerSize);
    socket.write(message);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
            return false;
    }
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    }
    char reply = 0;
    return socket.read(&reply, 1) == 1 && reply == answer;
}

} // namespace Nerlo
