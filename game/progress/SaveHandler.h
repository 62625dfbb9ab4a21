#pragma once

#include "engine/prefs/PlayerPrefs.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace game {

// Saves and loads one value of the plain store by its type: bool (as 1 or 0), int, float or
// string. Any other type is refused with a log line.
class SaveHandler {
public:
    template <typename T>
    static void SaveValue(std::string_view key, const T& value, bool instantDiskSave) {
        if constexpr (std::is_same_v<T, bool>) {
            engine::PlayerPrefs::SetInt(key, value ? 1 : 0);
        } else if constexpr (std::is_same_v<T, int>) {
            engine::PlayerPrefs::SetInt(key, value);
        } else if constexpr (std::is_same_v<T, float>) {
            engine::PlayerPrefs::SetFloat(key, value);
        } else if constexpr (IsText<T>) {
            engine::PlayerPrefs::SetString(key, std::string_view(value));
        } else {
            LogSaveRefused();
        }
        if (instantDiskSave) {
            SaveAll();
        }
    }
    // No value at all: nothing is stored.
    static void SaveValue(std::string_view key, std::nullptr_t, bool instantDiskSave);

    template <typename T>
    static auto LoadValue(std::string_view key, const T& defaultValue) {
        if constexpr (std::is_same_v<T, bool>) {
            return engine::PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
        } else if constexpr (std::is_same_v<T, int>) {
            return engine::PlayerPrefs::GetInt(key, defaultValue);
        } else if constexpr (std::is_same_v<T, float>) {
            return engine::PlayerPrefs::GetFloat(key, defaultValue);
        } else if constexpr (IsText<T>) {
            return engine::PlayerPrefs::GetString(key, std::string_view(defaultValue));
        } else {
            LogLoadRefused();
            return defaultValue;
        }
    }
    // No default to give the type: logged, and nothing is returned.
    static void LoadValue(std::string_view key);

    // Forces the plain store to disk.
    static void SaveAll();

private:
    template <typename T>
    static constexpr bool IsText = std::is_convertible_v<const T&, std::string_view>;

    static void LogSaveRefused();
    static void LogLoadRefused();
};

}  // namespace game
