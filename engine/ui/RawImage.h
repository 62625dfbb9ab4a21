#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

// Shows the picture a camera draws into a target texture (Camera::targetTexture) in its
// rectangle, tinted by its colour; nothing until that camera has drawn. It lets touches pass
// by default: a preview is looked at, not pressed.
class RawImage : public Graphic {
public:
    RawImage() { raycastTarget = false; }
    // The target texture's name.
    std::string texture;
};

}  // namespace engine
