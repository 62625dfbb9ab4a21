/*
 * Checks text from layout to pixels: splitting a string into runs by font and direction, then
 * rasterizing it with wrapping and line breaks. The rasterizer tests use the installed fonts
 * through a shared instance, so they depend on the machine having them. The layout test passes in
 * its own font coverage instead, which keeps its expected runs independent of those fonts.
 */
#include "engine/render/TextLayout.h"
#include "engine/render/TextRasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace engine {
namespace {

// Counts pixels more than half opaque by stepping through the alpha bytes at 3, 7, 11 and so on.
// Faint antialiased edges are left out, and an empty image gives 0.
int InkedPixels(const Picture& image) {
    int count = 0;
    for (size_t i = 3; i < image.rgba.size(); i += 4) {
        count += image.rgba[i] > 128;
    }
    return count;
}

TEST(TextRasterizerTest, EveryScriptRendersWithItsOwnFont) {
    struct Case {
        const char* script;
        const char* text;
        const char* family;
    };
    const Case cases[] = {
        {"Latin", "Level cleared! Ça marche, Straße", "Noto Sans"},
        {"Cyrillic", "Уровень пройден", "Noto Sans"},
        {"Arabic", "مرحبا بالعالم، 120!", "Noto Sans Arabic"},
        {"Hebrew", "שלום עולם! (2)", "Noto Sans Hebrew"},
        {"Devanagari", "नमस्ते दुनिया", "Noto Sans Devanagari"},
        {"Japanese", "ステージクリア 完了", "Noto Sans CJK JP"},
        {"Chinese", "关卡完成", "Noto Sans CJK JP"},
        {"Korean", "레벨 완료", "Noto Sans CJK JP"},
    };
    TextRasterizer& text = TextRasterizer::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Checked first, so that a missing font fails under its own name and not as a puzzling
        // error in the layout or the pixels.
        ASSERT_FALSE(TextRasterizer::FontFile(c.family).empty()) << c.family;
        std::vector<TextRun> runs = TextLayout::VisualRuns(c.text);
        // One matching run is enough, since a string may be split and its punctuation or digits
        // given to another font.
        EXPECT_TRUE(std::any_of(runs.begin(), runs.end(),
                                [&](const TextRun& run) { return run.family == c.family; }));
        // The ink count below cannot replace this check, because the boxes drawn for missing
        // glyphs are ink too.
        EXPECT_TRUE(text.Covers(c.text)) << "a glyph is missing: boxes would show";
        Picture image;
        ASSERT_TRUE(text.Render(c.text, 32, 0, TextAlignment::Left, image));
        EXPECT_GT(image.width, 60);
        EXPECT_GE(image.height, 32);
        EXPECT_GT(InkedPixels(image), 100);
    }
}

TEST(TextRasterizerTest, EmptyTextIsAnEmptyImage) {
    Picture image;
    // Empty text counts as success, so callers must be ready for an image with no pixels.
    ASSERT_TRUE(TextRasterizer::Instance().Render("", 24, 0, TextAlignment::Left, image));
    EXPECT_EQ(image.width, 0);
    EXPECT_TRUE(image.rgba.empty());
}

TEST(TextRasterizerTest, LongLinesWrapToTheWidthAndNewlinesBreak) {
    TextRasterizer& text = TextRasterizer::Instance();
    int oneLineWidth = 0;
    int oneLineHeight = 0;
    // A width of 0 means no wrapping, which makes this height the unit for the line counts below.
    ASSERT_TRUE(text.Measure("Collect every coin", 24, 0, oneLineWidth, oneLineHeight));
    Picture wrapped;
    ASSERT_TRUE(text.Render("Collect every coin before the clock runs out", 24, 200,
                            TextAlignment::Center, wrapped));
    EXPECT_LE(wrapped.width, 200);
    EXPECT_GE(wrapped.height, oneLineHeight * 3);
    Picture lines;
    ASSERT_TRUE(text.Render("A\nB", 24, 0, TextAlignment::Left, lines));
    // Exact equality: each line takes the full line height, however small its letters are.
    EXPECT_EQ(lines.height, oneLineHeight * 2);
    // Chinese has no spaces: it is cut between characters.
    Picture cjk;
    ASSERT_TRUE(text.Render("收集所有的金币然后到达终点", 24, 100, TextAlignment::Left, cjk));
    EXPECT_LE(cjk.width, 100);
    // The 13 characters are about 24 pixels wide each, so four fit into 100 pixels and the text
    // needs about four lines; three is the safe lower bound.
    EXPECT_GE(cjk.height, oneLineHeight * 3);
}

TEST(TextLayoutTest, MixedDirectionsComeInVisualOrder) {
    // Claims every character for the other fonts, but only U+0590 to U+05FF for the Hebrew one.
    // "!" is U+0021, so it moves to another font's run. Spaces fall outside that range too, yet
    // the cases expect them to stay with their neighbouring word.
    TextLayout::Coverage hebrewLacksPunctuation = [](const char* family, char32_t c) {
        return std::string_view(family) != "Noto Sans Hebrew" || (c >= 0x0590 && c < 0x0600);
    };
    struct Case {
        const char* what;
        const char* text;
        std::vector<std::string> runs;  // visual order, left to right
        std::vector<bool> rtl;
    };
    // Runs are listed from left to right, but the text inside each keeps its reading order and its
    // original characters. That is why the bracket case lists ")" first: mirroring happens in
    // shaping and does not alter the run's text.
    const Case cases[] = {
        {"latin only", "Gold 120", {"Gold 120"}, {false}},
        // An RTL paragraph puts its first words on the right; the number stays LTR.
        {"hebrew with a number", "זהב 120 מטבעות", {" מטבעות", "120", "זהב "}, {true, false, true}},
        // The final "!" belongs to the right-to-left paragraph: it shows on the far left.
        {"latin inside arabic", "مرحبا Tirlo!", {"!", "Tirlo", "مرحبا "}, {true, false, true}},
        {"hebrew inside latin",
         "Score: שלום now",
         {"Score: ", "שלום", " now"},
         {false, true, false}},
        {"script change in one direction", "Level レベル", {"Level ", "レベル"}, {false, false}},
        // Punctuation that the Hebrew font lacks goes to the default font.
        {"punctuation after hebrew", "שלום!", {"!", "שלום"}, {true, true}},
        // Shaped right to left, the brackets are mirrored: "(" shows on the right as ")".
        {"brackets around hebrew", "(שלום)", {")", "שלום", "("}, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<TextRun> runs = TextLayout::VisualRuns(c.text, hebrewLacksPunctuation);
        std::vector<std::string> texts;
        std::vector<bool> rtl;
        for (const TextRun& run : runs) {
            texts.push_back(run.utf8);
            rtl.push_back(run.rightToLeft);
        }
        // Comparing whole vectors also catches an extra or missing run, which a check run by run
        // could overlook.
        EXPECT_EQ(texts, c.runs);
        EXPECT_EQ(rtl, c.rtl);
    }
}

}  // namespace
}  // namespace engine
