#pragma once

#include <QHash>
#include <QStringList>
#include <optional>

namespace QuendrelKit::DesktopEntry {

// One argument of an Exec line: in double quotes, with '"', '`', '$' and '\' escaped by a backslash and
// '%' doubled, so no character of it can start another argument or a field code.
QString quoteExecArgument(const QString& argument);

// A value as a desktop file stores it: '\', newline, tab and carriage return escaped, and a leading
// space written as "\s".
QString escapeValue(const QString& value);
QString unescapeValue(const QString& value);

// The keys of one group ("Desktop Entry"), values still escaped; nothing when the file is not one.
std::optional<QHash<QString, QString>> readGroup(const QByteArray& file, const QString& group);

// The arguments of an (unescaped) Exec value; nothing when its quoting is broken.
std::optional<QStringList> splitExec(const QString& exec);

} // namespace QuendrelKit::DesktopEntry
