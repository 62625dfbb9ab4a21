#include "engine/render/TextLayout.h"

#include <unicode/ubidi.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

struct ScriptSpan {
    int32_t start;  // UTF-16 offsets into the line
    int32_t end;
    UScriptCode script;
    // Holds neutral characters other than spaces (only meaningful while script is neutral).
    bool inked;
};

// Japanese mixes Han and kana in one word; shaping them apart changes nothing but costs
// draws, so they travel as one run.
UScriptCode Fold(UScriptCode s) {
    switch (s) {
        case USCRIPT_HIRAGANA:
        case USCRIPT_KATAKANA:
        case USCRIPT_KATAKANA_OR_HIRAGANA:
        case USCRIPT_HAN:
        case USCRIPT_BOPOMOFO:
            return USCRIPT_HAN;
        default:
            return s;
    }
}

bool IsNeutral(UScriptCode s) {
    return s == USCRIPT_COMMON || s == USCRIPT_INHERITED;
}

const char* FamilyOf(UScriptCode s) {
    const char* code = uscript_getShortName(s);
    return TextLayout::FamilyForScript(code ? code : "Latn");
}

// Cuts [start, end) of the line where the script changes; neutral characters (spaces, digits,
// punctuation, marks) stay with the script before them, or the one after at the start.
void SplitByScript(const icu::UnicodeString& text, int32_t start, int32_t end,
                   const TextLayout::Coverage& covers, std::vector<ScriptSpan>& out) {
    auto coveredBy = [&](UScriptCode script, int32_t from, int32_t to) {
        if (!covers) {
            return true;
        }
        const char* family = FamilyOf(script);
        for (int32_t k = from; k < to; k = text.moveIndex32(k, 1)) {
            UChar32 ch = text.char32At(k);
            if (ch != ' ' && !covers(family, static_cast<char32_t>(ch))) {
                return false;
            }
        }
        return true;
    };
    size_t first = out.size();
    int32_t i = start;
    while (i < end) {
        UChar32 c = text.char32At(i);
        int32_t next = i + U16_LENGTH(c);
        UErrorCode status = U_ZERO_ERROR;
        UScriptCode script = Fold(uscript_getScript(c, &status));
        if (U_FAILURE(status)) {
            script = USCRIPT_COMMON;
        }
        // Punctuation and digits that the font of the script before them lacks go to the
        // default font.
        if (script == USCRIPT_COMMON && c != ' ' && out.size() > first &&
            !IsNeutral(out.back().script) && !coveredBy(out.back().script, i, next)) {
            out.push_back({i, next, USCRIPT_COMMON, true});
            i = next;
            continue;
        }
        if (out.size() > first && (IsNeutral(script) || out.back().script == script)) {
            out.back().end = next;
            out.back().inked = out.back().inked || (IsNeutral(script) && c != ' ');
        } else if (out.size() > first && IsNeutral(out.back().script) &&
                   (!out.back().inked || coveredBy(script, out.back().start, out.back().end))) {
            out.back().end = next;
            out.back().script = script;
        } else {
            out.push_back({i, next, script, IsNeutral(script) && c != ' '});
        }
        i = next;
    }
    for (size_t k = first; k < out.size(); ++k) {
        if (IsNeutral(out[k].script)) {
            out[k].script = USCRIPT_LATIN;
        }
    }
}

std::string ToUtf8(const icu::UnicodeString& text, int32_t start, int32_t end) {
    std::string utf8;
    text.tempSubStringBetween(start, end).toUTF8String(utf8);
    return utf8;
}

}  // namespace

const char* TextLayout::FamilyForScript(std::string_view script) {
    if (script == "Arab") {
        return "Noto Sans Arabic";
    }
    if (script == "Hebr") {
        return "Noto Sans Hebrew";
    }
    if (script == "Deva") {
        return "Noto Sans Devanagari";
    }
    if (script == "Thai") {
        return "Noto Sans Thai";
    }
    if (script == "Hani" || script == "Hira" || script == "Kana" || script == "Hang") {
        return "Noto Sans CJK JP";
    }
    return "Noto Sans";
}

std::vector<TextRun> TextLayout::VisualRuns(std::string_view utf8, const Coverage& covers) {
    std::vector<TextRun> runs;
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    if (text.isEmpty()) {
        return runs;
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UBiDi, decltype(&ubidi_close)> bidi(ubidi_open(), &ubidi_close);
    // The paragraph takes the direction of its first strong character.
    ubidi_setPara(bidi.get(), text.getBuffer(), text.length(), UBIDI_DEFAULT_LTR, nullptr, &status);
    int32_t count = U_SUCCESS(status) ? ubidi_countRuns(bidi.get(), &status) : 0;
    if (U_FAILURE(status)) {
        count = 0;
    }
    std::vector<ScriptSpan> spans;
    for (int32_t r = 0; r < count; ++r) {
        int32_t start = 0;
        int32_t length = 0;
        UBiDiDirection direction = ubidi_getVisualRun(bidi.get(), r, &start, &length);
        bool rtl = direction == UBIDI_RTL;
        spans.clear();
        SplitByScript(text, start, start + length, covers, spans);
        // A right-to-left run shows its logical pieces from right to left.
        if (rtl) {
            std::reverse(spans.begin(), spans.end());
        }
        for (const ScriptSpan& span : spans) {
            TextRun run;
            run.utf8 = ToUtf8(text, span.start, span.end);
            const char* code = uscript_getShortName(span.script);
            run.script = code ? code : "Latn";
            if (run.script == "Hira" || run.script == "Kana") {
                run.script = "Hani";
            }
            run.family = FamilyForScript(run.script);
            run.rightToLeft = rtl;
            runs.push_back(std::move(run));
        }
    }
    if (count == 0) {
        runs.push_back({std::string(utf8), "Latn", "Noto Sans", false});
    }
    return runs;
}

}  // namespace engine
