#pragma once

#include <QString>
#include <optional>

namespace QuendrelKit {

enum class DistributionChannel { direct, appStore };

namespace DistributionChannels {

// The stored names: "direct" and "appStore".
QString toText(DistributionChannel channel);
std::optional<DistributionChannel> fromText(QStringView text);

// Copies on Linux come from no store that leaves a receipt, so every copy is distributed directly.
DistributionChannel detect();
// Detected anew on every read.
DistributionChannel current();

} // namespace DistributionChannels

} // namespace QuendrelKit
