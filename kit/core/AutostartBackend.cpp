/*
 * Keeps the login item as an XDG autostart desktop entry at filePath. status reads the file with a
 * size cap, parses its "Desktop Entry" group and checks the Exec, Hidden and GNOME-enable keys;
 * any read failure counts as not registered. registerItem checks the program, makes the folder and
 * writes a freshly built entry atomically. unregisterItem removes the file.
 */
#include "AutostartBackend.h"

#include "DesktopEntry.h"
#include "platform/core/AtomicFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>

namespace QuendrelKit {

namespace {

// Autostart files are a few lines; anything larger is not ours.
constexpr qint64 maxEntrySize = 64 * 1024;

} // namespace

AutostartBackend::AutostartBackend(QString desktopId, QString appName, QString program)
    : m_desktopId(std::move(desktopId)), m_appName(std::move(appName)), m_program(std::move(program)) {}

AutostartBackend AutostartBackend::forApplication() {
    // Falls back to the application name when no desktop file name was set, so the autostart
    // file's name still has a stem.
    QString desktopId = QGuiApplication::desktopFileName();
    if (desktopId.isEmpty())
        desktopId = QCoreApplication::applicationName();
    return AutostartBackend(desktopId, QGuiApplication::applicationDisplayName(),
                            QCoreApplication::applicationFilePath());
}

QString AutostartBackend::filePath() const {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart/") +
           m_desktopId + QStringLiteral(".desktop");
}

QByteArray AutostartBackend::entry(const QString& appName, const QString& program) {
    // Two layers of quoting: the program path is quoted as a single Exec argument, then the whole
    // Exec value is escaped as a desktop-entry string. A path with spaces such as /opt/My
    // App/nerlo therefore stays one first argument, followed by --login-item.
    const QString exec = DesktopEntry::quoteExecArgument(program) + u' ' + loginItemArgument;
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=%1\n"
                                        "Exec=%2\n"
                                        "X-GNOME-Autostart-enabled=true\n")
                             .arg(DesktopEntry::escapeValue(appName), DesktopEntry::escapeValue(exec));
    return text.toUtf8();
}

bool AutostartBackend::programExists() const {
    const QFileInfo info(m_program);
    return info.isFile() && info.isExecutable();
}

LaunchAtLoginStatus AutostartBackend::status() const {
    try {
        // The read is capped at maxEntrySize; a failure to read arrives as Nerlo::Failure and is
        // handled below as not registered.
        const auto keys = DesktopEntry::readGroup(Nerlo::AtomicFile::readRegular(filePath(), maxEntrySize),
                                                  QStringLiteral("Desktop Entry"));
        const auto isTrue = [&](const char* key) {
            return keys->value(QLatin1String(key)).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        };
        const auto isFalse = [&](const char* key) {
            return keys->value(QLatin1String(key)).compare(QLatin1String("false"), Qt::CaseInsensitive) == 0;
        };
        // keys is tested first, and the lambdas that dereference it run only after that test
        // passes. An Exec value that does not split into an argument list counts as not
        // registered, as does Hidden=true or an explicit GNOME disable.
        if (keys && DesktopEntry::splitExec(DesktopEntry::unescapeValue(keys->value(QStringLiteral("Exec")))) &&
            !isTrue("Hidden") && !isFalse("X-GNOME-Autostart-enabled"))
            return LaunchAtLoginStatus::enabled;
    } catch (const Nerlo::Failure&) {
        // No file, or not one we can read: not registered.
    }
    // An entry that is missing or switched off reads as notFound only when the executable itself
    // is gone.
    return programExists() ? LaunchAtLoginStatus::notRegistered : LaunchAtLoginStatus::notFound;
}

void AutostartBackend::registerItem() {
    if (!programExists())
        throw LaunchAtLoginSystemError(LaunchAtLogin::errorDomain, 2,
                                       QStringLiteral("The program %1 cannot be found.").arg(m_program));
    const QString path = filePath();
    try {
        // mkpath also succeeds when the folder already exists; a folder failure is reported under
        // code 3, like a failed write.
        if (!QDir().mkpath(QFileInfo(path).path()))
            throw Nerlo::Failure(QStringLiteral("The folder %1 cannot be made.").arg(QFileInfo(path).path()));
        Nerlo::AtomicFile::write(path, entry(m_appName, m_program));
    } catch (const Nerlo::Failure& failure) {
        throw LaunchAtLoginSystemError(LaunchAtLogin::errorDomain, 3, failure.text());
    }
}

void AutostartBackend::unregisterItem() {
    QFile file(filePath());
    // A file that is already absent is not an error, so unregistering twice succeeds.
    if (file.exists() && !file.remove())
        throw LaunchAtLoginSystemError(LaunchAtLogin::errorDomain, 4, file.errorString());
}

} // namespace QuendrelKit
