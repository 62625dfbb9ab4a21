#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace game {

// The level results screen. For now only the hand-over the level state makes at the finish,
// recorded; judging the medal and the rest come with the results screen.
class PanelEndScript : public engine::Component {
public:
    struct TimeGameCall {
        float newTime = 0.0f;
        int gold = 0;
        int emerald = 0;
        // Whether the screen's object was switched on when the call came.
        bool shown = false;
    };
    std::vector<TimeGameCall> timeGameCalls;

    void TimeGame(float newTime, int gold, int emerald);
};

}  // namespace game
