#pragma once

#include <QString>

namespace Nerlo::GraphemeText {

// User-perceived characters (grapheme clusters): "e" + U+0301 and a family of emoji joined by U+200D each
// count one, where QString::size counts UTF-16 units.
qsizetype count(const QString& text);

// The first `limit` user-perceived characters of `text`: whole clusters only, so a surrogate pair, a
// combining mark or a joined emoji sequence is never split. `text` itself when it is no longer.
QString truncated(const QString& text, qsizetype limit);

} // namespace Nerlo::GraphemeText
