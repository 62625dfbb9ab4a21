#pragma once

#include "engine/core/Component.h"

namespace game {

// Turns whatever its object's label shows into capitals, once, before the first frame.
class ForceUppercaseScript : public engine::Component {
public:
    void Start() override;
};

}  // namespace game
