#pragma once

#include "engine/core/Runtime.h"

#include <vector>

namespace engine {

class CameraShake;

// Takes every running shake's offset back at the start of the frame, so that whatever moves a
// shaken object during the frame (by setting its position or by adding to it) works from its
// true position; the shakes put a fresh offset on in LateUpdate.
class CameraShakeSystem : public RuntimeSystem {
public:
    explicit CameraShakeSystem(Runtime& runtime);

    void BeginFrame() override;

    void Add(CameraShake& shake);
    void Remove(CameraShake& shake);

private:
    std::vector<CameraShake*> shakes_;
};

}  // namespace engine
