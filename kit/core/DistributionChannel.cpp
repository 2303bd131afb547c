/*
 * Converts distribution channels to and from their stored names, and reports the running copy's
 * channel, which detection always gives as direct.
 */
#include "DistributionChannel.h"

namespace QuendrelKit::DistributionChannels {

QString toText(DistributionChannel channel) {
    switch (channel) {
    case DistributionChannel::direct:
        return QStringLiteral("direct");
    case DistributionChannel::appStore:
        return QStringLiteral("appStore");
    }
    // Reached only for a value outside the enum, which is written as direct.
    return QStringLiteral("direct");
}

std::optional<DistributionChannel> fromText(QStringView text) {
    if (text == QLatin1String("direct"))
        return DistributionChannel::direct;
    if (text == QLatin1String("appStore"))
        return DistributionChannel::appStore;
    // Any other text, including a different case such as "Direct", yields nothing.
    return std::nullopt;
}

DistributionChannel detect() {
    return DistributionChannel::direct;
}

DistributionChannel current() {
    return detect();
}

} // namespace QuendrelKit::DistributionChannels
