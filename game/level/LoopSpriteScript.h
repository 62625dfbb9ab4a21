#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>
#include <vector>

namespace engine {
class Image;
}

namespace game {

// A flip-book: an interface image showing its sprites in turn, one every `delai` seconds, for
// ever.
class LoopSpriteScript : public engine::Component {
public:
    // Sprite names, in the order shown.
    std::vector<std::string> allSprite;
    float delai = 0.3f;
    engine::Ref<engine::Image> reference;
    // The next sprite shown.
    int p = 0;

    void Start() override;

private:
    engine::Routine Loop();
    void ShowNext();
};

}  // namespace game
