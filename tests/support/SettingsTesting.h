#pragma once

#include "platform/core/JsonSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <memory>

namespace Nerlo::Testing {

// The settings file read back as the next run would read it. QSettings answers for a file it has written
// or read in this process from its own copy of the values, never reaching the decoder; a copy of the file
// under a new name is read from disk.
inline std::unique_ptr<QSettings> rereadFromDisk(const QString& path) {
    const QFileInfo file(path);
    const QString copy =
        file.dir().filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".json"));
    if (!QFile::copy(path, copy))
        qWarning("The settings file %s could not be copied", qUtf8Printable(path));
    return JsonSettings::openFile(copy);
}

} // namespace Nerlo::Testing
