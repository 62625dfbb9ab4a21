/*
 * Reads the stored reminder ids into fields at start and on each return from the background, and
 * records the system language in the instance whose claim succeeds. Awake claims through the
 * shared exist flag; OnDestroy clears it.
 */
#include "game/menu/NotificationScript.h"

#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/LongLivedService.h"
#include "game/progress/SavedKeys.h"

namespace game {

void NotificationScript::Awake() {
    if (!LongLivedService::Claim(*this, exist)) {
        return;
    }
    owner_ = true;
    language = engine::Application::systemLanguage();
}

void NotificationScript::Start() {
    AllNotif();
}

void NotificationScript::OnDestroy() {
    // Only the instance that claimed the flag clears it; a refused duplicate going away must not
    // free the place.
    if (owner_) {
        exist = false;
    }
}

// Back from the background the reminders are looked at again.
void NotificationScript::OnApplicationPause(bool paused) {
    if (!paused) {
        AllNotif();
    }
}

void NotificationScript::AllNotif() {
    // A setting of 0 leaves the ids as they were, -1 if never read.
    if (engine::PlayerPrefs::GetInt(SavedKeys::kNotifSetting.name,
                                    SavedKeys::kNotifSetting.defaultValue) == 0) {
        return;
    }
    notificationID_day1 = engine::PlayerPrefs::GetInt(SavedKeys::kNotificationIdDay1.name,
                                                      SavedKeys::kNotificationIdDay1.defaultValue);
    notificationID_day3 = engine::PlayerPrefs::GetInt(SavedKeys::kNotificationIdDay3.name,
                                                      SavedKeys::kNotificationIdDay3.defaultValue);
    notificationID_day7 = engine::PlayerPrefs::GetInt(SavedKeys::kNotificationIdDay7.name,
                                                      SavedKeys::kNotificationIdDay7.defaultValue);
}

}  // namespace game
