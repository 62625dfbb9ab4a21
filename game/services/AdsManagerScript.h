#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace game {

// The ads manager: interstitials and rewarded videos. For now only what the level's screens
// call, recorded; showing ads comes with the ads.
class AdsManagerScript : public engine::Component {
public:
    // The operations called so far, by name, in order.
    std::vector<std::string> calls;

    // An interstitial, shown when one is loaded.
    void ShowAd();
};

}  // namespace game
