#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QStringView>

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

// Text another program handed over (a link, a start token), fit to stand inside one log line: a backslash,
// a control character, a line or paragraph separator, an invisible format character and a lone surrogate
// are written as escapes ("\\", "\n", "\x1b", "\u202e"), so such text can neither start a line of its
// own, which would read as one Nerlo wrote, nor hide or reorder what follows it.
QString escaped(QStringView text);
} // namespace Logger
