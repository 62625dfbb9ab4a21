#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Animator;
class GameObject;
class Image;
}  // namespace engine

namespace game {

// The first-time explanations of the power-ups ("PanelBonusManager"): each panel is shown over
// the level with the touch controls taken away, and its close control brings them back.
class PanelBonusManagerScript : public engine::Component {
public:
    // The explanations of the glider, the ground pound and the nitro, in that order.
    std::vector<engine::Ref<engine::GameObject>> panels;
    std::vector<engine::Ref<engine::Animator>> animator;
    engine::Ref<engine::GameObject> controller;
    // The image of the jump button's object "jump", if the controls have one.
    engine::Ref<engine::Image> jumpImg;

    void Awake() override;

    void ShowPlaneurPanel();
    void ShowTntPanel();
    void ShowNitroPanel();
    void RemoveGameobject();
    void LateHide();

private:
    void ShowPanel(size_t index);
};

}  // namespace game
