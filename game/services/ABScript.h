#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// Holds the player's A/B test group for the whole run. For now only what the level state and
// the medal times read: the live instance and its `choosen` flag, loaded from the store. The
// draw itself comes with the tutorial overlay.
class ABScript : public engine::Component {
public:
    inline static engine::Ref<ABScript> instance;
    inline static bool exist = false;

    // The player is in the test group.
    bool choosen = false;

    void Awake() override;
    void OnDestroy() override;

private:
    bool owner_ = false;
};

}  // namespace game
