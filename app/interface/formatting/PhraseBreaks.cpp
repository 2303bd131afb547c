#include "PhraseBreaks.h"

#include "platform/core/LocalizedBundle.h"

#include <memory>
#include <unicode/brkiter.h>
#include <unicode/unistr.h>

namespace Nerlo {

namespace {

constexpr QChar phraseMark(0x200B);

// Loading the phrase dictionary is the costly part; one iterator per thread serves every text after.
icu::BreakIterator* phraseIterator() {
    thread_local const std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createLineInstance(icu::Locale("ja@lw=phrase"), status));
        if (U_FAILURE(status))
            made.reset();
        return made;
    }();
    return iterator.get();
}

} // namespace

QString markPhrases(const QString& text) {
    // The language the string tables answer in, which our own marked texts come from; cheap enough for every
    // layout, where reading the user defaults afresh is not.
    return markPhrases(text, LocalizedBundle::shared().currentLanguage());
}

QString markPhrases(const QString& text, const QString& languageCode) {
    if (languageCode != QLatin1String("ja") || text.size() < 2 || text.contains(phraseMark))
        return text;
    icu::BreakIterator* iterator = phraseIterator();
    if (!iterator)
        return text;
    // QString and icu::UnicodeString are both UTF-16, so ICU's offsets index the QString as they are.
    const icu::UnicodeString units(false, reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    iterator->setText(units);
    QString marked;
    marked.reserve(text.size() + text.size() / 2);
    qsizetype from = 0;
    for (int32_t at = iterator->next(); at != icu::BreakIterator::DONE && at < text.size(); at = iterator->next()) {
        marked.append(QStringView(text).mid(from, at - from));
        from = at;
        // After a space the line may break already; a mark there would only be read back.
        if (!text.at(at - 1).isSpace())
            marked.append(phraseMark);
    }
    marked.append(QStringView(text).mid(from));
    // The iterator keeps a pointer to the text, which goes out of scope here.
    iterator->setText(icu::UnicodeString());
    return marked;
}

} // namespace Nerlo
