#include "AppVersion.h"

#include <QStringList>

namespace QuendrelKit::AppVersion {

namespace {

// Tabs and the Unicode space separators, but no line breaks.
bool isBlank(char32_t c) {
    return c == U'\t' || QChar::category(c) == QChar::Separator_Space;
}

// Every space separator is in the Basic Multilingual Plane, so the text is trimmed unit by unit. The result
// is a slice of the text, never rebuilt from code points: QString::fromUcs4 reads a leading U+FEFF as a
// byte-order mark and drops it, and the rule keeps it.
QString trimmedBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin].unicode()))
        ++begin;
    while (end > begin && isBlank(text[end - 1].unicode()))
        --end;
    return text.mid(begin, end - begin);
}

// The piece's leading run of numerals written back in decimal; "0" when the run is not a decimal
// integer that fits 64 bits (other scripts' numerals, fractions, or too many digits); nothing when the
// piece does not start with a numeral.
std::optional<QString> leadingNumber(const QString& piece) {
    QString run;
    for (const char32_t c : piece.toUcs4()) {
        if (!QChar::isNumber(c))
            break;
        run += QChar::fromUcs4(c);
    }
    if (run.isEmpty())
        return std::nullopt;
    for (const QChar c : std::as_const(run)) {
        if (c < u'0' || c > u'9')
            return QStringLiteral("0");
    }
    bool ok = false;
    const qint64 value = run.toLongLong(&ok);
    return ok ? QString::number(value) : QStringLiteral("0");
}

} // namespace

QString normalize(const std::optional<QString>& version) {
    if (!version)
        return fallback;
    const QString trimmed = trimmedBlanks(*version);
    if (trimmed.isEmpty())
        return fallback;
    QStringList pieces = trimmed.split(u'.', Qt::SkipEmptyParts);
    if (pieces.size() > 3)
        pieces.resize(3);
    if (pieces.isEmpty())
        return fallback;
    QStringList numbers;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const auto number = leadingNumber(pieces[i]);
        if (!number && i == 0)
            return fallback;
        numbers.append(number.value_or(QStringLiteral("0")));
    }
    while (numbers.size() < 3)
        numbers.append(QStringLiteral("0"));
    return numbers.join(u'.');
}

QString current(const BundleInfo& mainBundle) {
    return normalize(mainBundle.shortVersion);
}

} // namespace QuendrelKit::AppVersion
