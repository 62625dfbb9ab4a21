/*
 * Forwards each call to the store that is current at that moment, using its obscured int calls;
 * Save covers that store as a whole.
 */
#include "engine/prefs/ObscuredPrefs.h"

#include "engine/prefs/PrefsStore.h"

namespace engine {

int ObscuredPrefs::GetInt(std::string_view key, int defaultValue) {
    return PrefsStore::Current().GetObscuredInt(key, defaultValue);
}

void ObscuredPrefs::SetInt(std::string_view key, int value) {
    PrefsStore::Current().SetObscuredInt(key, value);
}

void ObscuredPrefs::Save() {
    PrefsStore::Current().Save();
}

}  // namespace engine
