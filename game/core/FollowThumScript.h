#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace engine {
class RectTransform;
class TouchJoystick;
}  // namespace engine

namespace game {

// The floating joystick base: it trails the thumb once the thumb is dragged far enough, and a
// decoy base slides back to its rest place when the stick is let go.
class FollowThumScript : public engine::Component {
public:
    // Found in the children at creation.
    engine::Ref<engine::TouchJoystick> joystick;
    engine::Ref<engine::RectTransform> rectThumb;
    engine::Ref<engine::RectTransform> rectBack;
    engine::Ref<engine::RectTransform> fakeJoystick;
    // Screen positions, in pixels.
    glm::vec3 savThumb{0.0f};
    // Pixels: the screen width / 4.57, set at creation.
    float maxValue = 0.0f;
    bool smoothFake = false;
    float animationTime = 0.0f;
    glm::vec3 savPosFake{0.0f};

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // A move report of the joystick (its value is not used).
    void NewPos(glm::vec2 posThum);
    // Sends the decoy from the base back to its rest place.
    void ComeBackSmooth();

private:
    // savPosFake is in pixels: a new screen size (a window resized, full screen) moves it.
    void FollowScreenSize();

    engine::Event<glm::vec2>::Token moveToken_ = 0;
    bool subscribed_ = false;
    // The decoy's rest in its canvas's units, and the screen size savPosFake was taken on.
    glm::vec2 restAnchored_{0.0f};
    glm::ivec2 restScreen_{0};
};

}  // namespace game
