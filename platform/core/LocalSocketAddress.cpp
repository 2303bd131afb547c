#include "LocalSocketAddress.h"

#include <QFile>
#include <cstring>
#include <sys/socket.h>

namespace Nerlo {

std::optional<sockaddr_un> localSocketAddress(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address{};
    // A longer path would be cut short, or lose its terminating zero, and name another file.
    if (native.isEmpty() || native.size() >= qsizetype(sizeof address.sun_path))
        return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    return address;
}

} // namespace Nerlo
