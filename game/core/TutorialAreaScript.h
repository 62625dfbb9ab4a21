#pragma once

#include "engine/core/Component.h"
#include "engine/data/EnumNames.h"

#include <array>

namespace game {

// A tutorial zone of the first level: reports once per load that the player got this far.
class TutorialAreaScript : public engine::Component {
public:
    enum class posTuto {
        barril,
        first_bridge,
        pillar,
        krab,
        double_jump,
        seagull,
        entrance_bridge,
        middle_bridge,
        end_bridge
    };

    // Set once the zone has reported.
    bool onlyOnce = false;
    posTuto currPos = posTuto::barril;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game

namespace engine {

template <>
struct EnumNames<game::TutorialAreaScript::posTuto> {
    static constexpr std::array names{
        "barril",  "first_bridge",    "pillar",        "krab",      "double_jump",
        "seagull", "entrance_bridge", "middle_bridge", "end_bridge"};
};

}  // namespace engine
