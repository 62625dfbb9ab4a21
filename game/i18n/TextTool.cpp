/*
 * Prints one entry of a chosen language or checks the XML assets for translators. Print goes
 * through the same table building and lookups as the game, fallback to English included. Check
 * reads each asset directly instead, so a broken one is reported rather than hidden behind that
 * fallback.
 */
#include "game/i18n/TextTool.h"

#include "engine/core/Application.h"
#include "game/i18n/LanguageScript.h"
#include "game/i18n/StringTable.h"
#include "game/i18n/XmlStringTable.h"

#include <unicode/ustring.h>

#include <ostream>
#include <string_view>

namespace game {

namespace {

// The name that every language writes as it is.
constexpr std::string_view kGameName = "Glubbara";

// Asks ICU only for the converted length. With no room for output, valid text ends in the overflow
// status, or in success when it is empty; malformed bytes give a different error.
bool IsValidUtf8(const std::string& text) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
    return status == U_BUFFER_OVERFLOW_ERROR || U_SUCCESS(status);
}

// Writes the problems of one asset; returns how many.
int CheckAsset(const std::string& name, const std::string& path, std::ostream& out) {
    // Entries past this number are not kept by the reader, so surplus ones go unchecked and
    // unreported.
    const size_t needed = StringTable::kEntries;
    const XmlStringTable::Result read = XmlStringTable::ReadFile(path, needed);
    if (!read.ok()) {
        out << name << ": " << read.error << "\n";
        return 1;
    }
    int problems = 0;
    if (read.entries.size() < needed) {
        // A short asset is one problem however many entries it lacks: 140 entries report 140 to
        // 147 as missing. The entries it does have are still checked.
        out << name << ": " << read.entries.size() << " entries, " << needed
            << " needed; missing entries " << read.entries.size() << " to " << needed - 1 << "\n";
        ++problems;
    }
    const StringTable::Texts& english = StringTable::English();
    for (size_t i = 0; i < read.entries.size(); ++i) {
        const std::string& text = read.entries[i];
        const int entry = static_cast<int>(i);
        // The branches exclude one another, so an entry adds at most one problem, and text with
        // malformed bytes is not examined further.
        if (!IsValidUtf8(text)) {
            out << name << ": entry " << entry << " is not valid UTF-8\n";
            ++problems;
        } else if (StringTable::IsReserved(entry)) {
            // Text in a reserved slot most often means an entry was dropped or added above it.
            if (!text.empty()) {
                out << name << ": entry " << entry << " is reserved but holds \"" << text << "\"\n";
                ++problems;
            }
        } else if (text.empty()) {
            out << name << ": entry " << entry << " is empty (English: \"" << english[i] << "\")\n";
            ++problems;
        } else if (english[i].find(kGameName) != std::string_view::npos &&
                   text.find(kGameName) == std::string::npos) {
            out << name << ": entry " << entry << " lost the name " << kGameName << "\n";
            ++problems;
        }
    }
    return problems;
}

}  // namespace

// Replaces the class-wide table, language and Chinese flag for the whole process. An entry number
// outside the table prints "..." on both lines.
void TextTool::Print(int entry, const std::optional<std::string>& language, std::ostream& out) {
    // A free-standing component: it builds the class-wide table without joining a world.
    LanguageScript script;
    script.ChooseLanguage(language.value_or(engine::Application::systemLanguage()));
    out << LanguageScript::get_string(entry) << "\n"
        << LanguageScript::GetLowerString(entry) << "\n";
}

int TextTool::Check(const std::string& contentDir, std::ostream& out) {
    // Supplies the default asset paths; its Awake is not called, so no table is built.
    const LanguageScript defaults;
    int problems = 0;
    int badAssets = 0;
    for (const LanguageScript::AssetSlot& slot : LanguageScript::Assets()) {
        const std::string& asset = defaults.*(slot.asset);
        const int found = CheckAsset(asset, contentDir + "/" + asset, out);
        // Assets with 3 and 1 problems add up to "4 problems in 2 of 17".
        problems += found;
        badAssets += found > 0 ? 1 : 0;
    }
    const size_t total = LanguageScript::Assets().size();
    if (problems == 0) {
        out << "all " << total << " language assets complete\n";
        return 0;
    }
    out << problems << " problems in " << badAssets << " of " << total << " language assets\n";
    return 1;
}

}  // namespace game
