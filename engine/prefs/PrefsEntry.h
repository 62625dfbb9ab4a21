#pragma once

#include <string>

namespace engine {

// One saved value of either store, as the prefs command shows it.
struct PrefsEntry {
    std::string store;  // "plain" or "obscured"
    std::string key;
    std::string type;   // "int", "float", "string"; "unknown" for a row the game never writes
    std::string value;  // as text; obscured ints decoded, empty when tampered
    bool tampered = false;

    bool operator==(const PrefsEntry&) const = default;
};

}  // namespace engine
