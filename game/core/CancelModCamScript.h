#pragma once

#include "engine/core/Component.h"

namespace game {

// A reset zone: the character entering its trigger leaves the platform follow mode.
class CancelModCamScript : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
