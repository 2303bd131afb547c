#pragma once

#include "AppConfig.h"

#include <QUrl>
#include <optional>

namespace QuendrelKit::ServerEndpoint {

// The address of `path` on the configured server; absent when the build names no server. The first
// time that happens in a process it is said once, at info level, so a build without a server is not
// mistaken for a broken network.
std::optional<QUrl> make(const AppConfig& config, const QString& path);

} // namespace QuendrelKit::ServerEndpoint
