#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/EnumNames.h"

#include <array>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

class AdsManagerScript;
class GameSettingsScript;
class LevelDataScript;
class OneRewardScript;
class PanelEndScript;
class RecapRewardScript;
class SoundsScript;

// The reward chest of the results screen: one card for wood, two for iron, three for gold, shown
// one per tap (gold first, then two draws that never repeat a kind), then a recap of everything
// won. It also owns the ways out: back to the menu through the boot scene, or a replay.
class RewardChestScript : public engine::Component {
public:
    enum class loot {
        gold,
        emerald,
        life,
        fly,
        tnt,
        nitro,
        shield,
        sleep,
        speed,
        skin_normal,
        skin_rare,
        skin_epic
    };

    engine::Ref<engine::Animator> animPanelEnd;
    engine::Ref<OneRewardScript> rewardScript;
    engine::Ref<engine::Image> chestImg;
    engine::Ref<engine::GameObject> buttonMenu;
    // Cards left to show.
    engine::Ref<engine::Text> nbrRewardText;
    std::vector<engine::Ref<RecapRewardScript>> recapReward;
    engine::Ref<engine::Text> recatText;
    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<engine::GameObject> panelPause;

    bool onlyOnce = false;
    bool canJumpChest = false;
    // Cards left to show; -1 once the recap has started.
    int nbrReward = 1;
    int pos = 0;
    int savNbrReward = 0;
    bool buttonMenuOnce = false;
    loot secondLoot = loot::gold;

    void Awake() override;
    void Start() override;

    // The chest's tap: opens it, then shows one card per tap, then the recap.
    void PopUpRewards();
    void MenuButton();
    void RepeatLevel();

private:
    // The results screen of a daily-challenge run, in place of the chest.
    engine::Routine ChallengeEnd();
    engine::Routine OpenChest();
    engine::Routine Recap();
    engine::Routine LateAd();
    engine::Routine Leave(int where);
    void NextReward();
    void GoldCard();
    void SecondCard();
    void ThirdCard();
    void Pay(loot kind);
    RecapRewardScript* Tile(int index) const;
    void PlaySound(int index) const;
    int Level() const;
    bool IsChallenge() const;
    bool FirstChest() const;

    engine::Ref<LevelDataScript> levelData_;
    engine::Ref<GameSettingsScript> wallet_;
    engine::Ref<AdsManagerScript> ads_;
    engine::Ref<PanelEndScript> panelEnd_;
};

}  // namespace game

template <>
struct engine::EnumNames<game::RewardChestScript::loot> {
    static constexpr std::array names{"gold",  "emerald",     "life",      "fly",
                                      "tnt",   "nitro",       "shield",    "sleep",
                                      "speed", "skin_normal", "skin_rare", "skin_epic"};
};
