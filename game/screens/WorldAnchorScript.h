#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

// Keeps a screen-space element over a point of the level (an advice sign's speech bubble over
// its character's head), as the main camera sees it.
class WorldAnchorScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    // From the target's origin, in world units.
    glm::vec3 offset{0.0f};
    // Farther in front of the camera than this (world units) the element is put away: far
    // bubbles would pile up on the horizon. 0: any distance.
    float maxDistance = 0.0f;

    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::RectTransform> rect_;
};

}  // namespace game
