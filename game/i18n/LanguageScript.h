#pragma once

#include "engine/core/Component.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The long-lived string table: picks the system language's texts once at start, then every
// screen reads them by entry number through the class-wide lookups.
class LanguageScript : public engine::Component {
public:
    // One XML language: its system language name and the field that names its asset.
    struct AssetSlot {
        std::string_view language;
        std::string LanguageScript::*asset;
        bool chinese;
    };

    // The current table, by entry number; every lookup reads it.
    inline static std::vector<std::string> common_language;
    inline static std::vector<std::string> interface_en;
    inline static std::vector<std::string> interface_fr;
    // The system language name, empty until the table is chosen.
    inline static std::string language;
    // Set for either Chinese variant; analytics callers hold some events back while it is.
    inline static bool chinese = false;
    inline static bool exist = false;

    // The XML assets, as paths under the content folder.
    std::string ar_xml = "i18n/Arabic.xml";
    std::string chS_xml = "i18n/ChineseSimplified.xml";
    std::string chT_xml = "i18n/ChineseTraditional.xml";
    std::string da_xml = "i18n/Danish.xml";
    std::string nl_xml = "i18n/Dutch.xml";
    std::string de_xml = "i18n/German.xml";
    std::string iw_xml = "i18n/Hebrew.xml";
    std::string hi_xml = "i18n/Hindi.xml";
    std::string Id_xml = "i18n/Indonesian.xml";
    std::string it_xml = "i18n/Italian.xml";
    std::string ja_xml = "i18n/Japanese.xml";
    std::string ko_xml = "i18n/Korean.xml";
    std::string ru_xml = "i18n/Russian.xml";
    std::string sp_xml = "i18n/Spanish.xml";
    std::string sv_xml = "i18n/Swedish.xml";
    std::string tu_xml = "i18n/Turkish.xml";
    std::string pt_xml = "i18n/Portuguese.xml";
    // Entries of every table, numbered 0 to size - 1.
    int size = 148;

    void Awake() override;

    // Entry `reference` in capitals by the device culture's rules; "..." outside the table.
    static const std::string& get_string(int reference);
    // Entry `reference` as written (it does not lower-case); "..." outside the table.
    static const std::string& GetLowerString(int reference);
    // The device culture's system language name: the chosen language, else the system's.
    static const std::string& Culture();
    // Capitals by the device culture's rules.
    static std::string ToUpper(std::string_view text);

    void Define_english();
    void Define_french();
    void Define_Ohters();
    // Sets `language` and `chinese` and builds the table for that system language name.
    void ChooseLanguage(std::string systemLanguage);

    static std::span<const AssetSlot> Assets();
    // Back to the state before any language component ran; tests and tools only.
    static void ResetForTests();

private:
    int EntryCount() const;
    static void Use(const std::vector<std::string>& table);
};

}  // namespace game
