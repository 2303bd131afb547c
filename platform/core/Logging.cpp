#include "Logging.h"

namespace Logger {
Q_LOGGING_CATEGORY(lifecycle, "studio.quendrel.Nerlo.lifecycle")
Q_LOGGING_CATEGORY(menuBar, "studio.quendrel.Nerlo.menuBar")
Q_LOGGING_CATEGORY(popover, "studio.quendrel.Nerlo.popover")
Q_LOGGING_CATEGORY(reminders, "studio.quendrel.Nerlo.reminders")
Q_LOGGING_CATEGORY(persistence, "studio.quendrel.Nerlo.persistence")
Q_LOGGING_CATEGORY(notifications, "studio.quendrel.Nerlo.notifications")
Q_LOGGING_CATEGORY(onboarding, "studio.quendrel.Nerlo.onboarding")
Q_LOGGING_CATEGORY(widget, "studio.quendrel.Nerlo.widget")
} // namespace Logger
