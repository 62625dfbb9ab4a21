/*
 * Counts the characters a reader sees by letting ICU find the boundaries between them, with
 * root-locale rules so the device language plays no part.
 */
#include "game/i18n/TextLength.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

namespace game {

int TextLength::Graphemes(std::string_view utf8) {
    if (utf8.empty()) {
        return 0;
    }
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !breaks) {
        // Without break rules, code points are the next best count.
        return text.countChar32();
    }
    breaks->setText(text);
    int count = 0;
    // The start is not counted, only each boundary after it: "e" plus a combining accent has one,
    // giving 1.
    breaks->first();
    while (breaks->next() != icu::BreakIterator::DONE) {
        ++count;
    }
    return count;
}

}  // namespace game
