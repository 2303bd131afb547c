#include "SymbolName.h"

#include <QTextBoundaryFinder>
#include <memory>
#include <optional>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

namespace Nerlo {

namespace {

char32_t scalarAt(const QString& text, qsizetype at) {
    const auto* units = reinterpret_cast<const UChar*>(text.utf16());
    UChar32 c = 0;
    int32_t offset = int32_t(at);
    U16_NEXT(units, offset, int32_t(text.size()), c);
    return char32_t(c);
}

// Whether a character has the Unicode Alphabetic property, from Qt's character data: letters, letter
// numbers, and the circled and squared Latin letters, which are symbols that Alphabetic takes in. Nothing
// where Qt's data cannot tell: a combining mark (Alphabetic takes some, such as vowel signs) or a character
// newer than Qt's tables.
std::optional<bool> alphabetic(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_NotAssigned:
        return std::nullopt;
    case QChar::Number_Letter:
        return true;
    case QChar::Symbol_Other:
        return (c >= 0x24B6 && c <= 0x24E9) || (c >= 0x1F130 && c <= 0x1F149) || (c >= 0x1F150 && c <= 0x1F169) ||
               (c >= 0x1F170 && c <= 0x1F189);
    default:
        return QChar::isLetter(c);
    }
}

// ICU's answer, for the texts Qt's data cannot settle. ICU costs the process its code and data pages once
// used, which the usual names ("drop", "cup.and.saucer.fill") and emoji never need.
bool startsEveryClusterWithALetterByIcu(const QString& icon) {
    UErrorCode status = U_ZERO_ERROR;
    const auto* units = reinterpret_cast<const UChar*>(icon.utf16());
    std::unique_ptr<UBreakIterator, decltype(&ubrk_close)> clusters(
        ubrk_open(UBRK_CHARACTER, "", units, int32_t(icon.size()), &status), &ubrk_close);
    if (U_FAILURE(status) || !clusters)
        return false;
    for (int32_t start = ubrk_first(clusters.get()); start != UBRK_DONE && start < icon.size();
         start = ubrk_next(clusters.get())) {
        if (!u_hasBinaryProperty(UChar32(scalarAt(icon, start)), UCHAR_ALPHABETIC))
            return false;
    }
    return true;
}

} // namespace

bool isSymbolName(const QString& icon) {
    if (icon.isEmpty())
        return false;
    if (scalarAt(icon, 0) >= 0x1F001)
        return false;
    if (icon.contains(QLatin1Char('.')))
        return true;

    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, icon);
    for (qsizetype start = 0; start >= 0 && start < icon.size(); start = clusters.toNextBoundary()) {
        const std::optional<bool> letter = alphabetic(scalarAt(icon, start));
        if (!letter)
            return startsEveryClusterWithALetterByIcu(icon);
        if (!*letter)
            return false;
    }
    return true;
}

} // namespace Nerlo
