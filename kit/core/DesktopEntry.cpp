/*
 * Helpers for desktop entry files. `quoteExecArgument` quotes one argument and `splitExec` splits
 * a quoted Exec line back into arguments. `escapeValue` and `unescapeValue` handle the string
 * escapes of a value, and `unescapeValue` leaves any other backslash pair for `splitExec` to read.
 * `readGroup` collects the keys of one group and rejects malformed lines.
 */
#include "DesktopEntry.h"

namespace QuendrelKit::DesktopEntry {

// Always wraps in double quotes, puts a backslash before " ` $ and \, and doubles %; for example,
// a$b%c becomes "a\$b%%c".
QString quoteExecArgument(const QString& argument) {
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    return quoted + u'"';
}

QString escapeValue(const QString& value) {
    QString escaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == u'\\')
            escaped += QStringLiteral("\\\\");
        else if (c == u'\n')
            escaped += QStringLiteral("\\n");
        else if (c == u'\t')
            escaped += QStringLiteral("\\t");
        else if (c == u'\r')
            escaped += QStringLiteral("\\r");
        else if (c == u' ' && i == 0)
            escaped += QStringLiteral("\\s");
        else
            escaped += c;
    }
    return escaped;
}

QString unescapeValue(const QString& value) {
    QString plain;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A backslash at the very end has no pair and is kept as it is.
        if (c != u'\\' || i + 1 == value.size()) {
            plain += c;
            continue;
        }
        const QChar next = value.at(++i);
        if (next == u's')
            plain += u' ';
        else if (next == u'n')
            plain += u'\n';
        else if (next == u't')
            plain += u'\t';
        else if (next == u'r')
            plain += u'\r';
        else if (next == u'\\')
            plain += u'\\';
        else
            plain += QString{u'\\', next}; // not a string escape: left for the Exec quoting
    }
    return plain;
}

// Returns nothing for a header without a closing ], for a line with no '=' or an empty key, or
// when the group never appears. Lines outside the group are still checked, a group seen twice is
// merged, and a repeated key keeps its last value.
std::optional<QHash<QString, QString>> readGroup(const QByteArray& file, const QString& group) {
    const QString text = QString::fromUtf8(file);
    QHash<QString, QString> keys;
    bool inGroup = false;
    bool found = false;
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            if (!line.endsWith(u']'))
                return std::nullopt;
            inGroup = line.mid(1, line.size() - 2) == group;
            found = found || inGroup;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // -1 means no '=', and 0 means an empty key.
        if (equals <= 0)
            return std::nullopt;
        if (inGroup)
            keys.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    if (!found)
        return std::nullopt;
    return keys;
}

std::optional<QStringList> splitExec(const QString& exec) {
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (quoted) {
            if (c == u'"') {
                quoted = false;
            } else if (c == u'\\') {
                if (i + 1 == exec.size())
                    return std::nullopt;
                const QChar next = exec.at(++i);
                if (next != u'"' && next != u'`' && next != u'$' && next != u'\\')
                    return std::nullopt;
                current += next;
            } else if (c == u'%' && i + 1 < exec.size() && exec.at(i + 1) == u'%') {
                current += u'%';
                ++i;
            } else {
                current += c;
            }
            continue;
        }
        // Runs of spaces add no empty arguments because `inArgument` is false between them, while
        // "" sets it and yields an empty argument.
        if (c == u' ') {
            if (inArgument)
                arguments << current;
            current.clear();
            inArgument = false;
        } else if (c == u'"') {
            quoted = true;
            inArgument = true;
        } else if (c == u'%' && i + 1 < exec.size() && exec.at(i + 1) == u'%') {
            current += u'%';
            inArgument = true;
            ++i;
        } else {
            current += c;
            inArgument = true;
        }
    }
    // An unclosed quote, or a line with no arguments at all, gives nothing.
    if (quoted)
        return std::nullopt;
    if (inArgument)
        arguments << current;
    if (arguments.isEmpty())
        return std::nullopt;
    return arguments;
}

} // namespace QuendrelKit::DesktopEntry
