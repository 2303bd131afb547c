#pragma once

#include <QString>

namespace QuendrelKit::KitPaths {

// The kit's folder for one application: "quendrel-kit/<bundle identifier>" under $XDG_DATA_HOME (the
// temporary folder when the system names no data folder).
QString folder(const QString& bundleId);

// Creates `path` and its parents; `path` itself is left readable by the user alone, since it may hold
// the keychain's fallback file. False when it cannot be made.
bool makePrivateFolder(const QString& path);

} // namespace QuendrelKit::KitPaths
