#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/EnumNames.h"
#include "game/progress/SkinsSettingsScript.h"

#include <glm/glm.hpp>

#include <array>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

class GameSettingsScript;
class RecapRewardScript;

// The big card of the reward chest: lays out one reward, pays it into the wallet or the skin
// store at once, then counts the old value up to the new one. Paid before it is animated, so
// leaving the screen early loses nothing.
class OneRewardScript : public engine::Component {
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
        skins_normal,
        skins_rare,
        skins_epic
    };
    // The skins each rarity draws from; the names are the skin store's.
    enum class skinsNormal {
        Render_Bonnet,
        Render_Hermit_Crab_Helmet,
        Render_Indiana_Jones,
        Render_Jack_Sparrow,
        Render_One_Piece,
        SIZE_ENUM
    };
    enum class skinsRare {
        Render_Beer_Helmet,
        Render_Conquistadore,
        Render_Eyes,
        Render_Indian,
        Render_Lil_Pookle,
        Render_Pirate,
        Render_Skull,
        Render_Tropical_Forest,
        Render_Zombi,
        SIZE_ENUM
    };
    enum class skinsEpic {
        Render_Crown,
        Render_Helmet,
        Render_Hermes_Helmet,
        Render_Inca,
        Render_Indigene,
        Render_Unicorn,
        SIZE_ENUM
    };

    engine::Ref<engine::Text> nameItem;
    engine::Ref<engine::Text> kindText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> numericText;
    engine::Ref<engine::Image> cardBB;
    engine::Ref<engine::Text> sliderText;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Animator> resourcesAnim;
    engine::Ref<engine::Text> resourcesText;
    engine::Ref<engine::Image> iconResources;
    engine::Ref<engine::Image> iconCard;
    engine::Ref<engine::Animator> progressAnim;
    engine::Ref<engine::Image> progressImg;
    engine::Ref<engine::Image> arrowProgress;

    engine::Ref<engine::GameObject> resourceCard;
    engine::Ref<engine::GameObject> bonusBoostCard;
    engine::Ref<engine::GameObject> resourcesGO;
    engine::Ref<engine::GameObject> sliderGO;
    engine::Ref<engine::GameObject> upgradeAvailable;

    // 1: family text of resource and skin cards; 2: counter label of resource and boost cards;
    // 3: family text of boost cards; 5: the gauge's colour; 6: counter label of skin cards.
    std::vector<glm::vec4> color;
    // Rarity markers: normal, rare, epic.
    std::vector<engine::Ref<engine::GameObject>> allStars;

    // The counter's run from the old value to the new one.
    float startResource = 0.0f;
    float endResource = 0.0f;
    float animationTime = 0.0f;
    // The recap tile a skin card fills, and the cards it gives.
    engine::Ref<RecapRewardScript> myRecap;
    int skinsQuantity = 1;

    void Awake() override;

    // Gold, gems or a boost.
    void ShowElement(loot currLoot, int quantity);
    // A skin card of that rarity: draws the skin and fills the recap tile.
    void ShowElement(loot currLoot, int quantity, RecapRewardScript* recapRewards);
    void HideReward();

    // One skin of the rarity's list, each equally likely.
    static SkinsSettingsScript::Skins DrawSkin(loot rarity);

private:
    void ResetCard();
    void ResourceFormat(loot currLoot, int quantity);
    void BoostFormat(loot currLoot, int quantity);
    void SkinsFormat(loot currLoot);
    void StartCounter(int current, int quantity);
    engine::Routine CountResource();
    engine::Routine FillGauge();
    glm::vec4 Color(size_t index) const;

    engine::Ref<engine::Animator> animator_;
    engine::Ref<GameSettingsScript> wallet_;
    engine::Ref<SkinsSettingsScript> skinStore_;
    engine::RoutineId counterRoutine_ = 0;
    engine::RoutineId gaugeRoutine_ = 0;
    // The skin a skin card is filling, for its gauge.
    int gaugeSkin_ = -1;
};

}  // namespace game

template <>
struct engine::EnumNames<game::OneRewardScript::loot> {
    static constexpr std::array names{"gold",  "emerald",      "life",       "fly",
                                      "tnt",   "nitro",        "shield",     "sleep",
                                      "speed", "skins_normal", "skins_rare", "skins_epic"};
};

template <>
struct engine::EnumNames<game::OneRewardScript::skinsNormal> {
    static constexpr std::array names{"Render_Bonnet", "Render_Hermit_Crab_Helmet",
                                      "Render_Indiana_Jones", "Render_Jack_Sparrow",
                                      "Render_One_Piece"};
};

template <>
struct engine::EnumNames<game::OneRewardScript::skinsRare> {
    static constexpr std::array names{
        "Render_Beer_Helmet", "Render_Conquistadore",   "Render_Eyes",
        "Render_Indian",      "Render_Lil_Pookle",      "Render_Pirate",
        "Render_Skull",       "Render_Tropical_Forest", "Render_Zombi"};
};

template <>
struct engine::EnumNames<game::OneRewardScript::skinsEpic> {
    static constexpr std::array names{"Render_Crown", "Render_Helmet",   "Render_Hermes_Helmet",
                                      "Render_Inca",  "Render_Indigene", "Render_Unicorn"};
};
