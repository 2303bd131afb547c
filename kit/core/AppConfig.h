#pragma once

#include "BundleInfo.h"
#include "DistributionChannel.h"

#include <QString>
#include <QUrl>
#include <optional>

namespace QuendrelKit {

// Who the application is, as every kit service that names it or talks to the server reads it. Built
// once at start from the executable's bundle-info record; a plain value, copied freely.
struct AppConfig {
    QString slug;
    QString bundleId;
    QString appName;
    QString version;
    QString build;
    QString supportEmail;
    // Empty when the build names no server: the kit then sends nothing.
    QUrl backendBaseURL;
    std::optional<QUrl> feedURL;
    std::optional<QString> edDSAPublicKey;
    DistributionChannel channel = DistributionChannel::direct;

    // Reads the record with the fallbacks of a missing key: the slug for the name, "0.0.0" for the
    // version, "0" for the build and "unknown.bundle" for the identifier. The channel is detected when
    // none is given.
    static AppConfig make(const BundleInfo& mainBundle, const QString& slug, const QString& supportEmail,
                          std::optional<DistributionChannel> channel = std::nullopt);

    bool hasBackend() const { return !backendBaseURL.isEmpty(); }

    bool operator==(const AppConfig&) const = default;
};

} // namespace QuendrelKit
