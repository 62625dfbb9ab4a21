#pragma once

#include "engine/render/Screenshot.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class TextAlignment { Left, Center, Right };

// Turns UTF-8 text into white-on-transparent pictures with SDL2_ttf: the Noto font of each
// script (found by fontconfig), shaped per run with its script and direction, lines wrapped
// to a width and ordered for right-to-left languages.
class TextRasterizer {
public:
    static TextRasterizer& Instance();
    ~TextRasterizer();

    // Draws `text` with glyphs `pixelSize` high; wraps lines wider than maxWidth (0: never).
    // An empty text gives an empty image. False when no font can be opened.
    bool Render(std::string_view text, int pixelSize, int maxWidth, TextAlignment alignment,
                Picture& out);
    // The width and height Render would give, without drawing.
    bool Measure(std::string_view text, int pixelSize, int maxWidth, int& width, int& height);
    // True when the fonts chosen for the text have a glyph for every character.
    bool Covers(std::string_view text, int pixelSize = 24);
    // The font file fontconfig gives for a family (empty when none matches it).
    static std::string FontFile(std::string_view family, int* faceIndex = nullptr);

private:
    TextRasterizer();
    // The family's face, opened on first use, set to pixelSize (0: left at the size it has).
    TTF_Font* Font(const std::string& family, int pixelSize);
    int LineWidth(std::string_view line, int pixelSize);
    void Wrap(std::string_view text, int pixelSize, int maxWidth, std::vector<std::string>& lines);
    void WrapParagraph(std::string_view paragraph, int pixelSize, int maxWidth,
                       std::vector<std::string>& lines);

    bool ready_ = false;
    std::function<bool(const char*, char32_t)> coverage_;
    struct Face {
        TTF_Font* font = nullptr;
        int size = 0;
    };
    std::map<std::string, Face> fonts_;
    std::map<std::string, std::pair<std::string, int>> files_;
};

}  // namespace engine
