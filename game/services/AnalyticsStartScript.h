#pragma once

#include "engine/core/Component.h"

namespace game {

// Starts the design-event service when the boot scene loads, before any level can send its
// launch, death, tutorial or timer events; the event service needs no start.
class AnalyticsStartScript : public engine::Component {
public:
    void Awake() override;
};

}  // namespace game
