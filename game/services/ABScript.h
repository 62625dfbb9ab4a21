#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// Holds the player's A/B test group for the whole run: drawn once in the life of the install,
// when the tutorial starts, and kept in the plain store from then on.
class ABScript : public engine::Component {
public:
    // Draws below this out of kDrawRange put the player in the test group (201 in 1000).
    static constexpr int kDrawRange = 1000;
    static constexpr int kChosenAtMost = 200;

    inline static engine::Ref<ABScript> instance;
    inline static bool exist = false;

    // The player is in the test group.
    bool choosen = false;

    void Awake() override;
    void OnDestroy() override;

    // The draw, made at most once per install: later calls find "ABTEST" set and do nothing.
    // Returns whether this call drew the player into the test group.
    static bool Draw();

private:
    bool owner_ = false;
};

}  // namespace game
