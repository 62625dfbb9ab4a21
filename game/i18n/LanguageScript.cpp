/*
 * Builds the class-wide string table for one language and serves its entries by number, as written
 * or in capitals. Awake hands the system language to ChooseLanguage, which picks the built-in
 * French texts, an XML asset, or the built-in English texts for any other name; an asset that
 * fails also ends in English. Each route finishes in Use, which replaces the table and its
 * capitals together. The language name must be set before Use runs, because ToUpper takes its
 * casing rules from it. References returned for entries inside the table last only until that
 * shared state is replaced.
 */
#include "game/i18n/LanguageScript.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/core/LongLivedService.h"
#include "game/i18n/CultureCase.h"
#include "game/i18n/StringTable.h"
#include "game/i18n/XmlStringTable.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

const std::string kOutsideTable = "...";

// Member pointers let one constant list serve any component instance: the paths are read from the
// object, so a changed field is honoured.
constexpr std::array<LanguageScript::AssetSlot, 17> kAssets{{
    {"Arabic", &LanguageScript::ar_xml, false},
    {"ChineseSimplified", &LanguageScript::chS_xml, true},
    {"ChineseTraditional", &LanguageScript::chT_xml, true},
    {"Danish", &LanguageScript::da_xml, false},
    {"Dutch", &LanguageScript::nl_xml, false},
    {"German", &LanguageScript::de_xml, false},
    {"Hebrew", &LanguageScript::iw_xml, false},
    {"Hindi", &LanguageScript::hi_xml, false},
    {"Indonesian", &LanguageScript::Id_xml, false},
    {"Italian", &LanguageScript::it_xml, false},
    {"Japanese", &LanguageScript::ja_xml, false},
    {"Korean", &LanguageScript::ko_xml, false},
    {"Russian", &LanguageScript::ru_xml, false},
    {"Spanish", &LanguageScript::sp_xml, false},
    {"Swedish", &LanguageScript::sv_xml, false},
    {"Turkish", &LanguageScript::tu_xml, false},
    {"Portuguese", &LanguageScript::pt_xml, false},
}};

// Languages that go through the XML path; the two without an asset end up in English there.
constexpr std::array<std::string_view, 19> kXmlLanguages{
    "Arabic",
    "ChineseSimplified",
    "ChineseTraditional",
    "Danish",
    "Dutch",
    "German",
    "Hebrew",
    "Hindi",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Portuguese",
    "Russian",
    "Spanish",
    "Swedish",
    "Turkish",
    "Norwegian",
    "Finnish",
};

// get_string hands out capitals prepared when the table is set, so a frame's lookups neither
// allocate nor call ICU. Each slot remembers the text it was made from, so a table changed
// behind our back is still read correctly.
struct Capital {
    std::string source;
    std::string upper;
    // False only for slots that get_string adds by resizing; the first lookup then fills them.
    bool ready = false;
};

// A function-local static is built on first use, so it exists whichever caller comes first.
std::vector<Capital>& Capitals() {
    static std::vector<Capital> capitals;
    return capitals;
}

// The result has exactly `count` entries. A count of 150 gives the 148 built-in texts and two
// empty ones; 100 gives the first 100.
std::vector<std::string> Fill(const StringTable::Texts& texts, int count) {
    std::vector<std::string> table(static_cast<size_t>(count));
    const int known = std::min(count, StringTable::kEntries);
    for (int i = 0; i < known; ++i) {
        table[static_cast<size_t>(i)] = std::string(texts[static_cast<size_t>(i)]);
    }
    return table;
}

}  // namespace

void LanguageScript::Awake() {
    if (!LongLivedService::Claim(*this, exist)) {
        return;
    }
    ChooseLanguage(engine::Application::systemLanguage());
}

void LanguageScript::ChooseLanguage(std::string systemLanguage) {
    language = std::move(systemLanguage);
    chinese = false;
    if (language == "French") {
        Define_french();
    } else if (std::find(kXmlLanguages.begin(), kXmlLanguages.end(), language) !=
               kXmlLanguages.end()) {
        Define_Ohters();
    } else {
        Define_english();
    }
}

// Leaves `language` and `chinese` alone, so after a failed asset the English texts are still
// capitalized by the device language's rules.
void LanguageScript::Define_english() {
    interface_en = Fill(StringTable::English(), EntryCount());
    Use(interface_en);
}

void LanguageScript::Define_french() {
    interface_fr = Fill(StringTable::French(), EntryCount());
    Use(interface_fr);
}

// Works from the static `language`, so that must be set first. A name without a slot, such as
// Norwegian, goes straight to English.
void LanguageScript::Define_Ohters() {
    const auto slot = std::find_if(kAssets.begin(), kAssets.end(),
                                   [](const AssetSlot& s) { return s.language == language; });
    if (slot == kAssets.end()) {
        Define_english();
        return;
    }
    // The flag follows the device's language, whatever becomes of its asset.
    chinese = slot->chinese;
    const std::string& asset = this->*(slot->asset);
    const size_t count = static_cast<size_t>(EntryCount());
    XmlStringTable::Result read =
        asset.empty()
            ? XmlStringTable::Result{{}, 0, "no asset set"}
            : XmlStringTable::ReadFile(engine::Application::contentPath() + "/" + asset, count);
    // Too few entries count as a failure like any other: with 148 needed, an asset of 140 is
    // rejected. One of 150 is accepted, since reading stops keeping entries at `count`.
    if (read.ok() && read.entries.size() < count) {
        read.error = fmt::format("{} string entries, {} needed", read.entries.size(), count);
    }
    if (!read.ok()) {
        // A half-translated screen is worse than a whole English one.
        engine::Log::Warning("language {}: asset '{}' unusable ({}); using English", language,
                             asset, read.error);
        Define_english();
        return;
    }
    Use(read.entries);
}

// A negative size becomes 0; converted to size_t as it is, it would turn into a huge count.
int LanguageScript::EntryCount() const {
    return std::max(size, 0);
}

void LanguageScript::Use(const std::vector<std::string>& table) {
    common_language = table;
    std::vector<Capital>& capitals = Capitals();
    capitals.clear();
    capitals.reserve(table.size());
    for (const std::string& text : table) {
        capitals.push_back({text, ToUpper(text), true});
    }
}

// The reference points into the capitals cache, so copy the text if it must survive a change of
// table.
const std::string& LanguageScript::get_string(int reference) {
    if (reference < 0 || static_cast<size_t>(reference) >= common_language.size()) {
        return kOutsideTable;
    }
    const auto index = static_cast<size_t>(reference);
    std::vector<Capital>& capitals = Capitals();
    // The sizes differ only when common_language was changed without going through Use. Resizing
    // keeps the slots that still fit, and the source comparison below decides which of them are
    // stale.
    if (capitals.size() != common_language.size()) {
        capitals.resize(common_language.size());
    }
    Capital& capital = capitals[index];
    if (!capital.ready || capital.source != common_language[index]) {
        capital.source = common_language[index];
        capital.upper = ToUpper(capital.source);
        capital.ready = true;
    }
    return capital.upper;
}

const std::string& LanguageScript::GetLowerString(int reference) {
    if (reference < 0 || static_cast<size_t>(reference) >= common_language.size()) {
        return kOutsideTable;
    }
    return common_language[static_cast<size_t>(reference)];
}

const std::string& LanguageScript::Culture() {
    return language.empty() ? engine::Application::systemLanguage() : language;
}

std::string LanguageScript::ToUpper(std::string_view text) {
    return CultureCase::ToUpper(text, Culture());
}

std::span<const LanguageScript::AssetSlot> LanguageScript::Assets() {
    return kAssets;
}

// The capitals go too, since they are a cache of the table cleared here.
void LanguageScript::ResetForTests() {
    common_language.clear();
    interface_en.clear();
    interface_fr.clear();
    language.clear();
    chinese = false;
    exist = false;
    Capitals().clear();
}

}  // namespace game
