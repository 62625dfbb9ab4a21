#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

// One star slot of a level on the map: it shows the earned star once that mission is met.
class StarsMenuScript : public engine::Component {
public:
    int level = 0;
    // The mission slot, 0 to 2.
    int mission = 0;
    engine::Ref<engine::Image> myImage;
    // The map entry whose "level" field names the level; without one, `level` stands as set.
    engine::Ref<engine::GameObject> worldMenu;

    void Start() override;
};

}  // namespace game
