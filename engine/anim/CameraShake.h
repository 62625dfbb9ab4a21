#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

// Shakes its object (a child of the camera rig) by offsetting its local position with a
// decaying, deterministic noise. The offset goes on in LateUpdate and comes off before the next
// frame (and when the shake ends or the component is disabled), so whatever else moves the
// object keeps its say and the object ends exactly where it would be without the shake.
class CameraShake : public Component {
public:
    // Scene fields: the shake that Shake() with no arguments plays.
    float strength = 0.3f;
    float duration = 0.3f;

    void LateUpdate() override;
    void OnDisable() override;

    void Shake() { Shake(strength, duration); }
    // A new shake replaces a running one. Ignored while the component is disabled.
    void Shake(float shakeStrength, float shakeDuration);
    void StopShake();

    bool isShaking() const { return remaining_ > 0.0f; }
    glm::vec3 currentOffset() const { return applied_; }

private:
    friend class CameraShakeSystem;

    glm::vec3 Noise(float t) const;
    void Withdraw();

    float amplitude_ = 0.0f;
    float length_ = 0.0f;
    float remaining_ = 0.0f;
    uint32_t seed_ = 0;
    glm::vec3 rest_{0.0f};
    glm::vec3 applied_{0.0f};
    glm::vec3 written_{0.0f};
};

}  // namespace engine
