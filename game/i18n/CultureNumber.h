#pragma once

#include <string>
#include <string_view>

namespace game {

// Numbers written by a culture's own rules (ICU): its decimal mark and its digits, the culture
// given by its system language name.
class CultureNumber {
public:
    // `value` with exactly `decimals` digits after the mark and no grouping ("12.50", "12,50"),
    // or with the culture's thousands separators when `grouping` ("1,234.50").
    static std::string Fixed(double value, int decimals, std::string_view languageName,
                             bool grouping = false);
};

}  // namespace game
