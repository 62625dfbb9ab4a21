#pragma once

#include "engine/core/Component.h"

namespace game {

// The ads manager: interstitials and rewarded videos. The level state only finds it by the
// object "AdsManager" for now; its own work comes with the ads.
class AdsManagerScript : public engine::Component {
public:
};

}  // namespace game
