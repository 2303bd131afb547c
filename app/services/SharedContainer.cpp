/*
 * Resolves the app group identifier and creates the shared folder named after it. The identifier
 * comes from a bundle value stored under a mutex by setBundleAppGroup; appGroupIdentifier reads it
 * once and caches the result for the whole process, so a value set after that first call is never
 * seen. sharedContainerPath then builds the folder beneath the generic data location.
 */
#include "SharedContainer.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QStandardPaths>
#include <cerrno>
#include <sys/stat.h>

namespace Nerlo {

namespace {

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

// Falls back to the built-in identifier for none, empty, "." or "..", a slash or a NUL, so the
// result is always a single folder name: "a/b" yields builtInAppGroupIdentifier.
QString appGroupIdentifierFrom(const std::optional<QString>& bundleValue) {
    if (!bundleValue || bundleValue->isEmpty() || *bundleValue == u"." || *bundleValue == u".." ||
        bundleValue->contains(QLatin1Char('/')) || bundleValue->contains(QChar(0)))
        return builtInAppGroupIdentifier;
    return *bundleValue;
}

QString appGroupIdentifier() {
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
    // An existing entry (EEXIST) is accepted here, but the stat below still requires a directory,
    // so a plain file at the path yields none.
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return std::nullopt;
    struct stat status {};
    if (::stat(name.constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return std::nullopt;
    return path;
}

} // namespace Nerlo
