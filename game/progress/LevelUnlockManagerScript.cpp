/*
 * Decides from saved flags which map levels are open and shows the result. CheckAvailability is
 * the pass: an UnlockLevel flag marks a level already open, a NewUnlockLevel flag one that was
 * earned and waits to be opened. A level the pass opens gets its UnlockLevel flag at once, so the
 * next pass treats it as open. The last one opened is left to JustUnlock, which runs after a short
 * delay and reads lastPos only then; the others are shown directly.
 */
#include "game/progress/LevelUnlockManagerScript.h"

#include "game/menu/PanelRateScript.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/menu/PanelRateScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/SavedKeys.h"
#include "game/services/ABScript.h"
#include "game/services/GooglePlayGamesScript.h"

#include <array>

namespace game {

namespace {

constexpr double kOpenDelay = 0.5;
constexpr const char* kJustUnlock = "JustUnlock";
constexpr const char* kSpawnState = "infoLevelSpawn";
constexpr const char* kGateChild = "unlock";
// The level after the third, and the first level of each later world, ask for a rating.
constexpr int kFirstRatingPos = 2;
struct WorldEnd {
    int pos;
    GooglePlayGamesScript::achievements achievement;
};
// Positions count from zero, so position 4 is level 5, the one after boss level 4.
constexpr std::array<WorldEnd, 3> kWorldEnds{
    {{4, GooglePlayGamesScript::achievements::first_world},
     {8, GooglePlayGamesScript::achievements::second_world},
     {12, GooglePlayGamesScript::achievements::third_world}}};

bool Flag(const std::string& key) {
    return engine::PlayerPrefs::GetInt(key, 0) == 1;
}

// Gives null for an index outside the list as well as for an empty entry. The scene's lists may
// therefore be shorter than infoLevel, and callers need only one null test.
template <typename T>
T* At(const std::vector<engine::Ref<T>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) {
        return nullptr;
    }
    return list[static_cast<size_t>(index)].get();
}

}  // namespace

void LevelUnlockManagerScript::Start() {
    CheckAvailability();
}

void LevelUnlockManagerScript::FindPartners() {
    if (partnersFound_) {
        return;
    }
    // Set before the lookups, so they run once even when an object is missing. Without settings_,
    // CheckBossLevel fails for every boss level.
    partnersFound_ = true;
    if (engine::GameObject* wallet = engine::GameObject::Find("GameSettings")) {
        settings_ = wallet->GetComponent<GameSettingsScript>();
    }
    if (engine::GameObject* service = engine::GameObject::Find("GooglePlayGames")) {
        googlePlay_ = service->GetComponent<GooglePlayGamesScript>();
    }
    if (!menuManager) {
        menuManager = engine::GameObject::Find("MenuManager");
    }
}

// Sets two flags because the pass reads them separately: NewUnlockLevel makes the level a
// candidate, and ForceUnlock stands in for the medals and stars of a boss level.
void LevelUnlockManagerScript::ForceUnlock(int value) {
    engine::PlayerPrefs::SetInt(SavedKeys::ForceUnlock(value), 1);
    engine::PlayerPrefs::SetInt(SavedKeys::NewUnlockLevel(value), 1);
    CheckAvailability();
}

void LevelUnlockManagerScript::CheckAvailability() {
    FindPartners();
    // The first level needs no earning; its flag is written on every pass, before the loop reads
    // it.
    engine::PlayerPrefs::SetInt(SavedKeys::UnlockLevel(SavedKeys::kFirstLevel), 1);

    infoAnim.clear();
    // An entry without an object or animator still adds a null, so that an index into infoAnim
    // remains a map position.
    for (const auto& info : infoLevel) {
        infoAnim.emplace_back(info ? info->GetComponent<engine::Animator>() : nullptr);
    }

    const bool testGroup = InTestGroup();
    std::vector<int> opened;
    int count = 0;
    for (int pos = 0; pos < static_cast<int>(infoLevel.size()); ++pos) {
        const int level = pos + 1;
        const bool boss = IsBossLevel(level);
        if (Flag(SavedKeys::UnlockLevel(level))) {
            // Open boss levels are judged again; the counts never fall, so they stay open.
            if (boss && !CheckBossLevel(level) && !Flag(SavedKeys::ForceUnlock(level)) &&
                !testGroup) {
                continue;
            }
            ++count;
            alreadyUnlock(pos);
            continue;
        }
        // This flag is not cleared after the level opens. The UnlockLevel test above comes first
        // and keeps the level from being opened a second time.
        if (!Flag(SavedKeys::NewUnlockLevel(level))) {
            continue;
        }
        if (boss && !testGroup) {
            // A boss level that was earned but lacks its medals or stars keeps its NewUnlockLevel
            // flag, so a later pass tries it again.
            if (!CheckBossLevel(level) && !Flag(SavedKeys::ForceUnlock(level))) {
                continue;
            }
            // Positions are visited in rising order, so after the loop lastPos holds the highest
            // one opened in this pass.
            lastPos = pos;
            if (menuManager) {
                menuManager->SendMessage("PosContentMap", pos);
            }
        } else {
            RateAndReport(pos);
            lastPos = pos;
        }
        ++count;
        opened.push_back(pos);
        engine::PlayerPrefs::SetInt(SavedKeys::UnlockLevel(level), 1);
    }
    if (!opened.empty()) {
        // One animation for the pass, on the last level it opened; the others open as they
        // would on the next visit, so several earned at once all show open now.
        for (int pos : opened) {
            if (pos != lastPos) {
                alreadyUnlock(pos);
            }
        }
        // A second pass within the delay replaces the pending call instead of adding another. The
        // level the earlier pass opened has its flag by now, so this pass has already shown it.
        CancelInvoke(kJustUnlock);
        Invoke(kJustUnlock, kOpenDelay);
    }
    // With levels 1 to 3 open, count is 3 and the value 1, which is the entry for level 4. With
    // only level 1 open the value is -1.
    DefineUnlockButton(count - 2);
}

// Each boss owns two neighbouring entries of bossMM. For level 8, 8 / 4 - 1 is 1, so pair is 2 and
// the level needs bossMM[2] gold medals and bossMM[3] stars. A boss level without a full pair
// cannot pass here.
bool LevelUnlockManagerScript::CheckBossLevel(int level) const {
    if (!IsBossLevel(level) || !settings_) {
        return false;
    }
    const size_t pair = static_cast<size_t>(level / kLevelsPerWorld - 1) * 2;
    if (pair + 1 >= bossMM.size()) {
        return false;
    }
    return settings_->medalGold >= bossMM[pair] && settings_->stars >= bossMM[pair + 1];
}

bool LevelUnlockManagerScript::InTestGroup() const {
    return ABScript::instance && ABScript::instance->choosen;
}

// The silent opening: the end state without sound or animation. It switches the animator off,
// which is why JustUnlock has to enable it again before playing the spawn state.
void LevelUnlockManagerScript::alreadyUnlock(int pos) {
    if (engine::GameObject* info = At(infoLevel, pos)) {
        info->SetActive(true);
    }
    if (engine::Image* icon = At(iconLevel, pos)) {
        icon->grey = false;
    }
    if (engine::Button* button = At(buttonLevel, pos)) {
        button->SetInteractable(true);
    }
    if (engine::Animator* animator = At(infoAnim, pos)) {
        animator->SetEnabled(false);
    }
    if (IsBossLevel(pos + 1)) {
        // Notices are indexed by boss: position 7 is level 8, and 8 / 4 - 1 gives notice 1.
        if (engine::GameObject* notice = At(infoBoss, (pos + 1) / kLevelsPerWorld - 1)) {
            notice->SetActive(false);
        }
    }
}

// Called as a level opens and not for levels already open, so the prompt is tied to the pass that
// opens the level. Most positions match neither case and nothing happens.
void LevelUnlockManagerScript::RateAndReport(int pos) {
    auto showRate = [this] {
        if (panelRate) {
            if (auto* prompt = panelRate->GetComponent<PanelRateScript>()) {
                prompt->Show();
            }
        }
    };
    if (pos == kFirstRatingPos) {
        showRate();
        return;
    }
    for (const WorldEnd& end : kWorldEnds) {
        if (end.pos != pos ||
            engine::PlayerPrefs::GetInt(SavedKeys::kRateLater.name,
                                        SavedKeys::kRateLater.defaultValue) != 1) {
            continue;
        }
        showRate();
        if (googlePlay_) {
            googlePlay_->UnlockAchievement(end.achievement);
        }
        if (pos == kWorldEnds[0].pos) {
            engine::PlayerPrefs::SetInt(SavedKeys::kFreeRez.name, 0);
        }
    }
}

// Invoked by name through kJustUnlock, so renaming one means changing the other. The position is
// copied first and used for every list; a list without that entry skips its step.
void LevelUnlockManagerScript::JustUnlock() {
    const int pos = lastPos;
    engine::Button* button = At(buttonLevel, pos);
    if (IsBossLevel(pos + 1) && button) {
        // The gate is a child of the boss level's own button, found by name; ordinary levels have
        // no such step.
        if (engine::Transform* gate = button->transform().Find(kGateChild)) {
            debug = gate->gameObject().GetComponent<engine::Animator>();
            if (debug) {
                debug->SetEnabled(true);
            }
        }
    }
    if (clipUnlock) {
        clipUnlock->Play();
    }
    if (engine::GameObject* info = At(infoLevel, pos)) {
        info->SetActive(true);
    }
    if (engine::Image* icon = At(iconLevel, pos)) {
        icon->grey = false;
    }
    if (button) {
        button->SetInteractable(true);
    }
    if (engine::Animator* animator = At(infoAnim, pos)) {
        animator->SetEnabled(true);
        // The animator must be enabled before it is told to play, since alreadyUnlock may have
        // left it off.
        animator->Play(kSpawnState);
    }
    // An open boss level no longer shows what it needed.
    if (IsBossLevel(pos + 1)) {
        if (engine::GameObject* notice = At(infoBoss, (pos + 1) / kLevelsPerWorld - 1)) {
            notice->SetActive(false);
        }
    }
}

void LevelUnlockManagerScript::DefineUnlockButton(int value) {
    // While only the first level is open the offers keep the state the scene gives them.
    if (value < 0) {
        return;
    }
    // All offers are hidden first, so at most one is visible afterwards. When the value is past
    // the end of the list, none is.
    for (const auto& offer : buttonsUnlock) {
        if (offer) {
            offer->SetActive(false);
        }
    }
    if (engine::GameObject* offer = At(buttonsUnlock, value)) {
        offer->SetActive(true);
    }
}

}  // namespace game
