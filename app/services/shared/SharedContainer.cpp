/*
 * Resolves the per-user folder shared by the application and the widget, and reads files from it.
 * The app group name is stored once under a mutex. It is frozen on the first call to
 * appGroupIdentifier and joined to the generic data location. sharedContainerPath creates and
 * checks the folder on every call.
 */
#include "SharedContainer.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Logging.h"
#include "platform/core/OwnerOnly.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QStandardPaths>
#include <cerrno>
#include <sys/stat.h>

namespace Nerlo {

namespace {

// Function-local statics are built on first call, so the lock and the value exist before any
// thread uses them.
QMutex& bundleLock() {
    static QMutex lock;
    return lock;
}

std::optional<QString>& bundleValue() {
    static std::optional<QString> value;
    return value;
}

} // namespace

void setBundleAppGroup(std::optional<QString> value) {
    QMutexLocker locker(&bundleLock());
    bundleValue() = std::move(value);
}

QString appGroupIdentifierFrom(const std::optional<QString>& bundleValue) {
    if (!bundleValue || bundleValue->isEmpty() || *bundleValue == u"." || *bundleValue == u".." ||
        bundleValue->contains(QLatin1Char('/')) || bundleValue->contains(QChar(0)))
        return builtInAppGroupIdentifier;
    return *bundleValue;
}

QString appGroupIdentifier() {
    // The lambda runs once. A setBundleAppGroup call after this still stores its value, but
    // nothing reads it again.
    static const QString identifier = [] {
        QMutexLocker locker(&bundleLock());
        return appGroupIdentifierFrom(bundleValue());
    }();
    return identifier;
}

std::optional<QString> sharedContainerPath() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty() || !QDir().mkpath(base))
        return std::nullopt;
    const QString path = base + QLatin1Char('/') + appGroupIdentifier();
    const QByteArray name = QFile::encodeName(path);
    // A new folder gets mode 0700. An existing entry (EEXIST) is accepted here and then checked by
    // stat below.
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return std::nullopt;
    struct stat status {};
    if (::stat(name.constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return std::nullopt;
    // Made open to others by an earlier build: what the user drank is theirs alone.
    if (status.st_mode & 077)
        OwnerOnly::restrict(path, Logger::widget());
    return path;
}

QByteArray readSharedFile(const QString& path, qint64 maxSize) {
    struct stat status {};
    // When lstat fails, for example on a missing file, nothing is refused here and readRegular
    // decides.
    if (::lstat(QFile::encodeName(path).constData(), &status) == 0 && !S_ISREG(status.st_mode))
        throw FileFailure(FileError::notRegular, QStringLiteral("Not a regular file: %1").arg(path));
    // The check and the read can race with a replacement; the read refuses what is not regular again.
    return AtomicFile::readRegular(path, maxSize);
}

} // namespace Nerlo
