#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progress/SkinsSettingsScript.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

class PanelSkinsScript;

// One skin's card in the skins panel: its picture and rarity, its gauge of cards or its owned
// mark, and the frame that shows it is the one chosen.
class CardSkinsScript : public engine::Component {
public:
    using Skins = SkinsSettingsScript::Skins;

    // One rarity marker per rarity (normal, rare, epic); only the card's own is shown.
    std::vector<engine::Ref<engine::GameObject>> allStars;
    engine::Ref<engine::Image> spriteSkin;
    engine::Ref<engine::GameObject> sliderGO;
    engine::Ref<engine::GameObject> validGO;
    engine::Ref<engine::Text> sliderText;
    engine::Ref<engine::Image> sliderBackground;
    // The gauge's colour once all the cards are in.
    glm::vec4 myColor{1.0f};
    engine::Ref<engine::GameObject> selectSprite;
    Skins skins = Skins::Render_Base_Skin;
    engine::Ref<PanelSkinsScript> panelSkins;
    // All the cards are in and the skin is not owned yet.
    bool canBuy = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // The card's button.
    void SelectSkins();
    void UnselectSkins();
    // Gauge, count, owned mark and canBuy from the store.
    void RefreshCard();

private:
    engine::Ref<SkinsSettingsScript> skinsSettings_;
    engine::Ref<engine::Slider> slider_;
    uint64_t token_ = 0;
};

}  // namespace game
