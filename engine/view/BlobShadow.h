#pragma once

#include "engine/core/Component.h"

namespace engine {

// Marks an object that casts a soft dark disc on the ground below it.
class BlobShadow : public Component {
public:
    // Diameter of the disc in world units; 0 takes the width of the object's bounds.
    float size = 0.0f;
    float opacity = 0.55f;
    // How far below the object the ground is still searched.
    float maxDistance = 20.0f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
