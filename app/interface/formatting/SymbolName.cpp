#include "SymbolName.h"

#include <memory>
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

} // namespace

bool isSymbolName(const QString& icon) {
    if (icon.isEmpty())
        return false;
    if (scalarAt(icon, 0) >= 0x1F001)
        return false;
    if (icon.contains(QLatin1Char('.')))
        return true;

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

} // namespace Nerlo
