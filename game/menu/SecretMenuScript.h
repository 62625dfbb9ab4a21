#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class WorldMenuLevelScript;

// The count of a level's secret areas found, on its map button ("1/2").
class SecretMenuScript : public engine::Component {
public:
    // Copied from worldMenu; stands as set without one.
    int level = 0;
    engine::Ref<WorldMenuLevelScript> worldMenu;

    void Start() override;

    // Every level hides two secret areas.
    static constexpr int kAreas = 2;
};

}  // namespace game
