#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

class MedalReferenceScript;

// A level's medal on the map: the medal its best time earns, or the plain icon until it has one.
class MedalMenuScript : public engine::Component {
public:
    int level = 0;
    // The map entry whose "level" field names the level; without one, `level` stands as set.
    engine::Ref<engine::GameObject> worldMenu;
    // 0 for a level without a medal, 1 for a level with one.
    std::vector<glm::vec4> colors;
    engine::Ref<engine::Image> myImage;
    // Found under "MedalReference" when not set.
    engine::Ref<MedalReferenceScript> medalReference;

    void Start() override;

    // Back to the plain icon in the no-medal colour.
    void GreyImage();
};

}  // namespace game
