/*
 * Matches the desktop names in XDG_CURRENT_DESKTOP against a small table of known
 * notification-settings programs and resolves the first match to an absolute path.
 * openNotifications hands that command to the workspace to start detached.
 */
#include "SystemSettingsPanes.h"

#include "Workspace.h"

#include <QStandardPaths>

namespace QuendrelKit::SystemSettingsPanes {

std::optional<Command> notificationsPane() {
    struct Pane {
        QLatin1String desktop;
        QLatin1String program;
        QLatin1String argument;
    };
    static const Pane panes[] = {
        {QLatin1String("GNOME"), QLatin1String("gnome-control-center"), QLatin1String("notifications")},
        {QLatin1String("KDE"), QLatin1String("systemsettings"), QLatin1String("kcm_notifications")},
    };
    // A colon-separated list, most specific first ("ubuntu:GNOME").
    const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts);
    // Desktop names are tried in listed order, and the table is checked for each one. For
    // "ubuntu:GNOME", "ubuntu" matches nothing, then "GNOME" matches case-insensitively.
    for (const QString& desktop : desktops) {
        for (const Pane& pane : panes) {
            if (desktop.compare(pane.desktop, Qt::CaseInsensitive) != 0)
                continue;
            const QString program = QStandardPaths::findExecutable(pane.program);
            // The first matching desktop decides. If its program is not on PATH, the search ends
            // with nothing instead of trying later desktop names.
            if (program.isEmpty())
                return std::nullopt;
            return Command{program, {pane.argument}};
        }
    }
    return std::nullopt;
}

bool openNotifications(Workspace& workspace) {
    const auto command = notificationsPane();
    // Short-circuits: with no pane, the workspace is never asked.
    return command && workspace.startDetached(command->program, command->arguments);
}

} // namespace QuendrelKit::SystemSettingsPanes
