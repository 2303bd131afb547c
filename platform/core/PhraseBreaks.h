#pragma once

#include <QString>

namespace Nerlo {

// Japanese runs its words together, and Qt's line breaker, following Unicode's rules, breaks between any two
// kana or kanji: a narrow label would cut "お知らせします" or leave one kanji of "目標達成日数" on a line of its
// own. A translation marks where its lines may break with U+200B ZERO WIDTH SPACE, between phrases.

// A text anyone lays out wrapped goes through keepPhrasesTogether(); everything a screen reader, a tooltip or
// the clipboard takes goes through withoutPhraseMarks(), which is the one place the marks are taken out.

// Text ready to be laid out: where a text carries such marks, a U+2060 WORD JOINER between every two other
// neighbours keeps each phrase on one line, so lines break at the marks, at spaces and at line feeds only. A text
// without marks comes back as it is. For layout and painting only: what a user reads back, copies or hears
// comes from the text itself, through withoutPhraseMarks().
QString keepPhrasesTogether(const QString& text);

// The text without the marks and the joiners, as a reader, the clipboard or a store takes it.
QString withoutPhraseMarks(const QString& text);

} // namespace Nerlo
