#pragma once

#include <string_view>

namespace game {

// How long a text looks: the characters a reader counts, not its bytes.
class TextLength {
public:
    // User-perceived characters (grapheme clusters) of UTF-8 text: a Devanagari syllable with
    // its vowel sign, or a letter with its combining accent, counts once.
    static int Graphemes(std::string_view utf8);
};

}  // namespace game
