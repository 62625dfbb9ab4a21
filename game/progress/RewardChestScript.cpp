/*
 * Runs the end-of-run chest as a small state machine driven by taps. PopUpRewards sends the first
 * tap to OpenChest and later ones to NextReward, which picks a card by pos, asks RewardDraw for
 * its contents and passes them to the card view and the recap tile of the same index. nbrReward
 * counts down to 0 and then becomes -1, which ends the sequence, while savNbrReward keeps the full
 * count for Recap. Delays run as routines, so taps can arrive between their steps. MenuButton and
 * RepeatLevel share one latch and both go through Leave, which saves both stores before loading a
 * scene.
 */
#include "game/progress/RewardChestScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/ObscuredPrefs.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LevelDataScript.h"
#include "game/i18n/LanguageScript.h"
#include "game/menu/SoundsScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/OneRewardScript.h"
#include "game/progress/PanelEndScript.h"
#include "game/progress/RecapRewardScript.h"
#include "game/progress/RewardDraw.h"
#include "game/progress/SavedKeys.h"
#include "game/services/AdsManagerScript.h"

#include <fmt/format.h>

#include <string>

namespace game {

namespace {

// The sound manager's indices.
constexpr int kSoundOpen = 6;
constexpr int kSoundCard = 7;
constexpr int kSoundRare = 8;
constexpr int kSoundTap = 9;
constexpr int kSoundGem = 10;
constexpr int kSoundGold = 13;

// Index of the recap heading's text, looked up through LanguageScript so that it follows the
// language.
constexpr int kYouGot = 49;

constexpr double kOpenTime = 0.7;
constexpr double kJumpDelay = 0.3;
constexpr double kRecapStep = 0.3;
constexpr double kAdDelay = 1.5;
constexpr double kLeaveDelay = 0.1;
constexpr double kChallengeDelay = 0.5;
constexpr float kChallengeFade = 0.3f;

// Where the tiles go when fewer than three are shown.
constexpr glm::vec3 kIronTile0{-125.0f, -149.0f, 32.0f};
constexpr glm::vec3 kIronTile1{125.0f, -149.0f, 32.0f};
constexpr glm::vec3 kWoodTile0{0.0f, -149.0f, 32.0f};

constexpr int kBootScene = 0;

using Loot = RewardChestScript::loot;
// The chest hands its kinds to the card and the tiles by number: the three lists agree.
static_assert(static_cast<int>(Loot::skin_epic) ==
              static_cast<int>(OneRewardScript::loot::skins_epic));
// The asserts compare one enumerator per pair, skin_epic (11) and speed (8), so a kind added
// before them in one list alone stops the build. The order of the earlier kinds has to be kept
// alike by hand.
static_assert(static_cast<int>(Loot::speed) == static_cast<int>(RecapRewardScript::loot::speed));

template <typename T>
engine::Ref<T> FindComponent(std::string_view objectName) {
    // A missing object gives an empty Ref, which is why the methods below test each reference
    // before using it.
    engine::GameObject* object = engine::GameObject::Find(objectName);
    return object ? engine::Ref<T>(object->GetComponent<T>()) : engine::Ref<T>();
}

// Each drawn card's sound: a gem card, a normal skin card, or anything rarer.
int SoundOf(Loot kind) {
    if (kind == Loot::emerald) {
        return kSoundGem;
    }
    // The boosts fall in the last case too: shield, sleep and speed sound like a rare or epic skin
    // card.
    return kind == Loot::skin_normal ? kSoundCard : kSoundRare;
}

}  // namespace

// These lookups belong in Awake because Start already calls IsChallenge, which reads wallet_.
void RewardChestScript::Awake() {
    levelData_ = FindComponent<LevelDataScript>("LevelData");
    wallet_ = FindComponent<GameSettingsScript>("GameSettings");
    ads_ = FindComponent<AdsManagerScript>("AdsManager");
    // On the results screen's object, or in its own object under it.
    panelEnd_ = gameObject().GetComponentInParent<PanelEndScript>();
}

void RewardChestScript::Start() {
    if (IsChallenge()) {
        StartRoutine(ChallengeEnd());
    }
}

engine::Routine RewardChestScript::ChallengeEnd() {
    // A daily challenge has no chest: the results screen turns to the challenge's own end of
    // run, whose rewards are the challenge's.
    co_await engine::Wait(kChallengeDelay);
    if (animPanelEnd) {
        animPanelEnd->CrossFade("PanelEndChallenge", kChallengeFade);
    }
}

int RewardChestScript::Level() const {
    // Without a LevelData object the static idlevel stands in, so the draws and the replay name
    // still get a number.
    return levelData_ ? levelData_->level : LevelDataScript::idlevel;
}

bool RewardChestScript::IsChallenge() const {
    // A missing wallet counts as a normal run, so the chest stays usable.
    return wallet_ && wallet_->challenge;
}

bool RewardChestScript::FirstChest() const {
    // Read from the store at each call. Nothing in this class clears the flag.
    return engine::PlayerPrefs::GetInt(SavedKeys::kFirstTuto.name,
                                       SavedKeys::kFirstTuto.defaultValue) == 1;
}

void RewardChestScript::PlaySound(int index) const {
    if (SoundsScript* sounds = SoundsScript::GetInstance()) {
        sounds->PLayButton(index);
    }
}

RecapRewardScript* RewardChestScript::Tile(int index) const {
    // An index outside the list gives null, and callers skip a null tile, so a short recapReward
    // loses tiles but not cards.
    return index >= 0 && static_cast<size_t>(index) < recapReward.size()
               ? recapReward[static_cast<size_t>(index)].get()
               : nullptr;
}

void RewardChestScript::PopUpRewards() {
    if (IsChallenge()) {
        return;
    }
    if (!onlyOnce) {
        // OpenChest raises onlyOnce itself, ahead of its first wait.
        StartRoutine(OpenChest());
        return;
    }
    // Taps while it opens are taps on an open chest: each shows the next card at once.
    NextReward();
}

engine::Routine RewardChestScript::OpenChest() {
    onlyOnce = true;
    if (animPanelEnd) {
        animPanelEnd->Play("moveToOpenChest");
    }
    PlaySound(kSoundOpen);

    const int medal = PanelEndScript::medalRef;
    // Medal 3 or more gives three cards and 2 gives two. Anything else, 0 included, gives one card
    // and the wood sprites.
    const int cards = medal >= 3 ? 3 : medal == 2 ? 2 : 1;
    // Three tiles keep the places they have in the scene. Two are set at x -125 and 125, evenly
    // around the single tile's x of 0.
    if (cards == 2) {
        if (RecapRewardScript* tile = Tile(0)) {
            tile->transform().SetLocalPosition(kIronTile0);
        }
        if (RecapRewardScript* tile = Tile(1)) {
            tile->transform().SetLocalPosition(kIronTile1);
        }
    } else if (cards == 1) {
        if (RecapRewardScript* tile = Tile(0)) {
            tile->transform().SetLocalPosition(kWoodTile0);
        }
    }
    nbrReward = cards;
    // Recap needs the full count, and nbrReward is already -1 by the time it runs.
    savNbrReward = cards;
    // The chest comes over closed, as the results screen showed it, until it opens.
    if (chestImg) {
        chestImg->SetSprite(medal >= 3 ? "gold_close" : medal == 2 ? "iron_close" : "wood_close");
    }
    if (nbrRewardText) {
        nbrRewardText->text = std::to_string(cards);
    }

    co_await engine::Wait(kOpenTime);
    if (chestImg) {
        chestImg->SetSprite(medal >= 3 ? "gold_open" : medal == 2 ? "iron_open" : "wood_open");
    }
    // The routine takes one step itself, so the first card needs no second tap. It counts like any
    // tap: if a wood chest is tapped during the wait, that tap shows the card and this call starts
    // the recap.
    NextReward();
    co_await engine::Wait(kJumpDelay);
    // Cards shown before this point skip the jump, so it does not replace moveToOpenChest on the
    // same animator.
    canJumpChest = true;
}

// One step of the sequence. For a gold chest nbrReward goes 3, 2, 1, 0 while pos goes 0, 1, 2, 3;
// the fourth call starts the recap and later calls return at the first test.
void RewardChestScript::NextReward() {
    if (nbrReward < 0) {
        return;
    }
    PlaySound(kSoundTap);
    if (nbrReward == 0) {
        if (recatText) {
            recatText->text = LanguageScript::get_string(kYouGot) + " :";
        }
        // Set before the routines start, so that the recap and the late ad are launched once
        // however often the chest is tapped.
        nbrReward = -1;
        StartRoutine(Recap());
        if (animPanelEnd) {
            animPanelEnd->Play("LastAnimPanelEnd", -1, 0.0f);
        }
        if (rewardScript) {
            rewardScript->HideReward();
        }
        // The tutorial's own finish is spared the interstitial.
        if (!(panelEnd_ && panelEnd_->tuto)) {
            StartRoutine(LateAd());
        }
        return;
    }
    if (canJumpChest && animPanelEnd) {
        animPanelEnd->Play("chestJumpReward");
    }
    nbrReward -= 1;
    if (nbrRewardText) {
        nbrRewardText->text = std::to_string(nbrReward);
    }
    PlaySound(kSoundCard);
    // Chosen by pos and not by the cards left, so every chest starts with gold and a wood chest
    // holds nothing else. With three cards at most, the default case is pos 2.
    switch (pos) {
        case 0:
            GoldCard();
            break;
        case 1:
            SecondCard();
            break;
        default:
            ThirdCard();
            break;
    }
    // Advanced last because the card methods use pos as the index of their recap tile.
    pos += 1;
}

void RewardChestScript::GoldCard() {
    // Drawn once and given to both views; a second draw could make the card and its tile disagree.
    const int amount = RewardDraw::Gold(Level());
    if (rewardScript) {
        rewardScript->ShowElement(OneRewardScript::loot::gold, amount);
    }
    if (RecapRewardScript* tile = Tile(pos)) {
        tile->Prepar(RecapRewardScript::loot::gold, amount);
    }
    PlaySound(kSoundGold);
}

void RewardChestScript::SecondCard() {
    // Kept in a field because ThirdCard has to exclude this kind.
    secondLoot = RewardDraw::Second(Level(), FirstChest());
    PlaySound(SoundOf(secondLoot));
    Pay(secondLoot);
}

// Relies on SecondCard having run, which the order of pos ensures. The initial secondLoot is gold,
// a kind the third draw does not produce, so it would exclude nothing.
void RewardChestScript::ThirdCard() {
    // Never the kind of the second card; each draw sounds, so a repeat is heard again.
    const loot kind =
        RewardDraw::Third(Level(), secondLoot, [this](loot drawn) { PlaySound(SoundOf(drawn)); });
    Pay(kind);
}

// The casts by number rest on the asserts at the top. A skin's tile is handed to the card view
// along with the quantity, whereas for other kinds the tile is prepared here with a quantity of 1.
void RewardChestScript::Pay(loot kind) {
    if (RewardDraw::IsSkin(kind)) {
        const int quantity = RewardDraw::SkinCards(kind);
        if (rewardScript) {
            rewardScript->ShowElement(static_cast<OneRewardScript::loot>(kind), quantity,
                                      Tile(pos));
        }
        return;
    }
    if (rewardScript) {
        rewardScript->ShowElement(static_cast<OneRewardScript::loot>(kind), 1);
    }
    if (RecapRewardScript* tile = Tile(pos)) {
        tile->Prepar(static_cast<RecapRewardScript::loot>(kind), 1);
    }
}

engine::Routine RewardChestScript::Recap() {
    if (RecapRewardScript* tile = Tile(0)) {
        tile->Show();
    }
    // The first tile shows at once and the others follow 0.3 apart, so a gold chest's tiles appear
    // at 0, 0.3 and 0.6.
    for (int i = 1; i < savNbrReward; ++i) {
        co_await engine::Wait(kRecapStep);
        if (RecapRewardScript* tile = Tile(i)) {
            tile->Show();
        }
    }
}

engine::Routine RewardChestScript::LateAd() {
    // Runs beside Recap, whose third tile is up at 0.6, so the ad comes after the whole recap.
    co_await engine::Wait(kAdDelay);
    if (ads_) {
        ads_->ShowAd();
    }
}

void RewardChestScript::MenuButton() {
    if (buttonMenuOnce) {
        return;
    }
    // Shared with RepeatLevel: whichever button is pressed first wins, and a second scene load
    // cannot be queued.
    buttonMenuOnce = true;
    // Only a challenge asks for its ad here, since a chest run starts LateAd when its recap
    // begins.
    if (IsChallenge() && !(panelEnd_ && panelEnd_->tuto) && ads_) {
        ads_->ShowAd();
    }
    StartRoutine(Leave(0));
}

void RewardChestScript::RepeatLevel() {
    if (buttonMenuOnce) {
        return;
    }
    buttonMenuOnce = true;
    StartRoutine(Leave(-1));
}

engine::Routine RewardChestScript::Leave(int where) {
    // Everything won is on disk before the scene goes.
    engine::PlayerPrefs::Save();
    engine::ObscuredPrefs::Save();
    if (loadingPanel) {
        // Shown before the wait, so frames can pass with the panel visible before the scene load.
        loadingPanel->SetActive(true);
    }
    co_await engine::Wait(kLeaveDelay);
    // Only -1 has a meaning of its own; any other value leads to the boot scene.
    if (where == -1) {
        // The scene being played: "level_" + its number for every level, and a test ground
        // replays itself.
        const std::string active = engine::SceneManager::GetActiveSceneName();
        // The level number is used only when no active name is given: level 7 then loads
        // "level_7".
        engine::SceneManager::LoadScene(active.empty() ? fmt::format("level_{}", Level()) : active);
    } else {
        engine::SceneManager::LoadScene(kBootScene);
    }
}

}  // namespace game
