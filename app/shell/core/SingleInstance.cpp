#include "SingleInstance.h"

#include "platform/core/LocalSocketClient.h"
#include "platform/core/LocalSocketConnection.h"
#include "platform/core/LocalSocketServer.h"
#include "platform/core/Logging.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>
#include <QtEndian>
#include <cerrno>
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

} // namespace

PrivateFolder ensurePrivateFolder(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return PrivateFolder::unusable;
    struct stat status {};
    if (::lstat(native.constData(), &status) != 0)
        return PrivateFolder::unusable;
    if (status.st_uid != ::getuid())
        return PrivateFolder::foreign;
    if (!S_ISDIR(status.st_mode))
        return PrivateFolder::unusable;
    return (status.st_mode & 0777) == 0700 || ::chmod(native.constData(), 0700) == 0 ? PrivateFolder::ready
                                                                                     : PrivateFolder::unusable;
}

SingleInstance::SingleInstance(QString folder, QObject* parent)
    : SingleInstance(std::move(folder), QtTimerFactory::shared(), parent) {}

SingleInstance::SingleInstance(QString folder, TimerFactory& timers, QObject* parent)
    : QObject(parent), m_folder(std::move(folder)),
      m_listenRetry(timers.makeTimer(Timer::Mode::singleShot, Timer::Precision::coarse)) {
    connect(m_listenRetry.get(), &Timer::timeout, this, &SingleInstance::acceptConnections);
}

SingleInstance::~SingleInstance() {
    // Before the lock goes: the socket file is removed while no later start can have made its own.
    if (m_server)
        m_server->close();
    if (m_lock)
        m_lock->unlock();
}

QString SingleInstance::defaultFolder() {
    const QString name = QStringLiteral("/studio.quendrel.Nerlo");
    // Our own folder inside is made 0700 (ensurePrivateFolder), so the runtime folder need only be the user's.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat status {};
    if (!runtime.isEmpty() && ::stat(runtime.constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
        status.st_uid == ::getuid())
        return QFile::decodeName(runtime) + name;
    // Not Qt's answer: without a runtime folder of the user's own it makes "runtime-<login>" in the shared
    // temporary folder, where any other user can make it first and so keep Nerlo from starting. The user's
    // cache folder is theirs alone.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    QDir().mkpath(cache);
    qCWarning(Logger::lifecycle, "No runtime folder of the user's own (XDG_RUNTIME_DIR); using %s instead",
              qUtf8Printable(cache + name));
    return cache + name;
}

SingleInstance::Claim SingleInstance::claim() {
    switch (ensurePrivateFolder(m_folder)) {
    case PrivateFolder::ready:
        break;
    case PrivateFolder::foreign:
        qCWarning(Logger::lifecycle, "Cannot use %s as Nerlo's private runtime folder: it is another user's",
                  qUtf8Printable(m_folder));
        return Claim::foreignFolder;
    case PrivateFolder::unusable:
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

    // A socket left by a holder that died is ours to replace: we hold the lock.
    const QString socketPath = m_folder + socketName;
    QFile::remove(socketPath);
    m_server = std::make_unique<LocalSocketServer>();
    // Connections beyond these wait in the kernel's backlog, where they hold no descriptor of ours.
    if (!m_server->listen(socketPath, maxPeers)) {
        qCWarning(Logger::lifecycle, "Cannot listen on %s: %s", qUtf8Printable(socketPath),
                  qUtf8Printable(m_server->errorString()));
        m_server.reset();
        return Claim::failed;
    }
    connect(m_server.get(), &LocalSocketServer::newConnection, this, &SingleInstance::acceptConnections);
    return Claim::primary;
}

void SingleInstance::acceptConnections() {
    while (m_server && m_peers < maxPeers) {
        LocalSocketConnection* peer = m_server->nextPendingConnection(this);
        if (m_server->error() != 0) {
            // No descriptor left, in the process or the system. The connection waits in the backlog; watching
            // the socket meanwhile would only wake us in a loop.
            if (!m_stoppedListening) {
                qCWarning(Logger::lifecycle, "Stopped listening for later starts (%s); listening again",
                          qUtf8Printable(m_server->errorString()));
                m_stoppedListening = true;
            }
            m_listenRetry->start(listenRetryDelay);
            return;
        }
        if (m_stoppedListening) {
            qCInfo(Logger::lifecycle, "Listening for later starts again");
            m_stoppedListening = false;
            m_listenRetry->stop();
        }
        if (!peer)
            return;
        serve(peer);
    }
}

void SingleInstance::serve(LocalSocketConnection* peer) {
    connect(peer, &LocalSocketConnection::closed, peer, &QObject::deleteLater);
    if (peer->peerUserId() != ::getuid()) {
        qCWarning(Logger::lifecycle, "Refused a hand-off from another user");
        peer->close();
        return;
    }
    ++m_peers;
    // A peer's end makes room for one that waits.
    connect(peer, &QObject::destroyed, this, [this] {
        --m_peers;
        acceptConnections();
    });
    QTimer::singleShot(peerTimeoutMs, peer, &LocalSocketConnection::close);
    connect(peer, &LocalSocketConnection::readyRead, this, [this, peer] { readFrom(peer); });
    readFrom(peer);
}

void SingleInstance::readFrom(LocalSocketConnection* peer) {
    if (peer->bytesAvailable() < headerSize)
        return;
    const quint32 length = qFromBigEndian<quint32>(peer->peek(headerSize).constData());
    if (length > HandOff::maxMessageSize) {
        qCWarning(Logger::lifecycle, "Dropped an oversized hand-off of %u bytes", length);
        peer->close();
        return;
    }
    if (peer->bytesAvailable() < headerSize + qint64(length))
        return;
    peer->read(headerSize);
    const std::optional<HandOff> handOff = HandOff::decode(peer->read(length));
    if (!handOff) {
        qCWarning(Logger::lifecycle, "Dropped a malformed hand-off");
        peer->close();
        return;
    }
    peer->write(QByteArray(1, answer));
    peer->closeAfterWriting();
    Q_EMIT handOffReceived(*handOff);
}

bool SingleInstance::handOver(const QString& folder, const HandOff& handOff, std::chrono::milliseconds timeout) {
    const QByteArray message = handOff.encode();
    if (message.size() > HandOff::maxMessageSize)
        return false;
    const QDeadlineTimer deadline(timeout);
    LocalSocketClient socket;
    // The holder listens right after taking its lock; a start racing it may find no socket for a moment.
    if (!socket.connectTo(folder + socketName, deadline))
        return false;
    char header[headerSize];
    qToBigEndian<quint32>(quint32(message.size()), header);
    if (!socket.write(QByteArray(header, headerSize) + message, deadline))
        return false;
    const std::optional<QByteArray> reply = socket.read(1, deadline);
    return reply && reply->front() == answer;
}

} // namespace Nerlo

#include "moc_SingleInstance.cpp"
