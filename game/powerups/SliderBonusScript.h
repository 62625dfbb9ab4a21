#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"

#include <glm/glm.hpp>

#include <array>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

class GameSettingsScript;

// A power-up's progress towards its next upgrade: the cards counted so far over those needed
// ("3/10") on a gauge, coloured when an upgrade is available or the last level is reached.
class SliderBonusScript : public engine::Component {
public:
    enum class bonus { fly = 0, tnt = 1, nitro = 2 };

    engine::Ref<engine::Text> sliderText;
    engine::Ref<engine::Image> arrowProgress;
    engine::Ref<engine::Image> progressImg;
    engine::Ref<engine::Slider> mySlider;
    // Shown when enough cards are in for the next level; may be absent.
    engine::Ref<engine::GameObject> upgradeAvailable;
    // 0 normal, 1 upgrade available, 2 last level.
    std::vector<glm::vec4> color;
    // The cards counted at the last refresh.
    int startBonus = 0;
    engine::Ref<GameSettingsScript> settings;
    bonus currBonus = bonus::fly;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void CheckValue();

private:
    void Tint(size_t colorIndex);
};

}  // namespace game

template <>
struct engine::EnumNames<game::SliderBonusScript::bonus> {
    static constexpr std::array names{"fly", "tnt", "nitro"};
};
