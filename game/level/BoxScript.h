#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace game {

// A crate of gold. For now only what the player controller calls, recorded; the break and its
// gold come with the crates.
class BoxScript : public engine::Component {
public:
    // The operations called so far, by name, in order.
    std::vector<std::string> calls;

    void Explode();
};

}  // namespace game
