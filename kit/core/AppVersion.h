#pragma once

#include "BundleInfo.h"

#include <QString>
#include <optional>

namespace QuendrelKit::AppVersion {

inline constexpr QLatin1String fallback{"1.0.0"};

// MAJOR.MINOR.PATCH from a free-form version text: blanks and tabs trimmed (line breaks kept), at most
// three dot-separated pieces, each read from its leading run of numerals; "1.0.0" when nothing usable
// leads.
QString normalize(const std::optional<QString>& version);

// The running executable's short version, normalised. Read from the record on every call.
QString current(const BundleInfo& mainBundle);

} // namespace QuendrelKit::AppVersion
