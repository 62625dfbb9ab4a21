/*
 * Text becomes pixels here in stages: Wrap breaks a string into lines, TextLayout cuts a line into
 * runs of one script and direction, and Font supplies the face that measures or draws a run.
 * Measure and Render go through the same Wrap, LineWidth and line height, so their sizes agree
 * except that Render's picture is at least one pixel wide. One face is kept per family and resized
 * in place, which makes size, direction and script shared state that must be set again before a
 * run is measured or drawn. Font remembers failed lookups as well as found files.
 */
#include "engine/render/TextRasterizer.h"

#include "engine/core/Log.h"
#include "engine/render/TextLayout.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// Lines of wrapped text sit this far apart, as a share of the glyph size.
constexpr float kLineSpacing = 1.25f;
// Glyph coverage does not depend on size: a face is asked at whatever size it has, and one
// opened only to ask gets this one.
constexpr int kCoverageProbeSize = 24;

// Tests single bytes, which is enough in UTF-8: a no-break space (U+00A0) is the bytes C2 A0,
// matches neither, and so stays inside its word.
bool IsBreakSpace(char c) {
    return c == ' ' || c == '\t';
}

// Splits UTF-8 into code points' byte lengths.
size_t Utf8Length(unsigned char lead) {
    // The lead byte's top bits give the length: 0xC3 >> 5 is 6, so two bytes; 0xE4 >> 4 is 0xE, so
    // three.
    if (lead < 0x80) {
        return 1;
    }
    if ((lead >> 5) == 0x6) {
        return 2;
    }
    if ((lead >> 4) == 0xE) {
        return 3;
    }
    // Whatever is left counts as four, even a stray continuation byte such as 0x80, so callers
    // have to limit the result to the bytes they have.
    return 4;
}

}  // namespace

TextRasterizer& TextRasterizer::Instance() {
    // Built on the first call and destroyed at exit. The maps and faces have no lock, so calls
    // must not overlap between threads.
    static TextRasterizer instance;
    return instance;
}

TextRasterizer::TextRasterizer() {
    // Size 0 leaves an open face as it is, so a coverage question during layout costs no resize. A
    // family without a file of its own answers for the Noto Sans face opened in its place.
    coverage_ = [this](const char* family, char32_t c) {
        TTF_Font* font = Font(family, 0);
        return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(c));
    };
}

TextRasterizer::~TextRasterizer() {
    // Faces are closed before TTF_Quit, which shuts down the library they belong to. An entry
    // holds null when its family could not be opened.
    for (auto& [family, face] : fonts_) {
        if (face.font) {
            TTF_CloseFont(face.font);
        }
    }
    if (ready_) {
        TTF_Quit();
    }
    // Frees fontconfig's configuration, which it keeps for the whole process otherwise.
    FcFini();
}

std::string TextRasterizer::FontFile(std::string_view family, int* faceIndex) {
    std::string result;
    FcPattern* pattern = FcPatternCreate();
    // The view may not end in a zero byte, so it goes through a std::string; that temporary lasts
    // until the call returns, and fontconfig keeps its own copy.
    FcPatternAddString(pattern, FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(std::string(family).c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
    // FcFontMatch expects a pattern that has been through both substitutions, first the user's
    // configuration rules and then the defaults for what is still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult status = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &status);
    if (match) {
        FcChar8* matchedFamily = nullptr;
        FcChar8* file = nullptr;
        // fontconfig always answers something; only the family asked for will do.
        if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            std::string_view(reinterpret_cast<const char*>(matchedFamily)) == family) {
            // The strings belong to the matched pattern, so the path is copied before
            // FcPatternDestroy frees it.
            result = reinterpret_cast<const char*>(file);
            // A collection file (.ttc) holds several faces and the index says which; it stays 0 if
            // the pattern names none.
            int index = 0;
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            if (faceIndex) {
                *faceIndex = index;
            }
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return result;
}

TTF_Font* TextRasterizer::Font(const std::string& family, int pixelSize) {
    // SDL_ttf starts on first use. A failure leaves ready_ false, so the next call tries again.
    if (!ready_) {
        if (TTF_Init() != 0) {
            Log::Error("SDL_ttf: {}", TTF_GetError());
            return nullptr;
        }
        ready_ = true;
    }
    // An entry may hold a null font: that family has failed before, and null is returned without
    // another search or log line.
    auto it = fonts_.find(family);
    if (it != fonts_.end()) {
        Face& face = it->second;
        // One face a font, set to each size as it is drawn: a face per size would hold its
        // tables again (a CJK font's run to megabytes), and texts are cached as textures, so
        // sizes change seldom.
        if (face.font && pixelSize > 0 && face.size != pixelSize) {
            // The size is recorded only when the change succeeds, so a failed one is tried again
            // on the next request.
            if (TTF_SetFontSize(face.font, pixelSize) == 0) {
                face.size = pixelSize;
            }
        }
        return face.font;
    }
    if (pixelSize <= 0) {
        pixelSize = kCoverageProbeSize;
    }
    auto file = files_.find(family);
    if (file == files_.end()) {
        int index = 0;
        std::string path = FontFile(family, &index);
        // Noto Sans itself is left out of the fallback, which would only repeat the same search.
        if (path.empty() && family != "Noto Sans") {
            Log::Warning("no font \"{}\"; falling back to Noto Sans", family);
            path = FontFile("Noto Sans", &index);
        }
        // Stored under the family asked for, even when the path is the fallback's or empty.
        file = files_.emplace(family, std::make_pair(path, index)).first;
    }
    TTF_Font* font = nullptr;
    if (!file->second.first.empty()) {
        font = TTF_OpenFontIndex(file->second.first.c_str(), pixelSize, file->second.second);
        if (!font) {
            Log::Error("cannot open font {}: {}", file->second.first, TTF_GetError());
        }
    }
    // A null font is stored too; that is what stops a missing family from being opened again for
    // each run.
    fonts_.emplace(family, Face{font, pixelSize});
    return font;
}

int TextRasterizer::LineWidth(std::string_view line, int pixelSize) {
    int total = 0;
    // Adds up the runs' widths: runs of 40 and 25 pixels make a line of 65. A run without a face,
    // or one that cannot be measured, adds nothing.
    for (const TextRun& run : TextLayout::VisualRuns(line, coverage_)) {
        TTF_Font* font = Font(run.family, pixelSize);
        if (!font) {
            continue;
        }
        // The face still has the direction and script of the last run it served, and both affect
        // shaping and so the width.
        TTF_SetFontDirection(font, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
        TTF_SetFontScriptName(font, run.script.c_str());
        int w = 0;
        int h = 0;
        if (TTF_SizeUTF8(font, run.utf8.c_str(), &w, &h) == 0) {
            total += w;
        }
    }
    return total;
}

void TextRasterizer::WrapParagraph(std::string_view paragraph, int pixelSize, int maxWidth,
                                   std::vector<std::string>& lines) {
    // Words, with a word wider than the line (CJK has no spaces) cut into characters.
    std::vector<std::string> pieces;
    // Runs parallel to pieces: whether a space stood before that piece. Several spaces or tabs
    // count as one.
    std::vector<bool> spaceBefore;
    bool pendingSpace = false;
    size_t i = 0;
    while (i < paragraph.size()) {
        if (IsBreakSpace(paragraph[i])) {
            pendingSpace = true;
            ++i;
            continue;
        }
        size_t end = i;
        while (end < paragraph.size() && !IsBreakSpace(paragraph[end])) {
            end += Utf8Length(static_cast<unsigned char>(paragraph[end]));
        }
        // On a cut-off last character `end` can lie past the paragraph; substr limits the length
        // and the outer loop then ends.
        std::string_view word = paragraph.substr(i, end - i);
        if (LineWidth(word, pixelSize) <= maxWidth) {
            pieces.emplace_back(word);
            spaceBefore.push_back(pendingSpace);
        } else {
            for (size_t k = 0; k < word.size();) {
                // Limited to the bytes left, since a broken lead byte may claim more than the word
                // holds.
                size_t n =
                    std::min(Utf8Length(static_cast<unsigned char>(word[k])), word.size() - k);
                pieces.emplace_back(word.substr(k, n));
                // Only the first character takes over the word's space; the others must join
                // without one.
                spaceBefore.push_back(k == 0 && pendingSpace);
                k += n;
            }
        }
        pendingSpace = false;
        i = end;
    }
    std::string current;
    // Fills lines greedily. With maxWidth 100, pieces of 40 and 50 and a space of 10 make exactly
    // 100 and share a line; the next piece starts a new one. Spaces at a break are dropped.
    for (size_t p = 0; p < pieces.size(); ++p) {
        std::string candidate =
            current.empty() ? pieces[p] : current + (spaceBefore[p] ? " " : "") + pieces[p];
        // An empty line takes any piece, even one wider than maxWidth; otherwise an empty line
        // would be pushed ahead of it.
        if (current.empty() || LineWidth(candidate, pixelSize) <= maxWidth) {
            current = std::move(candidate);
        } else {
            lines.push_back(std::move(current));
            current = pieces[p];
        }
    }
    if (!current.empty()) {
        lines.push_back(std::move(current));
    }
}

void TextRasterizer::Wrap(std::string_view text, int pixelSize, int maxWidth,
                          std::vector<std::string>& lines) {
    size_t start = 0;
    // The `<=` lets a trailing newline count: with no width limit, "a\n" gives the lines "a" and
    // "".
    while (start <= text.size()) {
        size_t newline = text.find('\n', start);
        std::string_view paragraph = text.substr(
            start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
        // A paragraph that fits is kept byte for byte, with its runs of spaces; only one that is
        // wrapped has them collapsed.
        if (maxWidth <= 0 || LineWidth(paragraph, pixelSize) <= maxWidth) {
            lines.emplace_back(paragraph);
        } else {
            WrapParagraph(paragraph, pixelSize, maxWidth, lines);
        }
        if (newline == std::string_view::npos) {
            break;
        }
        start = newline + 1;
    }
}

bool TextRasterizer::Measure(std::string_view text, int pixelSize, int maxWidth, int& width,
                             int& height) {
    width = 0;
    height = 0;
    if (text.empty()) {
        return true;
    }
    // The default font stands for all of them: without it the call fails, while another family
    // that is missing only leaves its runs out.
    if (!Font("Noto Sans", pixelSize)) {
        return false;
    }
    std::vector<std::string> lines;
    Wrap(text, pixelSize, maxWidth, lines);
    for (const std::string& line : lines) {
        width = std::max(width, LineWidth(line, pixelSize));
    }
    // The fraction is cut off: size 22 gives 27.5 and so 27. Render must compute the same value or
    // the heights drift apart.
    int lineHeight = static_cast<int>(static_cast<float>(pixelSize) * kLineSpacing);
    height = lineHeight * static_cast<int>(lines.size());
    return true;
}

bool TextRasterizer::Render(std::string_view text, int pixelSize, int maxWidth,
                            TextAlignment alignment, Picture& out) {
    // Cleared first, so a failed call leaves an empty picture and not the previous one.
    out = Picture{};
    if (text.empty()) {
        return true;
    }
    if (!Font("Noto Sans", pixelSize)) {
        return false;
    }
    std::vector<std::string> lines;
    Wrap(text, pixelSize, maxWidth, lines);
    int lineHeight = static_cast<int>(static_cast<float>(pixelSize) * kLineSpacing);
    int width = 0;
    for (const std::string& line : lines) {
        width = std::max(width, LineWidth(line, pixelSize));
    }
    // At least one pixel wide, so lines that measure 0 still give a picture with pixels.
    out.width = std::max(width, 1);
    out.height = lineHeight * static_cast<int>(lines.size());
    out.rgba.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4, 0);

    for (size_t l = 0; l < lines.size(); ++l) {
        std::vector<TextRun> runs = TextLayout::VisualRuns(lines[l], coverage_);
        int lineWidth = LineWidth(lines[l], pixelSize);
        // In a picture 100 wide, a line of 60 starts at 0, 20 or 40 for left, centre or right.
        int x = alignment == TextAlignment::Left     ? 0
                : alignment == TextAlignment::Center ? (out.width - lineWidth) / 2
                                                     : out.width - lineWidth;
        int baseY = static_cast<int>(l) * lineHeight;
        for (const TextRun& run : runs) {
            TTF_Font* font = Font(run.family, pixelSize);
            if (!font || run.utf8.empty()) {
                continue;
            }
            TTF_SetFontDirection(font, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
            TTF_SetFontScriptName(font, run.script.c_str());
            SDL_Surface* glyphs =
                TTF_RenderUTF8_Blended(font, run.utf8.c_str(), {255, 255, 255, 255});
            if (!glyphs) {
                continue;
            }
            // In memory this format is R, G, B, A on a little-endian machine, which puts alpha at
            // byte 3 of each pixel below.
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ABGR8888, 0);
            SDL_FreeSurface(glyphs);
            if (!rgba) {
                continue;
            }
            // Scripts with tall fonts (Devanagari, CJK) are centred in the line.
            int y0 = baseY + (lineHeight - rgba->h) / 2;
            for (int y = 0; y < rgba->h; ++y) {
                int ty = y0 + y;
                // A surface taller than the line starts above it: 36 rows in a line of 30 give an
                // offset of -3, and on the first line those three rows fall outside the picture.
                if (ty < 0 || ty >= out.height) {
                    continue;
                }
                // Rows are pitch bytes apart, which can be more than four times the width.
                const uint8_t* src = static_cast<const uint8_t*>(rgba->pixels) +
                                     static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch);
                for (int px = 0; px < rgba->w; ++px) {
                    int tx = x + px;
                    if (tx < 0 || tx >= out.width) {
                        continue;
                    }
                    uint8_t* dst = out.rgba.data() +
                                   (static_cast<size_t>(ty) * static_cast<size_t>(out.width) +
                                    static_cast<size_t>(tx)) *
                                       4;
                    uint8_t a = src[px * 4 + 3];
                    dst[0] = dst[1] = dst[2] = 255;
                    // Keeps the stronger alpha, so the transparent margin of one run does not wipe
                    // out ink of its neighbour where their boxes overlap.
                    dst[3] = std::max(dst[3], a);
                }
            }
            int advance = 0;
            int h = 0;
            // Moves on by the measured width and not the surface's, so the runs fill exactly the
            // lineWidth used for alignment.
            TTF_SizeUTF8(font, run.utf8.c_str(), &advance, &h);
            x += advance;
            SDL_FreeSurface(rgba);
        }
    }
    return true;
}

bool TextRasterizer::Covers(std::string_view text, int pixelSize) {
    for (const TextRun& run : TextLayout::VisualRuns(text, coverage_)) {
        TTF_Font* font = Font(run.family, pixelSize);
        if (!font) {
            return false;
        }
        icu::UnicodeString u = icu::UnicodeString::fromUTF8(run.utf8);
        // Steps by code point, so a character stored as a surrogate pair is looked up once and
        // whole.
        for (int32_t i = 0; i < u.length(); i = u.moveIndex32(i, 1)) {
            UChar32 c = u.char32At(i);
            // Spaces, control characters and U+200B to U+200F (zero-width space, joiners,
            // direction marks) draw nothing, so a font without glyphs for them still covers the
            // text.
            if (c == ' ' || c < 0x20 || (c >= 0x200B && c <= 0x200F)) {
                continue;
            }
            if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace engine
