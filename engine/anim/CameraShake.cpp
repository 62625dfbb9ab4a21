#include "engine/anim/CameraShake.h"

#include "engine/anim/AnimConstants.h"
#include "engine/anim/CameraShakeSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A hash of (seed, cell) to [-1, 1].
float Lattice(uint32_t seed, int32_t cell) {
    uint32_t h = seed ^ (static_cast<uint32_t>(cell) * 0x9E3779B1u);
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return static_cast<float>(h) / 2147483647.5f - 1.0f;
}

// Smooth value noise: eased blends between lattice values, so the jolt has no steps.
float ValueNoise(uint32_t seed, float t) {
    float cell = std::floor(t);
    float f = t - cell;
    float ease = f * f * (3.0f - 2.0f * f);
    int32_t i = static_cast<int32_t>(cell);
    return Lattice(seed, i) + (Lattice(seed, i + 1) - Lattice(seed, i)) * ease;
}

}  // namespace

void CameraShake::Shake(float shakeStrength, float shakeDuration) {
    if (!isActiveAndEnabled()) {
        return;
    }
    if (shakeDuration <= 0.0f) {
        shakeDuration = duration > 0.0f ? duration : anim::kDefaultShakeDuration;
    }
    amplitude_ = std::max(0.0f, shakeStrength);
    length_ = shakeDuration;
    remaining_ = shakeDuration;
    // Drawn from the game's generator, so a seeded run shakes the same way every time.
    seed_ = Random::NextUInt();
    Runtime::Current().GetOrCreateSystem<CameraShakeSystem>().Add(*this);
}

void CameraShake::StopShake() {
    remaining_ = 0.0f;
    Withdraw();
    if (Runtime* runtime = Runtime::CurrentOrNull()) {
        if (CameraShakeSystem* shakes = runtime->FindSystem<CameraShakeSystem>()) {
            shakes->Remove(*this);
        }
    }
}

glm::vec3 CameraShake::Noise(float t) const {
    float x = t * anim::kShakeNoiseFrequency;
    return {ValueNoise(seed_, x), ValueNoise(seed_ + 0x68E31DA4u, x),
            ValueNoise(seed_ + 0xB5297A4Du, x)};
}

void CameraShake::Withdraw() {
    if (applied_ == glm::vec3(0.0f)) {
        return;
    }
    Transform& t = transform();
    // Untouched since the offset went on: back to the exact rest position; else keep what the
    // other mover did and take only the offset off.
    t.SetLocalPosition(t.localPosition() == written_ ? rest_ : t.localPosition() - applied_);
    applied_ = glm::vec3(0.0f);
}

void CameraShake::LateUpdate() {
    if (remaining_ <= 0.0f) {
        return;
    }
    remaining_ -= Time::deltaTime();
    if (remaining_ <= 0.0f) {
        StopShake();
        return;
    }
    Withdraw();  // a second shake started this frame
    Transform& t = transform();
    rest_ = t.localPosition();
    float decay = std::pow(remaining_ / length_, anim::kShakeDecayPower);
    applied_ = Noise(length_ - remaining_) * (amplitude_ * decay);
    written_ = rest_ + applied_;
    t.SetLocalPosition(written_);
}

void CameraShake::OnDisable() {
    StopShake();
}

}  // namespace engine
