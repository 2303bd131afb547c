#pragma once

#include <QLoggingCategory>

// The kit's loggers, one per category under the subsystem "quendrelkit". Each is created once, on first
// use, and is safe to use from any thread.
namespace QuendrelKit::KitLogger {
Q_DECLARE_LOGGING_CATEGORY(network)
Q_DECLARE_LOGGING_CATEGORY(keychain)
Q_DECLARE_LOGGING_CATEGORY(telemetry)
// The kit's own values in the user defaults.
Q_DECLARE_LOGGING_CATEGORY(defaults)
Q_DECLARE_LOGGING_CATEGORY(reviewPrompt)
} // namespace QuendrelKit::KitLogger
