#pragma once

#include "engine/core/Component.h"

namespace game {

// A crate of gold: whole until the player breaks it, once. The pieces and the gold come with the
// crates.
class BoxScript : public engine::Component {
public:
    bool broken = false;

    void Explode();
};

}  // namespace game
