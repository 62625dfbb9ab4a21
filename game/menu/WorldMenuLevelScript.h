#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

// A level button of the map: the level it stands for, and its title.
class WorldMenuLevelScript : public engine::Component {
public:
    int level = -1;
    engine::Ref<engine::Text> title;

    void Start() override;
};

}  // namespace game
