#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <limits>

namespace engine {

// The small numeric helpers that gameplay code leans on: rounding, damping, angles, rotations.
class MathUtil {
public:
    static constexpr float Deg2Rad = 0.017453292519943295f;
    static constexpr float Rad2Deg = 57.29577951308232f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float InverseLerp(float a, float b, float v);
    static float MoveTowards(float current, float target, float maxDelta);
    // 1 for zero and positive values, -1 for negative ones.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    // Nearest integer, halves to even.
    static int RoundToInt(float v);
    static float Round(float v);
    static bool Approximately(float a, float b);
    static float Repeat(float t, float length);
    static float PingPong(float t, float length);
    static float DeltaAngle(float current, float target);
    static float LerpAngle(float a, float b, float t);
    static float MoveTowardsAngle(float current, float target, float maxDelta);

    // Critically damped spring towards target; velocity carries over between calls.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float deltaTime, float maxSpeed = Infinity);
    static glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target,
                                glm::vec3& velocity, float smoothTime, float deltaTime,
                                float maxSpeed = Infinity);

    static glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);
    static glm::vec3 ClampMagnitude(const glm::vec3& v, float maxLength);
    static glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& normal);
    static glm::vec3 Normalized(const glm::vec3& v);
    // Unsigned angle in degrees between two vectors.
    static float Angle(const glm::vec3& a, const glm::vec3& b);

    // Rotation from Euler degrees applied z, then x, then y.
    static glm::quat Euler(const glm::vec3& degrees);
    static glm::quat Euler(float x, float y, float z) { return Euler(glm::vec3(x, y, z)); }
    // Euler degrees in [0, 360) of a rotation, the inverse of Euler().
    static glm::vec3 ToEuler(const glm::quat& q);
    static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});
    static glm::quat AngleAxis(float degrees, const glm::vec3& axis);
    static glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
    static glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
    static float Angle(const glm::quat& a, const glm::quat& b);
};

}  // namespace engine
