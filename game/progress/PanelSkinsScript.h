#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progress/SkinsSettingsScript.h"

#include <vector>

namespace engine {
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace game {

class CardSkinsScript;
class GameSettingsScript;
class PanelNeedEmeraldScript;
class SkinsPlayerScript;

// The skins panel: a preview of the chosen skin, its gauge of cards, its price and buy button
// or its owned mark, and the badge that counts the skins ready to buy.
class PanelSkinsScript : public engine::Component {
public:
    using Skins = SkinsSettingsScript::Skins;

    std::vector<engine::Ref<CardSkinsScript>> allCards;
    // The gauge block, shown while cards are missing.
    engine::Ref<engine::GameObject> sliderGO;
    engine::Ref<engine::GameObject> goButton;
    // The owned mark.
    engine::Ref<engine::GameObject> valid;
    engine::Ref<engine::Text> textSlider;
    engine::Ref<engine::Text> price;
    // The missing-gold offer; found under "Panel_needEmerald" when not set.
    engine::Ref<engine::GameObject> panelNeedEmerald;
    // The preview model.
    engine::Ref<SkinsPlayerScript> playerSkin;
    engine::Ref<engine::GameObject> notif;
    engine::Ref<engine::Text> textNotif;
    Skins currSkins = Skins::Render_Base_Skin;
    int priceValue = 0;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // A card chose this skin: frames off, the preview dressed, the panel refreshed.
    void SelectSkin(Skins skins);
    void SelectSkin(int skins);
    void BuySkins();
    void CheckNotif();
    // The missing-gold offer's calls back; the panel has nothing to do on them.
    void ClosePanel() {}
    void GetBackInfo() {}

private:
    void Refresh(Skins skins);

    engine::Ref<SkinsSettingsScript> skinsSettings_;
    engine::Ref<engine::Slider> slider_;
    engine::Ref<GameSettingsScript> gameSettings_;
    engine::Ref<PanelNeedEmeraldScript> needEmerald_;
    uint64_t token_ = 0;
};

}  // namespace game
