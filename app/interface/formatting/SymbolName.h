#pragma once

#include <QString>

namespace Nerlo {

// Whether a drink's icon text names a symbol of the interface's icon set ("drop", "cup.and.saucer.fill")
// rather than being text to show as it is (an emoji). The popover, the settings and the desktop widget share it.
//
// Empty: text. A first character at U+1F001 or above (the emoji planes): text. Any full stop: a symbol.
// Otherwise a symbol exactly when every extended grapheme cluster starts with a letter (the Unicode
// Alphabetic property), so "drop2", "a b" and U+2615 are text.
bool isSymbolName(const QString& icon);

} // namespace Nerlo
