/*
 * Runs the countdown to the next life and pays out the lives that came due. The due moment
 * lifeTime is mirrored in the saved state under kLifeValue, so time spent outside the menu counts
 * too. Start reads it back, and FixedUpdate then calls RefreshText, which either draws the time
 * left or grants lives and starts a new period through NewTiming. Once showTime is off,
 * FixedUpdate does nothing.
 */
#include "game/progress/LifeSettingsScript.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Clocks.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/menu/NotificationScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/SavedKeys.h"
#include "game/progress/Timestamp.h"

#include <chrono>

namespace game {

namespace {

engine::Instant Now() {
    return engine::Clocks::Device().Now();
}

}  // namespace

// One life for the due moment itself and one for each whole period after it: 2000 seconds overdue
// at 900 a life is 2000 / 900 + 1 = 3. The guard also keeps a zero frequency out of the division.
int LifeSettingsScript::LivesDue(long long overdue, int frequency) {
    if (frequency <= 0 || overdue <= frequency) {
        return 1;
    }
    return static_cast<int>(overdue / frequency) + 1;
}

void LifeSettingsScript::Awake() {
    if (engine::GameObject* wallet = engine::GameObject::Find("GameSettings")) {
        settings_ = wallet->GetComponent<GameSettingsScript>();
    }
    // The scheduler is long-lived: it sits in the boot scene, out of this scene's reach.
    if (!notificationsScript) {
        if (engine::GameObject* found = engine::GameObject::Find(NotificationScript::kObjectName)) {
            notificationsScript = found->GetComponent<NotificationScript>();
        }
    }
    // Without a saved due time there is nothing to resume, so a first period starts here, before
    // Start reads the value.
    if (engine::PlayerPrefs::GetString(SavedKeys::kLifeValue).empty()) {
        NewTiming();
    }
}

void LifeSettingsScript::Start() {
    showTime = settings_ && settings_->MyLife() < kFullLives;
    if (goTime) {
        goTime->SetActive(showTime);
    }
    if (!showTime) {
        return;
    }
    if (notificationsScript) {
        notificationsScript->LifeNotifications();
    }
    RefreshTimer();
    RefreshText();
}

void LifeSettingsScript::FixedUpdate() {
    if (showTime) {
        RefreshText();
    }
}

void LifeSettingsScript::OnApplicationPause(bool paused) {
    if (paused) {
        Timestamp::WriteTimestamp(SavedKeys::kLifeValue, lifeTime);
    } else {
        // The due time is an absolute moment, so rereading it is enough; the next RefreshText
        // settles whatever came due during the pause.
        RefreshTimer();
    }
}

void LifeSettingsScript::OnApplicationQuit() {
    Timestamp::WriteTimestamp(SavedKeys::kLifeValue, lifeTime);
}

// The next life comes a whole period from now, less what was already spent toward it.
void LifeSettingsScript::NewTiming() {
    engine::PlayerPrefs::DeleteKey(SavedKeys::kLifeValue);
    // With a period of 900 and 200 seconds already spent, the next life is due in 700.
    lifeTime = Now() + std::chrono::seconds(lifeFrequency - savSecondLeft);
    // Cleared once used, or the same seconds would shorten the following period as well.
    savSecondLeft = 0;
    Timestamp::WriteTimestamp(SavedKeys::kLifeValue, lifeTime);
}

void LifeSettingsScript::RefreshTimer() {
    lifeTime = Timestamp::ReadTimestamp(SavedKeys::kLifeValue,
                                        Now() + std::chrono::seconds(lifeFrequency));
}

void LifeSettingsScript::RefreshText() {
    const auto left = lifeTime - Now();
    if (left > engine::Instant::duration::zero()) {
        ShowCountdown(std::chrono::duration_cast<std::chrono::seconds>(left).count());
        return;
    }
    const long long overdue = std::chrono::duration_cast<std::chrono::seconds>(-left).count();
    const int due = LivesDue(overdue, lifeFrequency);
    // Without settings_ the lives count as full, so the branch below closes the countdown and
    // grants nothing.
    const int lives = settings_ ? settings_->MyLife() : kFullLives;
    if (lives + due >= kFullLives) {
        if (settings_ && lives < kFullLives) {
            settings_->MyLife(lives + due);
        }
        showTime = false;
        if (goTime) {
            goTime->SetActive(false);
        }
    } else if (settings_) {
        settings_->MyLife(lives + due);
    }
    // The part of a period left over after the granted lives: 2000 seconds overdue leaves 200,
    // which NewTiming takes off the next wait.
    savSecondLeft = lifeFrequency > 0 ? static_cast<int>(overdue % lifeFrequency) : 0;
    if (savSecondLeft < 0) {
        savSecondLeft = 0;
    }
    NewTiming();
    // The refill's own step already reads the new countdown.
    if (showTime && lifeFrequency > 0) {
        RefreshText();
    }
}

// Minutes and seconds, two digits each; the text is only touched when the second changes.
void LifeSettingsScript::ShowCountdown(long long secondsLeft) {
    if (!valueTime || secondsLeft == shownSeconds_) {
        return;
    }
    shownSeconds_ = secondsLeft;
    // Whole hours are dropped, so 900 seconds show as 15:00 and 65 as 01:05.
    const long long minutes = (secondsLeft / 60) % 60;
    const long long seconds = secondsLeft % 60;
    std::string& text = valueTime->text;
    text.clear();
    auto put = [&](long long part) {
        if (part < 10) {
            text += zero;
        }
        text += std::to_string(part);
    };
    put(minutes);
    text += str;
    put(seconds);
}

}  // namespace game
