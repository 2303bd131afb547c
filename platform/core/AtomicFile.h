#pragma once

#include "Failure.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace Nerlo {

enum class FileError { notFound, notRegular, tooLarge, readFailed, writeFailed };
using FileFailure = CodedFailure<FileError>;

namespace AtomicFile {

// What a write must outlast. A file in the runtime folder need only outlast the process that writes it:
// the folder, and the session it serves, are gone after a power cut anyway, so its writes skip the fsyncs.
enum class Durability { powerCut, processEnd };

// Replaces the file at `path` with `data` so that a reader sees either the old or the new content, and
// the new content survives a power cut once this returns: a temporary file whose name starts with "."
// and carries no extension, fsync, rename over the target, fsync of the folder. Throws FileFailure
// (writeFailed) when any step fails, a failed fsync included; the old file is then left as it was. With
// Durability::processEnd the two fsyncs are left out: readers still see the old or the new content, and so
// does a later process once this one has been killed, but a power cut may take the change back.
void write(const QString& path, const QByteArray& data, Durability durability = Durability::powerCut);

// True for the name of the temporary file write() makes beside its target: a write in progress, or one a
// killed writer left, never content of its own.
bool isTemporaryName(QStringView fileName);

// Reads a regular file of at most `maxSize` bytes. Links, FIFOs and devices are refused without being
// opened for reading (notRegular); a larger file is tooLarge; a missing one notFound.
QByteArray readRegular(const QString& path, qint64 maxSize);

// Test seam: the next write() in the process fails at `step` with `error`, as if that system call had
// failed (a full disk, an I/O error), whoever runs the test.
enum class Step { write, fsync };
void failNext(Step step, int error);

// Test seam: the next write() in the process first calls `hook` on the thread that writes, which can hold it
// there as a slow disk would.
void beforeNextWrite(std::function<void()> hook);

} // namespace AtomicFile

} // namespace Nerlo
