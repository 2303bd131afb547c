#include "LocalSocketServer.h"

#include "LocalSocketAddress.h"
#include "LocalSocketConnection.h"

#include <QFile>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Nerlo {

LocalSocketServer::~LocalSocketServer() {
    close();
}

bool LocalSocketServer::listen(const QString& path, int backlog) {
    close();
    const std::optional<sockaddr_un> address = localSocketAddress(path);
    if (!address)
        return fail(ENAMETOOLONG);
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return fail(errno);
    const QByteArray native = QFile::encodeName(path);
    // The mode bind() gives follows the umask; until chmod() narrows it, the private folder around the file
    // keeps everyone else out.
    if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
        const int error = errno;
        ::close(descriptor);
        return fail(error);
    }
    if (::chmod(native.constData(), 0600) != 0 || ::listen(descriptor, backlog) != 0) {
        const int error = errno;
        ::close(descriptor);
        ::unlink(native.constData());
        return fail(error);
    }
    m_path = path;
    m_descriptor = descriptor;
    m_error = 0;
    m_notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        // Woken by the kernel while connections wait, so quiet until the owner has taken them all.
        m_notifier->setEnabled(false);
        Q_EMIT newConnection();
    });
    return true;
}

void LocalSocketServer::close() {
    if (m_descriptor < 0)
        return;
    delete m_notifier;
    m_notifier = nullptr;
    ::close(m_descriptor);
    m_descriptor = -1;
    ::unlink(QFile::encodeName(m_path).constData());
}

LocalSocketConnection* LocalSocketServer::nextPendingConnection(QObject* parent) {
    if (m_descriptor < 0) {
        fail(EBADF);
        return nullptr;
    }
    for (;;) {
        const int descriptor = ::accept4(m_descriptor, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (descriptor >= 0) {
            m_error = 0;
            return new LocalSocketConnection(descriptor, parent);
        }
        // A client that gave up while it waited.
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            m_error = 0;
            m_notifier->setEnabled(true);
            return nullptr;
        }
        // Out of descriptors or memory: the connection stays in the backlog, and the owner decides when to
        // try again; watching would only wake it in a loop.
        fail(errno);
        return nullptr;
    }
}

QString LocalSocketServer::errorString() const {
    return QString::fromLocal8Bit(std::strerror(m_error));
}

bool LocalSocketServer::fail(int error) {
    m_error = error;
    return false;
}

} // namespace Nerlo

#include "moc_LocalSocketServer.cpp"
