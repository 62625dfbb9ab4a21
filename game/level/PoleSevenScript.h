#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

class LevelDataScript;
class StopPlatformScript;

// The pole of a stepping platform: knocking it down makes the platform ready for one more step.
// It stands up again on the level's reset.
class PoleSevenScript : public engine::Component {
public:
    engine::Ref<engine::Animator> myAnimator;
    // Shown when the pole goes down; may be absent.
    engine::Ref<engine::GameObject> rewards;
    engine::Ref<StopPlatformScript> platformReady;
    // Without it the pole never stands up again.
    engine::Ref<LevelDataScript> levelData;
    bool played = false;

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void ResetPole();
};

}  // namespace game
