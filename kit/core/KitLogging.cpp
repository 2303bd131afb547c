#include "KitLogging.h"

namespace QuendrelKit::KitLogger {
Q_LOGGING_CATEGORY(network, "quendrelkit.Network")
Q_LOGGING_CATEGORY(keychain, "quendrelkit.Keychain")
Q_LOGGING_CATEGORY(telemetry, "quendrelkit.Telemetry")
Q_LOGGING_CATEGORY(defaults, "quendrelkit.Defaults")
} // namespace QuendrelKit::KitLogger
