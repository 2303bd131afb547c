#pragma once

#include "kit/core/AppConfig.h"

namespace Nerlo::Testing {

inline const QString kitTestBundleId = QStringLiteral("studio.quendrel.NerloTest");

// The configuration the kit's tests run under, talking to `server` (empty: no server).
inline QuendrelKit::AppConfig kitTestConfig(const QUrl& server, const QString& version = QStringLiteral("1.4.2")) {
    QuendrelKit::AppConfig config;
    config.slug = QStringLiteral("nerlo");
    config.bundleId = kitTestBundleId;
    config.appName = QStringLiteral("Nerlo");
    config.version = version;
    config.build = QStringLiteral("87");
    config.backendBaseURL = server;
    return config;
}

} // namespace Nerlo::Testing
