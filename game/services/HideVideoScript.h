#pragma once

#include "engine/core/Component.h"

namespace game {

// Hides its object (a video offer for beginners) once level 3 has been opened.
class HideVideoScript : public engine::Component {
public:
    void Awake() override;
};

}  // namespace game
