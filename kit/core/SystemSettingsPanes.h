#pragma once

#include <QStringList>
#include <optional>

namespace QuendrelKit {

class Workspace;

// The desktop's own settings panes. Only desktops whose settings program is known have a pane; the
// program is found on PATH and started with a fixed argument vector, never through a shell.
namespace SystemSettingsPanes {

struct Command {
    QString program; // absolute path
    QStringList arguments;
    bool operator==(const Command&) const = default;
};

// The notifications pane of the desktop named by XDG_CURRENT_DESKTOP: GNOME's or KDE's; nothing on any
// other desktop, or when the program is not installed.
std::optional<Command> notificationsPane();

// Starts the notifications pane; false when there is none or it could not be started.
bool openNotifications(Workspace& workspace);

} // namespace SystemSettingsPanes

} // namespace QuendrelKit
