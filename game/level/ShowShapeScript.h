#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// Marks an object whose shape the level's designers wanted seen; in play it only finds the
// player as it wakes.
class ShowShapeScript : public engine::Component {
public:
    // Found at creation: the object named "Tirlo".
    engine::Ref<engine::GameObject> player;

    void Awake() override;
};

}  // namespace game
