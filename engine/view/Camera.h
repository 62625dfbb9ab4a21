#pragma once

#include "engine/core/Component.h"
#include "engine/view/Ray.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {

struct Bounds;
class Frustum;

// A perspective view of the scene: projections between world, viewport and screen, and the
// view volume the renderer draws and the visibility callbacks test.
class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 backgroundColor{0.45f, 0.72f, 0.92f, 1.0f};
    // Cameras draw in ascending depth; a later one draws over an earlier one's picture.
    float depth = 0.0f;
    // Width over height; 0 follows the screen (or the target texture).
    float aspectOverride = 0.0f;
    // When named, the camera draws into a texture of that name, targetWidth x targetHeight
    // pixels, instead of onto the screen; a UI Image whose sprite is that name shows it, so a
    // model can turn inside a panel. It clears to its own background, alpha included.
    std::string targetTexture;
    int targetWidth = 512;
    int targetHeight = 512;

    // The first active and enabled camera tagged "MainCamera" (the oldest), or null.
    static Camera* main();
    // Every active and enabled camera of the current world, in ascending depth.
    static std::vector<Camera*> allCameras();

    // What the camera clears to: the first enabled Sky's colour, else its own background; a
    // camera with a target texture always its own background.
    glm::vec4 clearColor() const;

    bool hasTargetTexture() const { return !targetTexture.empty(); }
    float aspect() const;
    // The screen's size, or the target texture's.
    int pixelWidth() const;
    int pixelHeight() const;

    // World to camera space, with z mirrored so that OpenGL's right-handed clip space sees
    // what lies along the camera's +z.
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
    glm::mat4 viewProjectionMatrix() const;
    Frustum frustum() const;
    Frustum frustum(float aspect) const;
    bool IsVisible(const Bounds& worldBounds) const;

    // x, y in 0..1 from the bottom left; z is the distance in front of the camera (negative
    // behind it).
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    // x, y in pixels from the bottom left; z as for the viewport.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The inverse: a viewport point with z the distance in front of the camera.
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
