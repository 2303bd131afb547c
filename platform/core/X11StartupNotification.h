#pragma once

#include <QByteArray>
#include <QString>

// The launch feedback of the X11 startup-notification protocol: a launcher that starts a program with a
// startup id shows a busy cursor (or a "starting" task-bar entry) until a "remove" message with that id
// reaches the root window. A start of Nerlo that finds Nerlo running hands its id over and ends at once,
// showing no window; the running Nerlo ends the feedback for it.
namespace Nerlo::X11StartupNotification {

// The protocol's text for the end of a start: `remove: ID=<id>`, the id's blanks, quotes and backslashes
// escaped with a backslash so that it stays one value. Empty when the id is empty or holds a control
// character, which no launcher writes and which could cut the message short.
QByteArray removeMessage(const QString& startupId);

// Sends removeMessage(startupId) to the root window of `displayName` (DISPLAY when empty), through a
// connection of its own. False, with a warning, when there is nothing to send or no X server answers.
bool complete(const QString& startupId, const QByteArray& displayName = {});

} // namespace Nerlo::X11StartupNotification
