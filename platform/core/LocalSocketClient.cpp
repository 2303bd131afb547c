#include "LocalSocketClient.h"

#include "LocalSocketAddress.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <limits>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace Nerlo {

namespace {

// How long a client waits before it tries to connect again to a socket not yet there.
constexpr std::chrono::milliseconds connectRetryDelay{50};

int pollTimeout(const QDeadlineTimer& deadline) {
    if (deadline.isForever())
        return -1;
    return int(qBound<qint64>(0, deadline.remainingTime(), qint64(std::numeric_limits<int>::max())));
}

} // namespace

LocalSocketClient::~LocalSocketClient() {
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

bool LocalSocketClient::connectTo(const QString& path, QDeadlineTimer deadline) {
    const std::optional<sockaddr_un> address = localSocketAddress(path);
    if (!address || m_descriptor >= 0)
        return false;
    for (;;) {
        const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (descriptor < 0)
            return false;
        // A local connect completes at once or fails at once; it never reports that it is under way.
        if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0) {
            m_descriptor = descriptor;
            return true;
        }
        const int error = errno;
        ::close(descriptor);
        // No socket yet, nobody accepting on it, or its backlog full: the holder may be starting or busy.
        const bool worthAnotherTry = error == ENOENT || error == ECONNREFUSED || error == EAGAIN || error == EINTR;
        if (!worthAnotherTry || deadline.hasExpired())
            return false;
        std::this_thread::sleep_for(std::min(connectRetryDelay, std::chrono::milliseconds(pollTimeout(deadline))));
    }
}

bool LocalSocketClient::write(const QByteArray& bytes, QDeadlineTimer deadline) {
    qsizetype written = 0;
    while (m_descriptor >= 0 && written < bytes.size()) {
        // No SIGPIPE when the other end has gone: that would end the whole program.
        const ssize_t count =
            ::send(m_descriptor, bytes.constData() + written, size_t(bytes.size() - written), MSG_NOSIGNAL);
        if (count >= 0)
            written += count;
        else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!waitFor(POLLOUT, deadline))
                return false;
        } else if (errno != EINTR)
            return false;
    }
    return m_descriptor >= 0;
}

std::optional<QByteArray> LocalSocketClient::read(qsizetype size, QDeadlineTimer deadline) {
    if (m_descriptor < 0)
        return std::nullopt;
    QByteArray received(size, Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < size) {
        const ssize_t count = ::recv(m_descriptor, received.data() + filled, size_t(size - filled), 0);
        if (count > 0)
            filled += count;
        else if (count == 0)
            return std::nullopt;
        else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!waitFor(POLLIN, deadline))
                return std::nullopt;
        } else if (errno != EINTR)
            return std::nullopt;
    }
    return received;
}

bool LocalSocketClient::waitFor(short events, QDeadlineTimer deadline) const {
    for (;;) {
        pollfd watched{m_descriptor, events, 0};
        const int ready = ::poll(&watched, 1, pollTimeout(deadline));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

} // namespace Nerlo
