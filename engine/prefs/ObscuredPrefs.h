#pragma once

#include <string_view>

namespace engine {

// The obscured int store as the game calls it, on the same current store as PlayerPrefs. A value
// edited outside the game reads as the default, with one log line.
class ObscuredPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static void Save();
};

}  // namespace engine
