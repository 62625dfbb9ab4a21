#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace game {

// The door to the boss: opens to whatever walks into it.
class BossDoorScript : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
