#pragma once

#include "platform/core/PhraseBreaks.h"

namespace Nerlo {

// A user's own text (a drink's name) cannot carry marks as our translations do: where it is laid out in a
// Japanese interface, ICU's phrase breaking ("ja@lw=phrase") finds its phrases and a mark goes between each two,
// so keepPhrasesTogether() breaks it between phrases too. In any other interface language, or for a text that
// already carries marks, the text comes back as it is.
QString markPhrases(const QString& text);
// The same for a given interface language code.
QString markPhrases(const QString& text, const QString& languageCode);

} // namespace Nerlo
