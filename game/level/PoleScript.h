#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace game {

class EventLevelScript;

// A one-shot pole: the player knocks it down once, and it counts towards a level event.
class PoleScript : public engine::Component {
public:
    engine::Ref<engine::Animator> myAnimator;
    // The level event this pole feeds; may be absent.
    engine::Ref<EventLevelScript> eventLevel;
    bool played = false;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
