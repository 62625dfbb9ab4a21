#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class CrabeScript;

// On a crab's visible mesh: the crab runs only while it is seen, and a sleeping one stays asleep.
class BecomeVisibleScript : public engine::Component {
public:
    engine::Ref<CrabeScript> crabeScript;

    void OnBecameVisible() override;
    void OnBecameInvisible() override;
};

}  // namespace game
