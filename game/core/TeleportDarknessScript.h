#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace game {

// The level's teleporter, on "portal". For now only what the player controller calls, recorded;
// the teleport and its darkness come with the teleporter.
class TeleportDarknessScript : public engine::Component {
public:
    // The operations called so far, by name, in order.
    std::vector<std::string> calls;

    // Restores the level's lighting (a death or restart inside the dark area).
    void GetBackLight();
};

}  // namespace game
