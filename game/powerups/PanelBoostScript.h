#pragma once

#include "engine/core/Component.h"

namespace game {

// The in-level offer "Panel_boost" that an empty boost button opens, on that boost's page. The
// offers themselves (gems, a rewarded video) come with the upgrades; until then opening it
// only says so, and nothing is bought or spent.
class PanelBoostScript : public engine::Component {
public:
    // The page: 0 shield, 1 sleep, 2 speed.
    int currValue = 0;

    void Show(int value);
};

}  // namespace game
