/*
 * Fills printf-style placeholders in looked-up texts by a scan of its own, so no text reaches a
 * formatter. fillPlaceholders walks the text once: ordinary characters are copied, "%%" becomes
 * "%", and each recognised conversion is replaced by an argument. localizedFormat feeds it the
 * text that localizedString gives for a key, or for a key and a count.
 */
#include "LocalizedFormat.h"

#include "platform/core/LocalizedBundle.h"

namespace Nerlo {

namespace {

// The length of the conversion at `at` (just after the "%"), or 0 when none starts there.
qsizetype conversionLength(const QString& text, qsizetype at) {
    // Matched only at `at`; any other conversion ("%s", "%lu") gives 0 and stays as text.
    static const QLatin1String conversions[] = {QLatin1String("@"), QLatin1String("lld"), QLatin1String("ld"),
                                                QLatin1String("d")};
    for (const QLatin1String& conversion : conversions) {
        if (QStringView(text).mid(at).startsWith(conversion))
            return conversion.size();
    }
    return 0;
}

} // namespace

QString fillPlaceholders(const QString& text, const QStringList& arguments) {
    QString result;
    result.reserve(text.size());
    qsizetype next = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        // A "%" as the last character has nothing after it and is copied as it is.
        if (c != u'%' || i + 1 >= text.size()) {
            result.append(c);
            ++i;
            continue;
        }
        if (text.at(i + 1) == u'%') {
            result.append(u'%');
            i += 2;
            continue;
        }
        // Positional: digits, then "$".
        qsizetype j = i + 1;
        int position = 0;
        // The cap stops the digit run once the number reaches 100 or more, so "%1000$@" stops
        // before its last 0, finds no "$" there, and stays as text.
        while (j < text.size() && text.at(j).isDigit() && position < 100) {
            position = position * 10 + text.at(j).digitValue();
            ++j;
        }
        qsizetype index = -1;
        qsizetype start = i + 1;
        // Only digits right after the "%", then a "$", counting from 1, make a positional
        // placeholder: "%2$@" takes arguments[1]. "%0$@" and "%5d" are treated as sequential, and
        // since no conversion starts right after their "%", they stay as text.
        if (j > i + 1 && j < text.size() && text.at(j) == u'$' && position >= 1) {
            index = position - 1;
            start = j + 1;
        } else {
            index = next;
        }
        const qsizetype length = conversionLength(text, start);
        // An unknown conversion or an index past the arguments copies only the "%" and goes on
        // from the next character.
        if (length == 0 || index >= arguments.size()) {
            result.append(c);
            ++i;
            continue;
        }
        result.append(arguments.at(index));
        // Only sequential placeholders advance the counter, so in "%2$@ %@" the second takes
        // arguments[0].
        if (start == i + 1)
            ++next;
        i = start + length;
    }
    return result;
}

QString localizedFormat(const QString& key, const QStringList& arguments) {
    return fillPlaceholders(localizedString(key), arguments);
}

QString localizedFormat(const QString& key, qint64 count, const QStringList& arguments) {
    return fillPlaceholders(localizedString(key, count), arguments);
}

} // namespace Nerlo
