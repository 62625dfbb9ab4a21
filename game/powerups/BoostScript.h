#pragma once

#include "engine/core/Component.h"

namespace game {

// The boost bar of a level (shield, sleep, speed): on screen until the run starts, back when the
// level restarts. The boosts themselves come with the bar.
class BoostScript : public engine::Component {
public:
    bool shown = true;

    void HideBoost();
    void ResetBoost();
};

}  // namespace game
