#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"

#include <array>
#include <string>

namespace engine {
class Animator;
}

namespace game {

// A rotating blade: its animation turns one way or the other at its own speed. The part that
// cuts carries a kill box.
class BladeBoatScript : public engine::Component {
public:
    enum class direction { left, right };

    // Playback speed of the blade's animation.
    float speed = 1.0f;
    direction dirRotate = direction::left;
    std::string animLeft = "bladeBoatRotate";
    std::string animRight = "bladeRotateRight";
    // The blade's own animator; the one on this object when not set.
    engine::Ref<engine::Animator> myAnimator;

    void Awake() override;
    void Start() override;
};

}  // namespace game

namespace engine {

template <>
struct EnumNames<game::BladeBoatScript::direction> {
    static constexpr std::array names{"left", "right"};
};

}  // namespace engine
