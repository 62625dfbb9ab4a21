#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"

#include <array>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

// One tile of the chest's recap row: what one card gave, revealed with a pop once every card
// has been shown.
class RecapRewardScript : public engine::Component {
public:
    enum class loot { gold, emerald, life, fly, tnt, nitro, shield, sleep, speed };

    engine::Ref<engine::GameObject> BBGo;
    engine::Ref<engine::GameObject> resourceGo;
    engine::Ref<engine::GameObject> skins;
    engine::Ref<engine::Image> BBimage;
    engine::Ref<engine::Text> TextQuantity;
    engine::Ref<engine::Image> iconResource;
    engine::Ref<engine::Image> iconSkins;
    // Normal, rare, epic.
    std::vector<engine::Ref<engine::GameObject>> starsSkins;
    loot currLoot = loot::gold;
    int quantity = 0;
    bool isSkins = false;

    void Awake() override;

    // A skin card's tile: the skin's picture, its rarity marker (0 normal, 1 rare, 2 epic) and
    // the cards won.
    void PreparSkins(std::string_view skin, int stars, int quantity);
    // Any other card's tile.
    void Prepar(loot kind, int quantity);
    void Show();

private:
    engine::Ref<engine::Animator> animator_;
};

}  // namespace game

template <>
struct engine::EnumNames<game::RecapRewardScript::loot> {
    static constexpr std::array names{"gold",  "emerald", "life",  "fly",  "tnt",
                                      "nitro", "shield",  "sleep", "speed"};
};
