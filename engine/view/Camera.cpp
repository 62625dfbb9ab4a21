/*
 * Turns a camera's transform and lens settings into view and projection matrices, and converts
 * points between world, viewport and screen with them. Enabling a camera enrols it in the
 * VisibilitySystem, whose list main() and allCameras() search. Matrices and frustums are rebuilt
 * on each call, so they follow the current fields and transform. The screen functions scale by the
 * pixel size and leave the rest to the viewport ones.
 */
#include "engine/view/Camera.h"

#include "engine/core/Application.h"
#include "engine/core/Bounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Runtime.h"
#include "engine/view/Frustum.h"
#include "engine/view/Sky.h"
#include "engine/view/VisibilitySystem.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

Camera* Camera::main() {
    Runtime* runtime = Runtime::CurrentOrNull();
    VisibilitySystem* system = runtime ? runtime->FindSystem<VisibilitySystem>() : nullptr;
    if (!system) {
        return nullptr;
    }
    Camera* best = nullptr;
    for (Camera* camera : system->cameras()) {
        if (!camera->isActiveAndEnabled() || !camera->CompareTag(kMainCameraTag)) {
            continue;
        }
        // The lowest creation index wins, so the result does not depend on the order in which
        // cameras were enabled.
        if (!best || camera->gameObject().creationIndex() < best->gameObject().creationIndex()) {
            best = camera;
        }
    }
    return best;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> result;
    Runtime* runtime = Runtime::CurrentOrNull();
    if (VisibilitySystem* system = runtime ? runtime->FindSystem<VisibilitySystem>() : nullptr) {
        for (Camera* camera : system->cameras()) {
            if (camera->isActiveAndEnabled()) {
                result.push_back(camera);
            }
        }
    }
    // The stable sort keeps cameras of equal depth in the system's list order, so their drawing
    // order does not flicker between calls.
    std::stable_sort(result.begin(), result.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return result;
}

glm::vec4 Camera::clearColor() const {
    if (hasTargetTexture()) {
        return backgroundColor;
    }
    const Sky* sky = Sky::main();
    return sky ? sky->color : backgroundColor;
}

int Camera::pixelWidth() const {
    // At least 1, because aspect() and the screen-to-viewport conversions divide by these sizes.
    return std::max(1, hasTargetTexture() ? targetWidth : Application::screenWidth());
}
int Camera::pixelHeight() const {
    return std::max(1, hasTargetTexture() ? targetHeight : Application::screenHeight());
}

float Camera::aspect() const {
    if (aspectOverride > 0.0f) {
        return aspectOverride;
    }
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

glm::mat4 Camera::worldToCameraMatrix() const {
    // Scale on the camera's object must not squash the view: use position and rotation only.
    const Transform& t = transform();
    // For a unit quaternion the conjugate is the inverse. The translation stands on the right, so
    // it applies first: points become relative to the camera before they are rotated.
    glm::mat4 rotationInverse = glm::mat4_cast(glm::conjugate(t.rotation()));
    glm::mat4 view = rotationInverse * glm::translate(glm::mat4(1.0f), -t.position());
    // A point 5 units ahead has z = 5 after the rotation and -5 after this mirror, since
    // glm::perspective looks down -z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * view;
}

glm::mat4 Camera::projectionMatrix() const {
    return projectionMatrix(aspect());
}

glm::mat4 Camera::projectionMatrix(float aspectRatio) const {
    // These limits keep the projection finite: near stays above zero and far beyond near. With
    // near 0.3 and far 0.1, far becomes 0.3003.
    float nearPlane = std::max(nearClipPlane, 1e-4f);
    float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    float fov = MathUtil::Clamp(fieldOfView, 0.01f, 179.0f) * MathUtil::Deg2Rad;
    return glm::perspective(fov, aspectRatio, nearPlane, farPlane);
}

glm::mat4 Camera::viewProjectionMatrix() const {
    return projectionMatrix() * worldToCameraMatrix();
}

Frustum Camera::frustum() const {
    return frustum(aspect());
}

Frustum Camera::frustum(float aspectRatio) const {
    return Frustum(projectionMatrix(aspectRatio) * worldToCameraMatrix());
}

bool Camera::IsVisible(const Bounds& worldBounds) const {
    // Builds a frustum for each call; to test many boxes, take frustum() once and reuse it.
    return frustum().Intersects(worldBounds);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 eye = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = projectionMatrix() * eye;
    float distance = -eye.z;
    // w is zero on the plane through the camera, where the divide is undefined, so the view's
    // centre stands in. Behind the camera w is negative and x and y come out mirrored; check z
    // before using them.
    if (clip.w == 0.0f) {
        return {0.5f, 0.5f, distance};
    }
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {(ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, distance};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    // Half the view's size at distance 1, scaled by d below. With a 90 degree field of view and
    // aspect 2, viewport (1, 0.5, 10) gives local (20, 0, 10).
    float halfHeight = std::tan(fieldOfView * MathUtil::Deg2Rad * 0.5f);
    float halfWidth = halfHeight * aspect();
    float d = viewport.z;
    glm::vec3 local((viewport.x * 2.0f - 1.0f) * halfWidth * d,
                    (viewport.y * 2.0f - 1.0f) * halfHeight * d, d);
    const Transform& t = transform();
    // Local z is positive ahead, so the mirror of the view matrix is not needed here; scale is
    // ignored as it is there.
    return t.position() + t.rotation() * local;
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint({screen.x / static_cast<float>(pixelWidth()),
                                 screen.y / static_cast<float>(pixelHeight()), screen.z});
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    // The ray starts on the near plane, not at the camera's position. The second point lies one
    // unit deeper, so the two stay distinct even when nearClipPlane is 0.
    glm::vec3 nearPoint = ViewportToWorldPoint({viewport, nearClipPlane});
    glm::vec3 farPoint = ViewportToWorldPoint({viewport, nearClipPlane + 1.0f});
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    return ViewportPointToRay({screen.x / static_cast<float>(pixelWidth()),
                               screen.y / static_cast<float>(pixelHeight())});
}

void Camera::OnEnable() {
    Runtime::Current().GetOrCreateSystem<VisibilitySystem>().Add(*this);
}

void Camera::OnDisable() {
    // A lookup without creation, so that disabling a camera does not bring a new system into
    // being.
    if (VisibilitySystem* system = Runtime::Current().FindSystem<VisibilitySystem>()) {
        system->Remove(*this);
    }
}

}  // namespace engine
