#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class Animator;
class Image;
}  // namespace engine

namespace game {

// One section tab of the menu's bar: an idle look and a selected one.
class ButtonMenuScript : public engine::Component {
public:
    engine::Ref<engine::Image> background;
    // 0 idle, 1 selected.
    std::vector<glm::vec4> color;

    void Awake() override;

    // Selected: the tab pops and takes colour 1.
    void Show();
    // Idle: colour 0, and back to rest if the tab is enabled.
    void Reset();

    // The blend, as a fraction of the target state's length.
    static constexpr float kBlend = 0.2f;

private:
    void Tint(size_t entry);

    engine::Ref<engine::Animator> animator_;
};

}  // namespace game
