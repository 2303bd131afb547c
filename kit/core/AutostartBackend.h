#pragma once

#include "LaunchAtLogin.h"

namespace QuendrelKit {

// The login item as the desktop keeps it: an autostart file "$XDG_CONFIG_HOME/autostart/<desktop
// id>.desktop" whose Exec line starts the program with "--login-item", the argument that marks a login
// launch. The file is written atomically; nothing here goes through a shell.
//   status: enabled while the file parses and is neither Hidden nor switched off for GNOME
//   ("X-GNOME-Autostart-enabled=false"); notFound when the program is missing; otherwise notRegistered.
//   The desktop never asks for approval.
class AutostartBackend final : public LaunchAtLoginBackend {
public:
    static constexpr QLatin1String loginItemArgument{"--login-item"};

    AutostartBackend(QString desktopId, QString appName, QString program);
    // The running application: its desktop file name (else its application name), display name and
    // executable.
    static AutostartBackend forApplication();

    LaunchAtLoginStatus status() const override;
    // Throws LaunchAtLoginSystemError: code 2 when the program is missing, 3 when the file cannot be
    // written, 4 when it cannot be removed.
    void registerItem() override;
    void unregisterItem() override;

    QString filePath() const;
    // The whole file for `program`.
    static QByteArray entry(const QString& appName, const QString& program);

private:
    bool programExists() const;

    QString m_desktopId;
    QString m_appName;
    QString m_program;
};

} // namespace QuendrelKit
