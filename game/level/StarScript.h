#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace game {

// A collectible star: caught once by the player character, remembered under its saved flag.
class StarScript : public engine::Component {
public:
    std::string sound;
    int value = 0;
    engine::Ref<engine::Animator> animator;
    bool once = false;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void Hide();
};

}  // namespace game
