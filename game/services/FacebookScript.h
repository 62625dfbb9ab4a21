#pragma once

#include "engine/core/Component.h"

namespace game {

// Starts the social service when the boot scene loads: it only records that the app was
// activated.
class FacebookScript : public engine::Component {
public:
    void Awake() override;
};

}  // namespace game
