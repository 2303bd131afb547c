#include "KitLogging.h"

namespace QuendrelKit::KitLogger {
// Debug lines are off unless a logging rule turns them on ("quendrelkit.*.debug=true").
Q_LOGGING_CATEGORY(network, "quendrelkit.Network", QtInfoMsg)
Q_LOGGING_CATEGORY(keychain, "quendrelkit.Keychain", QtInfoMsg)
Q_LOGGING_CATEGORY(telemetry, "quendrelkit.Telemetry", QtInfoMsg)
Q_LOGGING_CATEGORY(defaults, "quendrelkit.Defaults", QtInfoMsg)
Q_LOGGING_CATEGORY(reviewPrompt, "quendrelkit.ReviewPrompt", QtInfoMsg)
} // namespace QuendrelKit::KitLogger
