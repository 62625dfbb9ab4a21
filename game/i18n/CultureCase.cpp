/*
 * Turns UTF-8 text into capitals by the rules of a named language. ToUpper asks LocaleFor for the
 * locale id, builds an ICU locale from it, and takes the text through ICU's UTF-16 string and back
 * to UTF-8. CultureNumber uses the same LocaleFor, so a change to the table alters how numbers are
 * written as well as how letters are capitalised.
 */
#include "game/i18n/CultureCase.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace game {

namespace {

// Both views point at string literals, which live as long as the program, so the table owns no
// memory.
struct Culture {
    std::string_view language;
    std::string_view locale;
};

// Every name the platform reports; the casing rules that differ (Turkish and Azeri dotted i,
// Lithuanian dots, Greek accents) need the right locale, the rest would do with the root.
constexpr Culture kCultures[] = {
    {"Afrikaans", "af"},
    {"Arabic", "ar"},
    {"Basque", "eu"},
    {"Belarusian", "be"},
    {"Bulgarian", "bg"},
    {"Catalan", "ca"},
    {"ChineseSimplified", "zh_Hans"},
    {"ChineseTraditional", "zh_Hant"},
    {"Chinese", "zh"},
    {"Czech", "cs"},
    {"Danish", "da"},
    {"Dutch", "nl"},
    {"English", "en"},
    {"Estonian", "et"},
    {"Faroese", "fo"},
    {"Finnish", "fi"},
    {"French", "fr"},
    {"German", "de"},
    {"Greek", "el"},
    {"Hebrew", "he"},
    {"Hindi", "hi"},
    {"Hungarian", "hu"},
    {"Icelandic", "is"},
    {"Indonesian", "id"},
    {"Italian", "it"},
    {"Japanese", "ja"},
    {"Korean", "ko"},
    {"Latvian", "lv"},
    {"Lithuanian", "lt"},
    {"Norwegian", "nb"},
    {"Polish", "pl"},
    {"Portuguese", "pt"},
    {"Romanian", "ro"},
    {"Russian", "ru"},
    {"SerboCroatian", "hr"},
    {"Slovak", "sk"},
    {"Slovenian", "sl"},
    {"Spanish", "es"},
    {"Swedish", "sv"},
    {"Thai", "th"},
    {"Turkish", "tr"},
    {"Ukrainian", "uk"},
    {"Vietnamese", "vi"},
};

}  // namespace

// Scans the table from the top and gives back a copy of the first match's locale. An unknown or
// empty name falls through to the empty string, which both callers turn into the root locale.
std::string CultureCase::LocaleFor(std::string_view languageName) {
    for (const Culture& c : kCultures) {
        // The whole name has to match, case included: "turkish" finds nothing, and
        // "ChineseSimplified" can't stop at "Chinese", so the order of the rows doesn't matter.
        if (c.language == languageName) {
            return std::string(c.locale);
        }
    }
    return {};
}

std::string CultureCase::ToUpper(std::string_view utf8, std::string_view languageName) {
    const std::string localeId = LocaleFor(languageName);
    // The root is asked for by name when the id is empty, so an unknown language gets the same
    // neutral rules on every device, whatever its default locale. The id is held in a std::string
    // because ICU wants a zero-terminated one.
    const icu::Locale locale =
        localeId.empty() ? icu::Locale::getRoot() : icu::Locale(localeId.c_str());
    // The length is passed along because a string_view need not end in a zero. Malformed UTF-8
    // doesn't fail here: ICU puts the replacement character U+FFFD in its place.
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    // The locale decides the result: "istanbul" becomes "İSTANBUL" with "tr" but "ISTANBUL" with
    // "en". The text can also grow, as the German "ß" becomes "SS", so don't assume that the
    // length is kept.
    text.toUpper(locale);
    // toUTF8String appends to its target, so the string has to start empty.
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace game
