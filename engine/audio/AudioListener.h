#pragma once

#include "engine/core/Component.h"

namespace engine {

// Where the world is heard from (on the camera, usually): a source given a `maxDistance` fades
// with its distance to the first enabled listener.
class AudioListener : public Component {
public:
    // The first enabled listener of the current world, or null.
    static AudioListener* main();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
