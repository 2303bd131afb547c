/*
 * Drives a connected local socket descriptor from the event loop. A read notifier pulls bytes into
 * m_received and emits readyRead; write queues bytes in m_unsent and sends what the socket takes
 * at once, waking on the write notifier for the rest. close stops both notifiers, closes the
 * descriptor and emits closed, and closeAfterWriting defers that until the queue empties.
 */
#include "LocalSocketConnection.h"

#include <QSocketNotifier>
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace Nerlo {

namespace {

// What one wake-up reads at most: a peer that writes without pause cannot keep the event loop here.
constexpr qsizetype connectionReadChunk = 64 * 1024;

} // namespace

LocalSocketConnection::LocalSocketConnection(int descriptor, QObject* parent)
    : QObject(parent), m_descriptor(descriptor),
      m_readable(new QSocketNotifier(descriptor, QSocketNotifier::Read, this)),
      m_writable(new QSocketNotifier(descriptor, QSocketNotifier::Write, this)) {
    // A socket is almost always writable, so this notifier would fire on every loop pass; send
    // turns it on only while bytes wait.
    m_writable->setEnabled(false);
    connect(m_readable, &QSocketNotifier::activated, this, &LocalSocketConnection::receive);
    connect(m_writable, &QSocketNotifier::activated, this, &LocalSocketConnection::send);
}

LocalSocketConnection::~LocalSocketConnection() {
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

// Answers the user id the kernel recorded for the peer; none once closed or when the query fails.
std::optional<uid_t> LocalSocketConnection::peerUserId() const {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (m_descriptor < 0 || ::getsockopt(m_descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return std::nullopt;
    return credentials.uid;
}

QByteArray LocalSocketConnection::read(qsizetype size) {
    const QByteArray taken = peek(size);
    // Removes only as many bytes as peek handed back, fewer than size when fewer have arrived.
    m_received.remove(0, taken.size());
    return taken;
}

void LocalSocketConnection::write(const QByteArray& bytes) {
    if (m_descriptor < 0)
        return;
    // Queued first, so new bytes stay behind any still waiting.
    m_unsent += bytes;
    send();
}

void LocalSocketConnection::closeAfterWriting() {
    m_closeAfterWriting = true;
    if (m_unsent.isEmpty())
        close();
}

void LocalSocketConnection::close() {
    if (m_descriptor < 0)
        return;
    m_readable->setEnabled(false);
    m_writable->setEnabled(false);
    ::close(m_descriptor);
    // -1 marks the connection closed, so later close and write calls do nothing and closed is
    // emitted once.
    m_descriptor = -1;
    m_unsent.clear();
    Q_EMIT closed();
}

void LocalSocketConnection::receive() {
    const qsizetype had = m_received.size();
    // The buffer grows by a chunk for recv and is cut back to what arrived: with 10 bytes held and
    // 100 read it ends at 110, and after a failure it is back at 10.
    m_received.resize(had + connectionReadChunk);
    const ssize_t count = ::recv(m_descriptor, m_received.data() + had, size_t(connectionReadChunk), 0);
    // errno is kept before resize can change it.
    const int error = errno;
    m_received.resize(had + qMax<qsizetype>(count, 0));
    if (count > 0)
        Q_EMIT readyRead();
    else if (count == 0 || (error != EAGAIN && error != EWOULDBLOCK && error != EINTR))
        close();
}

void LocalSocketConnection::send() {
    while (!m_unsent.isEmpty()) {
        // No SIGPIPE when the other end has gone: that would end the whole program.
        const ssize_t count = ::send(m_descriptor, m_unsent.constData(), size_t(m_unsent.size()), MSG_NOSIGNAL);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                m_writable->setEnabled(true);
                return;
            }
            close();
            return;
        }
        // A partial send drops only the bytes that went.
        m_unsent.remove(0, count);
    }
    m_writable->setEnabled(false);
    if (m_closeAfterWriting)
        close();
}

} // namespace Nerlo

#include "moc_LocalSocketConnection.cpp"
