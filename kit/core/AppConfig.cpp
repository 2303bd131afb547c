/*
 * Builds an AppConfig from the bundle-info record. Each missing key gets a fixed fallback, the
 * server and feed addresses are parsed strictly, and the distribution channel is detected unless
 * the caller passes one.
 */
#include "AppConfig.h"

namespace QuendrelKit {

AppConfig AppConfig::make(const BundleInfo& mainBundle, const QString& slug, const QString& supportEmail,
                          std::optional<DistributionChannel> channel) {
    AppConfig config;
    config.slug = slug;
    config.bundleId = mainBundle.bundleIdentifier.value_or(QStringLiteral("unknown.bundle"));
    config.appName = mainBundle.bundleName.value_or(slug);
    config.version = mainBundle.shortVersion.value_or(QStringLiteral("0.0.0"));
    config.build = mainBundle.bundleVersion.value_or(QStringLiteral("0"));
    config.supportEmail = supportEmail;
    if (!mainBundle.serverBaseURL.isEmpty())
        config.backendBaseURL = QUrl(mainBundle.serverBaseURL, QUrl::StrictMode);
    // The feed is kept only when it parses strictly and is non-empty; otherwise feedURL stays
    // absent, unlike the server origin, which is stored whenever the record names one.
    if (mainBundle.updateFeedURL) {
        const QUrl feed(*mainBundle.updateFeedURL, QUrl::StrictMode);
        if (feed.isValid() && !feed.isEmpty())
            config.feedURL = feed;
    }
    config.edDSAPublicKey = mainBundle.updatePublicKey;
    config.channel = channel.value_or(DistributionChannels::detect());
    return config;
}

} // namespace QuendrelKit
