#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// Holds the player's A/B test group for the whole run, as the tutorial overlay drew it once in
// the life of the install and kept it in the plain store.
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
