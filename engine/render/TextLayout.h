#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A stretch of text that one font shapes in one go: one script, one direction.
struct TextRun {
    std::string utf8;
    // ISO 15924 code for the shaper ("Latn", "Arab", "Hebr", "Deva", "Hani", ...).
    std::string script;
    // The font family that covers the script.
    std::string family;
    bool rightToLeft = false;
};

// Splits a line of text into runs in visual order (left to right on screen), ordered by the
// Unicode bidirectional algorithm (ICU) and cut where the script changes.
class TextLayout {
public:
    // Whether a font family has a glyph for a character.
    using Coverage = std::function<bool(const char* family, char32_t character)>;

    // With `covers`, punctuation and digits that the script's font lacks go to the default
    // font in runs of their own; without it they join the script around them.
    static std::vector<TextRun> VisualRuns(std::string_view utf8, const Coverage& covers = {});
    // The Noto family drawing a script (by ISO 15924 code).
    static const char* FamilyForScript(std::string_view script);
};

}  // namespace engine
