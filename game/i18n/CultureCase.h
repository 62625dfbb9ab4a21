#pragma once

#include <string>
#include <string_view>

namespace game {

// Upper case by a culture's own rules (ICU), the culture given by its system language name.
class CultureCase {
public:
    // The ICU locale of a system language name ("Turkish" -> "tr"); the root locale ("") for
    // names it does not know.
    static std::string LocaleFor(std::string_view languageName);
    static std::string ToUpper(std::string_view utf8, std::string_view languageName);
};

}  // namespace game
