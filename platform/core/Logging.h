#pragma once

#include <QLoggingCategory>

// The application's loggers, one per category under the subsystem "studio.quendrel.Nerlo". Each is
// created once, on first use, and is safe to use from any thread.
namespace Logger {
Q_DECLARE_LOGGING_CATEGORY(lifecycle)
Q_DECLARE_LOGGING_CATEGORY(menuBar)
Q_DECLARE_LOGGING_CATEGORY(popover)
Q_DECLARE_LOGGING_CATEGORY(reminders)
Q_DECLARE_LOGGING_CATEGORY(persistence)
Q_DECLARE_LOGGING_CATEGORY(notifications)
Q_DECLARE_LOGGING_CATEGORY(onboarding)
Q_DECLARE_LOGGING_CATEGORY(widget)
} // namespace Logger
