/*
 * Keeps the player's currencies, power-up counts and upgrade levels in memory, backed by the
 * obscured store. Awake fills the fields for the instance that wins the claim; from then on a
 * setter changes its field, stores it if it is a saved value and raises the shared OnValueChange.
 * Loading the menu scene rebuilds the medal and star counts from the saved best times and mission
 * slots, and the star total then decides which achievements to unlock. The card getters turn a
 * card total into progress within the current upgrade level.
 */
#include "game/progress/GameSettingsScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/ObscuredPrefs.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/LongLivedService.h"
#include "game/progress/MedalReferenceScript.h"
#include "game/progress/SavedKeys.h"
#include "game/services/GooglePlayGamesScript.h"

namespace game {

namespace {

// How far the recounts look: medal times stop at the first level without any, missions are
// counted over every level the key family may hold.
constexpr int kMedalLevelsMax = 99;
constexpr int kStarLevelsMax = 27;

// Star totals that earn an achievement.
struct StarAchievement {
    int stars;
    GooglePlayGamesScript::achievements achievement;
};
constexpr StarAchievement kStarAchievements[] = {
    {3, GooglePlayGamesScript::achievements::stars_3},
    {50, GooglePlayGamesScript::achievements::stars_50},
    {100, GooglePlayGamesScript::achievements::stars_100}};

int Load(const SavedKey<int>& key) {
    return engine::ObscuredPrefs::GetInt(key.name, key.defaultValue);
}

}  // namespace

void GameSettingsScript::Awake() {
    // A second wallet (the boot scene loaded again) leaves before touching anything.
    if (!LongLivedService::Claim(*this, exist)) {
        return;
    }
    // Set only after the claim succeeds, so OnDestroy of a refused copy leaves the flag and the
    // subscriptions of the surviving wallet alone.
    owner_ = true;
    OnValueChange.Subscribe(this, &GameSettingsScript::NoNull);

    // The fields are filled directly and not through the setters, so loading writes nothing back
    // and raises no event.
    gold = Load(SavedKeys::kMyGold);
    diamond = Load(SavedKeys::kMyDiamond);
    life = Load(SavedKeys::kMyLife);
    seagull = Load(SavedKeys::kMySeagull);
    TNT = Load(SavedKeys::kMyTNT);
    nitro = Load(SavedKeys::kMyNitro);
    shield = Load(SavedKeys::kNbrShield);
    sleep = Load(SavedKeys::kNbrRemoveMonster);
    speed = Load(SavedKeys::kNbrSpeed);
    levelSeagull = Load(SavedKeys::kLevelSeagull);
    levelTNT = Load(SavedKeys::kLevelTNT);
    levelNitro = Load(SavedKeys::kLevelNitro);

    // Without this object or its component the reference stays empty, and CountStars skips the
    // achievements.
    if (engine::GameObject* service = engine::GameObject::Find("GooglePlayGames")) {
        googlePlayGames_ = service->GetComponent<GooglePlayGamesScript>();
    }
}

void GameSettingsScript::OnEnable() {
    // The lambda holds a bare this, so the token is kept for OnDisable to remove exactly this
    // subscription.
    sceneLoadedToken_ = engine::SceneManager::sceneLoaded().Subscribe(
        [this](const std::string& scene) { OnSceneLoaded(scene); });
}

void GameSettingsScript::OnDisable() {
    engine::SceneManager::sceneLoaded().Unsubscribe(sceneLoadedToken_);
    sceneLoadedToken_ = 0;
}

void GameSettingsScript::OnDestroy() {
    if (owner_) {
        // The event is class-wide: it must not keep calling into a wallet that is gone.
        OnValueChange.UnsubscribeAll(this);
        exist = false;
    }
}

void GameSettingsScript::Store(std::string_view key, int value) {
    engine::ObscuredPrefs::SetInt(key, value);
}

void GameSettingsScript::MyGold(int value) {
    gold = value;
    Store(SavedKeys::kMyGold.name, value);
    OnValueChange.Raise();
}

void GameSettingsScript::MyDiamond(int value) {
    diamond = value;
    Store(SavedKeys::kMyDiamond.name, value);
    OnValueChange.Raise();
}

void GameSettingsScript::MyLife(int /*value*/) {
    life = SavedKeys::kLifeWritten;
    Store(SavedKeys::kMyLife.name, life);
    OnValueChange.Raise();
}

void GameSettingsScript::MySeagull(int value) {
    seagull = value;
    Store(SavedKeys::kMySeagull.name, value);
    OnValueChange.Raise();
}

void GameSettingsScript::MyTNT(int value) {
    TNT = value;
    Store(SavedKeys::kMyTNT.name, value);
    OnValueChange.Raise();
}

void GameSettingsScript::MyNitro(int value) {
    nitro = value;
    Store(SavedKeys::kMyNitro.name, value);
    OnValueChange.Raise();
}

void GameSettingsScript::MyShield(int value) {
    shield = value;
    Store(SavedKeys::kNbrShield.name, value);
    OnValueChange.Raise();
}

void GameSettingsScript::MySleep(int value) {
    sleep = value;
    Store(SavedKeys::kNbrRemoveMonster.name, value);
    OnValueChange.Raise();
}

void GameSettingsScript::MySpeed(int value) {
    speed = value;
    Store(SavedKeys::kNbrSpeed.name, value);
    OnValueChange.Raise();
}

void GameSettingsScript::MyLevelSeagull(int value) {
    levelSeagull = value;
    Store(SavedKeys::kLevelSeagull.name, value);
    OnValueChange.Raise();
}

void GameSettingsScript::MyLevelTNT(int value) {
    levelTNT = value;
    Store(SavedKeys::kLevelTNT.name, value);
    OnValueChange.Raise();
}

void GameSettingsScript::MyLevelNitro(int value) {
    levelNitro = value;
    Store(SavedKeys::kLevelNitro.name, value);
    OnValueChange.Raise();
}

void GameSettingsScript::MyStars(int value) {
    stars = value;
    Store(SavedKeys::kStars.name, value);
    OnValueChange.Raise();
}

void GameSettingsScript::MyMedalGold(int value) {
    medalGold = value;
    OnValueChange.Raise();
}

// Adds the cards spent to climb from level 1 to maxLevel, which are entries 0 to maxLevel - 2.
// With steps 2, 4, 10 and maxLevel 3 it gives 2 + 4 = 6; at level 1 or below the loop does not run
// and the sum is 0.
int GameSettingsScript::allLevelBefore(int maxLevel) const {
    int sum = 0;
    // A table shorter than the level asks for counts only the steps it has.
    for (int i = 0; i <= maxLevel - 2 && i < static_cast<int>(levelUpRef.size()); ++i) {
        sum += levelUpRef[i];
    }
    return sum;
}

int GameSettingsScript::CurrentCards(int cards, int level) const {
    if (level == 1) {
        return cards;
    }
    // The card total is not reduced by an upgrade, so the earlier steps are taken off here: with
    // steps 2, 4, 10, a total of 9 at level 3 leaves 3. The result is not clamped and goes
    // negative when the total is below those steps.
    return cards - allLevelBefore(level);
}

int GameSettingsScript::GetCurrentSeagull() const {
    return CurrentCards(seagull, levelSeagull);
}

int GameSettingsScript::GetCurrentTNT() const {
    return CurrentCards(TNT, levelTNT);
}

int GameSettingsScript::GetCurrentNitro() const {
    return CurrentCards(nitro, levelNitro);
}

void GameSettingsScript::OnSceneLoaded(const std::string& scene) {
    if (scene != "menu") {
        return;
    }
    // Both counts must go back to zero first, because CountMedal and CountStars add one at a time
    // to the present value. Otherwise a second visit to the menu would count everything twice.
    MyMedalGold(0);
    MyStars(0);
    CountMedal();
    CountStars();
}

void GameSettingsScript::CountMedal() {
    engine::GameObject* holder = engine::GameObject::Find("MedalReference");
    MedalReferenceScript* medals = holder ? holder->GetComponent<MedalReferenceScript>() : nullptr;
    if (!medals) {
        return;
    }
    constexpr size_t kGoldEntry = 2;
    for (int level = 1; level <= kMedalLevelsMax; ++level) {
        float record = engine::PlayerPrefs::GetFloat(SavedKeys::BestRecord(level),
                                                     SavedKeys::kBestRecordDefault);
        const std::vector<int>* times = medals->GetTimer(level);
        if (!times) {
            // The first level without a table ends the scan, so levels have to be numbered without
            // gaps.
            break;
        }
        // A table without a gold time cannot earn gold.
        if (times->size() <= kGoldEntry) {
            continue;
        }
        // The default stands for a level with no best time and must not count. Reaching the gold
        // time exactly is enough: with a gold time of 30, a record of 30.0 counts and 30.5 does
        // not.
        if (record != SavedKeys::kBestRecordDefault &&
            record <= static_cast<float>((*times)[kGoldEntry])) {
            MyMedalGold(medalGold + 1);
        }
    }
}

void GameSettingsScript::CountStars() {
    for (int level = 1; level <= kStarLevelsMax; ++level) {
        for (int slot = 0; slot < SavedKeys::kMissionSlots; ++slot) {
            // Only the value 1 counts as a met mission. Each one found goes through the setter, so
            // it is stored and announced separately.
            if (engine::PlayerPrefs::GetInt(SavedKeys::MissionSlot(level, slot),
                                            SavedKeys::kMissionSlotDefault) == 1) {
                MyStars(stars + 1);
            }
        }
    }
    if (!googlePlayGames_) {
        return;
    }
    for (const StarAchievement& step : kStarAchievements) {
        // Compares with at least, not equality, so a total that jumped past a step still earns it:
        // 60 stars unlock the entries for 3 and 50. The requests are repeated on each menu load.
        if (stars >= step.stars) {
            googlePlayGames_->UnlockAchievement(step.achievement);
        }
    }
}

}  // namespace game
