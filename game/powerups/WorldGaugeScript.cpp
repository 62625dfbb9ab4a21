#include "game/powerups/WorldGaugeScript.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/view/Camera.h"

#include <algorithm>

namespace game {

namespace {

// A bar of zero length would give the renderer a degenerate transform.
constexpr float kMinFill = 0.001f;

}  // namespace

void WorldGaugeScript::Awake() {
    if (!slider) {
        slider = GetComponent<engine::Slider>();
    }
    if (fill) {
        fullScale_ = fill->transform().localScale();
        fullPosition_ = fill->transform().localPosition();
    }
}

// Runs while the gauge is shown. A camera that moves later in the frame leaves the gauge turned a
// frame late, which does not show; its place follows the character exactly.
void WorldGaugeScript::LateUpdate() {
    if (!camera_) {
        camera_ = engine::Camera::main();
    }
    if (camera_) {
        transform().SetRotation(camera_->transform().rotation());
    }
    if (!fill || !slider) {
        return;
    }
    float n = std::max(slider->normalizedValue(), kMinFill);
    if (n == shown_) {
        return;
    }
    shown_ = n;
    glm::vec3 scale = fullScale_;
    scale.x *= n;
    glm::vec3 position = fullPosition_;
    // The left end stays put as the bar shortens.
    position.x -= fullScale_.x * (1.0f - n) * 0.5f;
    fill->transform().SetLocalScale(scale);
    fill->transform().SetLocalPosition(position);
}

}  // namespace game
