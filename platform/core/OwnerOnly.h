#pragma once

#include <QLoggingCategory>
#include <QString>

namespace Nerlo {

// Files and folders that hold what the user recorded are the user's alone: a folder 0700, a file 0600.
namespace OwnerOnly {

// Makes the folder, and its missing parents as QDir::mkpath does; the folder itself is created with mode
// 0700 (never wider than the umask allows), and an existing one is restricted as by restrict(). False when
// there is no folder at `path` afterwards.
bool makeFolder(const QString& path, const QLoggingCategory& category);

// Takes away the group's and others' access to a file or a folder of the current user that an earlier
// build, or another program, left open to them, and says so in the log. What is missing, belongs to
// someone else, or is already the user's alone is left as it is. True when the mode was changed.
bool restrict(const QString& path, const QLoggingCategory& category);

} // namespace OwnerOnly

} // namespace Nerlo
