#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progress/SkinsSettingsScript.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

// One skin's gauge of cards, out of the skins panel (a reward, a shop card): the count and
// "/10", kept up to date while enabled.
class SkinsSliderScript : public engine::Component {
public:
    using Skins = SkinsSettingsScript::Skins;

    engine::Ref<engine::Text> sliderText;
    Skins currSkin = Skins::Render_Base_Skin;
    engine::Ref<engine::Slider> mySlider;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void CheckValue();

private:
    engine::Ref<SkinsSettingsScript> skinsSettings_;
    uint64_t token_ = 0;
};

}  // namespace game
