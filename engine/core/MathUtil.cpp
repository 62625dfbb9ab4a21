/*
 * Stateless math for scalars, vectors, angles in degrees and quaternions. The angle functions
 * reduce to a wrapped shortest difference and then reuse the linear ones, and the rotation
 * functions return normalized quaternions in most paths. Degenerate input such as zero-length
 * vectors or equal endpoints is caught before a division, and the dampers keep their only state in
 * the caller's velocity.
 */
#include "engine/core/MathUtil.h"

#include <cmath>

namespace engine {

float MathUtil::InverseLerp(float a, float b, float v) {
    // Equal ends would divide by zero. Reversed ends work: a=10, b=0, v=2.5 gives -7.5 / -10 =
    // 0.75.
    if (a == b) {
        return 0.0f;
    }
    return Clamp01((v - a) / (b - a));
}

float MathUtil::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

int MathUtil::RoundToInt(float v) {
    // nearbyint follows the current rounding mode; under the default one 2.5 gives 2 and 3.5 gives
    // 4.
    return static_cast<int>(std::nearbyint(v));
}

float MathUtil::Round(float v) {
    return std::nearbyint(v);
}

bool MathUtil::Approximately(float a, float b) {
    // The tolerance grows with the larger operand (about 0.001 at 1000) and has a fixed floor near
    // 1e-6, so values close to zero can still match.
    return std::fabs(b - a) <
           std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8.0f);
}

float MathUtil::Repeat(float t, float length) {
    // floor rounds down for negatives too, so t=-30 with length 360 gives -30 + 360 = 330. The
    // clamp absorbs rounding at the ends.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float MathUtil::PingPong(float t, float length) {
    // One period is up and back. For t=4 and length 3, Repeat gives 4 and the result is 3 - |4 -
    // 3| = 2.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float MathUtil::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // Keeps the result in (-180, 180], the shorter way round: 10 to 350 wraps to 340 and becomes
    // -20.
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float MathUtil::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MathUtil::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    // Aims at current + delta rather than target to take the short way, so the result can leave
    // [0, 360): from 350 towards 10 by 15 gives 365.
    return MoveTowards(current, current + delta, maxDelta);
}

float MathUtil::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                           float deltaTime, float maxSpeed) {
    // The classic critically damped spring, approximated by a third-order exponential.
    smoothTime = std::fmax(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance the spring sees is what limits its speed. With the default infinite
    // maxSpeed this changes nothing.
    change = Clamp(change, -maxChange, maxChange);
    // The spring runs towards this shifted target; originalTarget is kept for the overshoot test.
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        // output equals the target here, so the velocity becomes zero; the deltaTime test avoids
        // 0/0.
        velocity = deltaTime > 0.0f ? (output - originalTarget) / deltaTime : 0.0f;
    }
    return output;
}

glm::vec3 MathUtil::SmoothDamp(const glm::vec3& current, const glm::vec3& target,
                               glm::vec3& velocity, float smoothTime, float deltaTime,
                               float maxSpeed) {
    smoothTime = std::fmax(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Limited by length, not per axis, so the direction of travel is kept.
    glm::vec3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    glm::vec3 clampedTarget = current - change;
    glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 output = clampedTarget + (change + temp) * decay;
    // A positive dot product means the output lies beyond the target as seen from current.
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = deltaTime > 0.0f ? (output - target) / deltaTime : glm::vec3(0.0f);
    }
    return output;
}

glm::vec3 MathUtil::MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    glm::vec3 delta = target - current;
    float distance = glm::length(delta);
    // The zero test still matters when maxDelta is negative, where the first test fails and the
    // division below would be by zero.
    if (distance <= maxDelta || distance == 0.0f) {
        return target;
    }
    return current + delta / distance * maxDelta;
}

glm::vec3 MathUtil::ClampMagnitude(const glm::vec3& v, float maxLength) {
    float length = glm::length(v);
    if (length > maxLength && length > 0.0f) {
        return v / length * maxLength;
    }
    return v;
}

glm::vec3 MathUtil::ProjectOnPlane(const glm::vec3& v, const glm::vec3& normal) {
    float sq = glm::dot(normal, normal);
    if (sq < 1e-12f) {
        return v;
    }
    // Dividing by the squared length means the normal need not be unit length.
    return v - normal * (glm::dot(v, normal) / sq);
}

glm::vec3 MathUtil::Normalized(const glm::vec3& v) {
    float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

float MathUtil::Angle(const glm::vec3& a, const glm::vec3& b) {
    float denominator = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the ratio just past 1, where acos returns NaN.
    float cosine = Clamp(glm::dot(a, b) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Rad2Deg;
}

glm::quat MathUtil::Euler(const glm::vec3& degrees) {
    glm::quat qx = glm::angleAxis(degrees.x * Deg2Rad, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(degrees.y * Deg2Rad, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(degrees.z * Deg2Rad, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

glm::vec3 MathUtil::ToEuler(const glm::quat& q) {
    glm::vec3 f = q * glm::vec3(0, 0, 1);
    glm::vec3 r = q * glm::vec3(1, 0, 0);
    glm::vec3 u = q * glm::vec3(0, 1, 0);
    float x = std::asin(Clamp(-f.y, -1.0f, 1.0f));
    float y;
    float z;
    // With Euler's order, forward is (sin y cos x, -sin x, cos y cos x), so yaw comes from f.x and
    // f.z. Near vertical cos x vanishes and both atan2 calls would work on noise.
    if (std::fabs(f.y) < 0.99999f) {
        y = std::atan2(f.x, f.z);
        z = std::atan2(r.y, u.y);
    } else {
        // Looking straight up or down: fold the roll into the yaw.
        y = std::atan2(-r.z, r.x);
        z = 0.0f;
    }
    auto wrap = [](float radians) {
        float d = radians * Rad2Deg;
        d = std::fmod(d, 360.0f);
        if (d < 0.0f) {
            d += 360.0f;
        }
        // Tiny negative angles wrap to just under 360; they are reported as 0 instead.
        if (d >= 359.9999f) {
            d = 0.0f;
        }
        return d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

glm::quat MathUtil::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    glm::vec3 z = Normalized(forward);
    if (glm::dot(z, z) == 0.0f) {
        return glm::quat(1, 0, 0, 0);
    }
    // Builds right, then up, from forward, so forward is kept exactly and the given up is only a
    // hint.
    glm::vec3 x = glm::cross(up, z);
    if (glm::dot(x, x) < 1e-10f) {
        // Forward parallel to up: any perpendicular will do.
        x = glm::cross(std::fabs(z.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1), z);
    }
    x = glm::normalize(x);
    glm::vec3 y = glm::cross(z, x);
    glm::mat3 basis(x, y, z);
    return glm::normalize(glm::quat_cast(basis));
}

glm::quat MathUtil::AngleAxis(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(degrees * Deg2Rad, Normalized(axis));
}

glm::quat MathUtil::Slerp(const glm::quat& a, const glm::quat& b, float t) {
    return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

float MathUtil::Angle(const glm::quat& a, const glm::quat& b) {
    // q and -q are the same rotation, hence the absolute value. Nearly equal rotations give
    // exactly 0, which RotateTowards tests before dividing by the angle.
    float d = std::fmin(std::fabs(glm::dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Rad2Deg;
}

glm::quat MathUtil::RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) {
        return to;
    }
    // The step becomes a fraction of the whole turn: 30 of 90 degrees is t = 1/3, capped at 1 so
    // it stops at the target.
    return glm::normalize(glm::slerp(from, to, std::fmin(1.0f, maxDegrees / angle)));
}

}  // namespace engine
