#pragma once

#include <QString>

namespace Nerlo {

// Japanese runs its words together, and Qt's line breaker, following Unicode's rules, breaks between any two
// kana or kanji: a narrow label would cut "お知らせします" or leave one kanji of "目標達成日数" on a line of its
// own. A translation marks where its lines may break with U+200B ZERO WIDTH SPACE, between phrases.

// A text anyone lays out wrapped goes through keepPhrasesTogether(); everything a screen reader, a tooltip or
// the clipboard takes goes through withoutPhraseMarks(), which is the one place the marks are taken out.

// A figure is one word in every language, and its unit goes with it where a no-break space joins them: no line
// ends inside "3.270 ml". Qt's line breaker offers a break after the first digit of a figure that opens a text or a
// line ("3." / "270 ml", "1," / "250 %").

// Text ready to be laid out: where a text carries such marks, a U+2060 WORD JOINER between every two other
// neighbours keeps each phrase on one line, so lines break at the marks, at spaces and at line feeds only. In any
// text a joiner after each group or decimal separator between two digits keeps each figure on one line; a text
// without marks or figures comes back as it is. For layout and painting only: what a user reads back, copies or
// hears comes from the text itself, through withoutPhraseMarks().
QString keepPhrasesTogether(const QString& text);

// The text without the marks and the joiners, as a reader, the clipboard or a store takes it.
QString withoutPhraseMarks(const QString& text);

} // namespace Nerlo
