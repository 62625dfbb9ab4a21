#pragma once

#include "engine/core/Component.h"

namespace game {

// The ads manager: interstitials and rewarded videos. For now it counts the interstitials the
// screens ask for, which is what spacing them out will read; showing ads comes with the ads.
class AdsManagerScript : public engine::Component {
public:
    // Interstitials asked for since the manager was made.
    int interstitialsAsked = 0;

    // An interstitial, shown when one is loaded.
    void ShowAd();
};

}  // namespace game
