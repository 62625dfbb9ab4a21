/*
 * Loads the menu's four switches from the saved preferences, applies them, and flips them on
 * request. Awake reads the keys into the fields, passes the frame rate and the sound pause to the
 * engine, and paints every switch through Show. A toggle then keeps one order: flip the field,
 * save the key, apply the effect where there is one, repaint. The other buttons open a page or log
 * an event.
 */
#include "game/menu/SettingsScript.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Analytics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguageScript.h"
#include "game/menu/GameLinks.h"
#include "game/menu/NotificationScript.h"
#include "game/progress/SavedKeys.h"
#include "game/services/GooglePlayGamesScript.h"

#include <string>
#include <string_view>

namespace game {

namespace {

// Entry numbers given to get_string: the first labels a switch that is on, the second one that is
// off.
constexpr int kYesText = 85;
constexpr int kNoText = 86;
constexpr int kFullRate = 60;
constexpr int kBatteryRate = 30;

// The gate for this section's events: nothing is logged while the chinese flag is set.
void Send(std::string_view event, std::string_view param, std::string_view value) {
    if (!LanguageScript::chinese) {
        engine::Analytics::Events().LogEvent(event, param, value);
    }
}

}  // namespace

// The switches are read once, when the section is built; each toggle writes its key at once.
// Battery saving's key says the opposite of the switch: "30fps" 1 is full rate, switch off.
void SettingsScript::Awake() {
    is30fps =
        engine::PlayerPrefs::GetInt(SavedKeys::k30fps.name, SavedKeys::k30fps.defaultValue) == 0;
    engine::Application::SetTargetFrameRate(is30fps ? kBatteryRate : kFullRate);
    Show(toggleFps.get(), textBattery.get(), is30fps);

    // A stored 0 means muted, so the field is the reverse of the key, and Show gets the reverse of
    // the field.
    isMute = engine::PlayerPrefs::GetInt(SavedKeys::kMute.name, SavedKeys::kMute.defaultValue) == 0;
    engine::AudioSystem::SetPause(isMute);
    Show(toggleSound.get(), textSounds.get(), !isMute);

    notifications = engine::PlayerPrefs::GetInt(SavedKeys::kNotifSetting.name,
                                                SavedKeys::kNotifSetting.defaultValue) == 1;
    Show(toggleNotif.get(), textNotif.get(), notifications);

    // Any value but 0 counts as on here, while the notifications above need exactly 1.
    showGhost = engine::PlayerPrefs::GetInt(SavedKeys::kShowGhost.name,
                                            SavedKeys::kShowGhost.defaultValue) != 0;
    Show(toggleGhost.get(), textGhost.get(), showGhost);

    // The scheduler is long-lived: it sits in the boot scene, out of this scene's reach.
    if (!notificationsScript) {
        // The search runs only for an empty link, so a scheduler that is already linked is kept.
        if (engine::GameObject* found = engine::GameObject::Find(NotificationScript::kObjectName)) {
            notificationsScript = found->GetComponent<NotificationScript>();
        }
    }
    if (engine::GameObject* games = engine::GameObject::Find("GooglePlayGames")) {
        googlePlay_ = games->GetComponent<GooglePlayGamesScript>();
    }
}

void SettingsScript::Show(engine::Image* toggle, engine::Text* text, bool on) const {
    // A switch may lack its picture or its label; the part it has is still updated.
    if (toggle) {
        toggle->color = on ? glm::vec4(1.0f) : redColor;
    }
    if (text) {
        text->text = LanguageScript::get_string(on ? kYesText : kNoText);
    }
}

void SettingsScript::ToggleFps() {
    is30fps = !is30fps;
    // Turning battery saving on stores 0 and asks for 30 frames a second; turning it off stores 1
    // and asks for 60.
    engine::PlayerPrefs::SetInt(SavedKeys::k30fps.name, is30fps ? 0 : 1);
    engine::Application::SetTargetFrameRate(is30fps ? kBatteryRate : kFullRate);
    Show(toggleFps.get(), textBattery.get(), is30fps);
}

// Sound off holds every output at once, music and effects alike, through the listener's pause.
void SettingsScript::ToggleSounds() {
    isMute = !isMute;
    engine::PlayerPrefs::SetInt(SavedKeys::kMute.name, isMute ? 0 : 1);
    engine::AudioSystem::SetPause(isMute);
    Show(toggleSound.get(), textSounds.get(), !isMute);
    Send("ToggleOption", "sounds", isMute ? "off" : "on");
}

void SettingsScript::ToggleNotif() {
    notifications = !notifications;
    engine::PlayerPrefs::SetInt(SavedKeys::kNotifSetting.name, notifications ? 1 : 0);
    Show(toggleNotif.get(), textNotif.get(), notifications);
    // The choice is already saved and shown, so without a scheduler only the scheduling itself is
    // skipped.
    if (!notificationsScript) {
        return;
    }
    if (notifications) {
        notificationsScript->AllNotif();
        notificationsScript->LifeNotifications();
    } else {
        notificationsScript->CancelALL();
    }
}

void SettingsScript::ToggleGhost() {
    showGhost = !showGhost;
    engine::PlayerPrefs::SetInt(SavedKeys::kShowGhost.name, showGhost ? 1 : 0);
    Show(toggleGhost.get(), textGhost.get(), showGhost);
}

void SettingsScript::Rate() {
    engine::Application::OpenURL(std::string(GameLinks::kStorePage));
    Send("Rate_option", "rate", "go");
}

void SettingsScript::Facebook() {
    engine::Application::OpenURL(std::string(GameLinks::kSocialPage));
}

void SettingsScript::OpenPrivacy() {
    engine::Application::OpenURL(std::string(GameLinks::kPrivacyPolicy));
}

void SettingsScript::Share() {
    Send("Share", "from", "settings");
}

}  // namespace game
