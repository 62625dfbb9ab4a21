#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace game {

// Clears an interface image each time it is shown, just after anything that shows it has set
// its colour.
class ChangeColorScript : public engine::Component {
public:
    // Its own image when left empty.
    engine::Ref<engine::Image> myImage;

    void Awake() override;
    void OnEnable() override;
    void ClearColor();
};

}  // namespace game
