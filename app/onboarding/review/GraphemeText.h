#pragma once

#include <QString>

namespace Nerlo::GraphemeText {

// The first `limit` user-perceived characters (grapheme clusters) of `text`: whole clusters only, so a
// surrogate pair, a combining mark or a joined emoji sequence is never split, where QString::left counts
// UTF-16 units. `text` itself when it is no longer.
QString truncated(const QString& text, qsizetype limit);

} // namespace Nerlo::GraphemeText
