/*
 * Builds the kit's per-application folder path and creates folders that only their owner can open.
 */
#include "KitPaths.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace QuendrelKit::KitPaths {

QString folder(const QString& bundleId) {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // An empty location would give a path from the root.
    if (base.isEmpty())
        base = QDir::tempPath();
    return base + QStringLiteral("/quendrel-kit/") + bundleId;
}

bool makePrivateFolder(const QString& path) {
    if (!QDir().mkpath(path))
        return false;
    // Also applies to a folder that already exists, since mkpath succeeds then; parents keep their
    // permissions.
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace QuendrelKit::KitPaths
