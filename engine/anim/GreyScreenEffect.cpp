/*
 * Limits the scene's intensity to 0..1 before the renderer uses it.
 */
#include "engine/anim/GreyScreenEffect.h"

#include "engine/core/MathUtil.h"

namespace engine {

float GreyScreenEffect::effectiveIntensity() const {
    return isActiveAndEnabled() ? MathUtil::Clamp01(intensity) : 0.0f;
}

}  // namespace engine
