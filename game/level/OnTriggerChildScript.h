#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace game {

// A trigger volume that tells another object the player came in: a child's volume standing in
// for its parent's, wired by operation name in the scene.
class OnTriggerChildScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> parentGo;
    // The operation called on every component of parentGo that has it, with the argument 1.
    std::string nameFonction;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
