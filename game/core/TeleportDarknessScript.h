#pragma once

#include "engine/core/Component.h"

namespace game {

// The level's teleporter, on "portal": whether the level is in its darkness. The teleport that
// brings the darkness comes with the teleporter.
class TeleportDarknessScript : public engine::Component {
public:
    bool dark = false;

    // Restores the level's lighting (a death or restart inside the dark area).
    void GetBackLight();
};

}  // namespace game
