/*
 * Creates and narrows the user's folders and files to owner-only modes with POSIX calls, logging
 * each change to the category the caller hands in. makeFolder() creates the folder with mode 0700
 * and then calls restrict(), so a folder that already existed loses group and other access too.
 */
#include "OwnerOnly.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace Nerlo::OwnerOnly {

bool makeFolder(const QString& path, const QLoggingCategory& category) {
    const QString parent = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(parent))
        return false;
    const QByteArray native = QFile::encodeName(path);
    // EEXIST is no failure: an existing folder goes on to be restricted.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    restrict(path, category);
    return QFileInfo(path).isDir();
}

bool restrict(const QString& path, const QLoggingCategory& category) {
    const QByteArray native = QFile::encodeName(path);
    struct stat status {};
    if (::stat(native.constData(), &status) != 0 || status.st_uid != ::getuid())
        return false;
    // Mode 0755 becomes 0700 and 0644 becomes 0600; a mode of 0600 or 0700 returns false at once.
    const mode_t mode = status.st_mode & 07777;
    if ((mode & 077) == 0)
        return false;
    // The owner's own bits stay: a folder the user can enter stays one they can enter.
    if (::chmod(native.constData(), mode & ~mode_t(077)) != 0) {
        qCWarning(category, "Could not make %s the user's alone (mode %o): %s", native.constData(), unsigned(mode),
                  std::strerror(errno));
        return false;
    }
    qCInfo(category, "Made %s the user's alone (mode %o was %o)", native.constData(), unsigned(mode & ~mode_t(077)),
           unsigned(mode));
    return true;
}

} // namespace Nerlo::OwnerOnly
