/*
 * Forwards each call to the store that PrefsStore::Current() returns at that moment and keeps no
 * state of its own. Since the store is looked up afresh each time, installing another one
 * redirects the next call. Keys, defaults and values are passed on as given, so the rules for
 * missing keys or mismatched types belong to the store.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/prefs/PrefsStore.h"

namespace engine {

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return PrefsStore::Current().GetInt(key, defaultValue);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return PrefsStore::Current().GetFloat(key, defaultValue);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return PrefsStore::Current().GetString(key, defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    PrefsStore::Current().SetInt(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    PrefsStore::Current().SetFloat(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    PrefsStore::Current().SetString(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return PrefsStore::Current().HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    PrefsStore::Current().DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    PrefsStore::Current().DeleteAll();
}

// Acts on the same current store as ObscuredPrefs::Save, so either call does the same work.
void PlayerPrefs::Save() {
    PrefsStore::Current().Save();
}

}  // namespace engine
