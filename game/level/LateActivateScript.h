#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// Shows an object a while after the level starts.
class LateActivateScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> go;
    // Seconds after the first frame.
    float time = 0.0f;

    void Start() override;
    void LateActivate();
};

}  // namespace game
