#pragma once

#include "engine/core/Component.h"

namespace game {

// A fire zone: the player who walks in is set alight for a moment, without harm.
class DetectFireScript : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
