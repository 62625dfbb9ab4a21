#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace engine {
class Camera;
class GameObject;
class Slider;
}  // namespace engine

namespace game {

// A gauge drawn in the level beside the character: its fill bar shows a slider's value, and the
// whole gauge faces the camera whichever way the character turns.
class WorldGaugeScript : public engine::Component {
public:
    // The value shown; the slider on this object when not set.
    engine::Ref<engine::Slider> slider;
    // The bar stretched from its left end: full length at the slider's maximum.
    engine::Ref<engine::GameObject> fill;

    void Awake() override;
    void LateUpdate() override;

private:
    glm::vec3 fullScale_{1.0f};
    glm::vec3 fullPosition_{0.0f};
    // The fraction the bar shows now; below 0 before the first frame.
    float shown_ = -1.0f;
    engine::Ref<engine::Camera> camera_;
};

}  // namespace game
