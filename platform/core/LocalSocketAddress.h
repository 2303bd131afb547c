#pragma once

#include <QString>
#include <optional>
#include <sys/un.h>

namespace Nerlo {

// The address of the local socket file at `path`; none when the path is longer than an address holds.
std::optional<sockaddr_un> localSocketAddress(const QString& path);

} // namespace Nerlo
