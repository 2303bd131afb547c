/*
 * Builds server addresses by appending a path to the configured base URL.
 */
#include "ServerEndpoint.h"

#include "KitLogging.h"

#include <atomic>

namespace QuendrelKit::ServerEndpoint {

std::optional<QUrl> make(const AppConfig& config, const QString& path) {
    if (!config.hasBackend()) {
        // The atomic flag logs this once per process, even across threads.
        static std::atomic_bool said = false;
        if (!said.exchange(true))
            qCInfo(KitLogger::network, "No server address is configured: the kit sends nothing");
        return std::nullopt;
    }
    QUrl url = config.backendBaseURL;
    QString base = url.path();
    // Trailing slashes are trimmed so that the joined path has no double slash.
    while (base.endsWith(u'/'))
        base.chop(1);
    url.setPath(base + path);
    return url;
}

} // namespace QuendrelKit::ServerEndpoint
