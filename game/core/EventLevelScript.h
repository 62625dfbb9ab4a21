#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

// A level event counter: once enough actions (crabs killed, poles hit) have happened, it opens
// a reward, plays a sound and an animation after a delay; every further action replays it.
class EventLevelScript : public engine::Component {
public:
    int actionRequired = 3;
    // Switched on by the reaction; may be absent.
    engine::Ref<engine::GameObject> rewards;
    // Seconds between the action and the reaction.
    int delai = 0;
    // Clip name, played at the main camera.
    std::string clipPortal;
    // May be absent.
    engine::Ref<engine::Animator> myAnim;
    std::string playAnim;
    int actionReceived = 0;

    void ActionEvent();
    void ReactionEvent();
};

}  // namespace game
