#pragma once

#include <QLatin1String>
#include <QString>
#include <optional>

// The folder the tray application and the desktop widget share, and nothing else on disk. Both
// executables link this and resolve the folder the same way.
namespace Nerlo {

// The identifier used when the executable's bundle-info record names no usable app group. Linux has no
// developer team, so the prefix only keeps the folder name in the shape a configured one has.
inline constexpr QLatin1String builtInAppGroupIdentifier{"QUENDREL.studio.quendrel.Nerlo"};

// Each executable hands in its bundle-info record's "QuendrelAppGroup" at start, before anything touches
// the container; the value is read once, on the first use of appGroupIdentifier(), and a later call
// changes nothing for the rest of the process.
void setBundleAppGroup(std::optional<QString> value);

// The bundle's value when it is a usable folder name, else the built-in identifier. Empty text, "." and
// ".." or a text holding "/" would put the container somewhere other than a folder of its own.
QString appGroupIdentifierFrom(const std::optional<QString>& bundleValue);

// Computed on first use, then kept for the life of the process; safe from any thread.
QString appGroupIdentifier();

// "$XDG_DATA_HOME/<identifier>", created with mode 0700 when missing and restricted to the user when found
// open to others. Looked up anew by every operation on the shared files, so nothing caches a folder that
// has gone; none when it cannot be had, and then every shared operation quietly does nothing.
std::optional<QString> sharedContainerPath();

// Reads a shared file of at most `maxSize` bytes. Anything but a regular file (a link, a FIFO, a device,
// a folder) is refused before it is opened at all: opening a FIFO or a device can block or have effects
// of its own, and any program of the user can put one there. Throws FileFailure.
QByteArray readSharedFile(const QString& path, qint64 maxSize);

} // namespace Nerlo
