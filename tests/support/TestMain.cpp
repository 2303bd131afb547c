/*
 * Gives the test process one temporary home folder and points HOME and the XDG variables into it.
 * A function-local static creates the folder on first use and keeps it for the life of the
 * process.
 */
#include "TestMain.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

namespace Nerlo::Testing {

namespace {

QTemporaryDir& home() {
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/nerlo-test-XXXXXX"));
    return folder;
}

} // namespace

void isolateUserFolders() {
    const QString root = home().path();
    // Creates each folder before exporting its path, replacing any value the variable already had.
    const auto point = [&](const char* variable, const QString& sub) {
        const QString path = root + sub;
        QDir().mkpath(path);
        ::setenv(variable, QFile::encodeName(path).constData(), 1);
    };
    point("HOME", QString());
    point("XDG_DATA_HOME", QStringLiteral("/.local/share"));
    point("XDG_CONFIG_HOME", QStringLiteral("/.config"));
    point("XDG_CACHE_HOME", QStringLiteral("/.cache"));
    point("XDG_STATE_HOME", QStringLiteral("/.local/state"));
}

QString isolatedHome() {
    return home().path();
}

} // namespace Nerlo::Testing
