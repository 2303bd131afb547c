#include "PhraseBreaks.h"

namespace Nerlo {

namespace {

constexpr QChar phraseMark(0x200B);
constexpr QChar wordJoiner(0x2060);

// Where a line may break already (a mark, a space, a soft hyphen), or a joiner of its own kind.
bool keepsItsBreak(QChar c) {
    return c.isSpace() || c.category() == QChar::Other_Format;
}

// Punctuation that never starts a line, and that never ends one: the line breaker keeps it with its
// neighbour anyway. A joiner there would only cost the kerning between the two, as the joiner comes from
// another face and splits the run (a kana before "。" stands 1.5 px further off).
bool neverStartsALine(QChar c) {
    static const QString closing = QStringLiteral("、。，．」』）】〕〉》！？：；・,.!?:;)]}%");
    return closing.contains(c) || c.category() == QChar::Punctuation_Close;
}

bool neverEndsALine(QChar c) {
    static const QString opening = QStringLiteral("「『（【〔〈《([{");
    return opening.contains(c) || c.category() == QChar::Punctuation_Open;
}

// The marks inside a figure after which Qt's breaker may end a line: the group and decimal separators. French
// groups with a narrow no-break space, at which no line breaks.
bool partsDigits(QChar c) {
    return c == u'.' || c == u',';
}

QString keepFiguresTogether(const QString& text) {
    QString joined;
    qsizetype copied = 0;
    for (qsizetype i = 1; i + 1 < text.size(); ++i) {
        if (!partsDigits(text.at(i)) || !text.at(i - 1).isDigit() || !text.at(i + 1).isDigit())
            continue;
        joined.append(QStringView(text).mid(copied, i + 1 - copied));
        joined.append(wordJoiner);
        copied = i + 1;
    }
    if (copied == 0)
        return text;
    joined.append(QStringView(text).mid(copied));
    return joined;
}

} // namespace

QString keepPhrasesTogether(const QString& text) {
    if (!text.contains(phraseMark))
        return keepFiguresTogether(text);
    QString joined;
    joined.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        joined.append(c);
        if (i + 1 == text.size())
            break;
        const QChar next = text.at(i + 1);
        // Never inside a surrogate pair, nor between a character and its combining mark.
        if (keepsItsBreak(c) || keepsItsBreak(next) || c.isHighSurrogate() || next.isMark() || neverStartsALine(next) ||
            neverEndsALine(c))
            continue;
        joined.append(wordJoiner);
    }
    return joined;
}

QString withoutPhraseMarks(const QString& text) {
    QString plain = text;
    plain.remove(phraseMark);
    plain.remove(wordJoiner);
    return plain;
}

} // namespace Nerlo
