#include "game/level/ChangeColorScript.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

namespace {

// Late enough to come after whatever showed the image this frame.
constexpr double kClearDelay = 0.01;

}  // namespace

void ChangeColorScript::Awake() {
    if (!myImage) {
        myImage = gameObject().GetComponent<engine::Image>();
    }
}

void ChangeColorScript::OnEnable() {
    Invoke("ClearColor", kClearDelay);
}

void ChangeColorScript::ClearColor() {
    if (myImage) {
        myImage->color = glm::vec4(0.0f);
    }
}

}  // namespace game
