#include "engine/view/VisibilitySystem.h"

#include "engine/core/GameObject.h"
#include "engine/view/BlobShadow.h"
#include "engine/view/Camera.h"
#include "engine/view/DirectionalLight.h"
#include "engine/view/Fog.h"
#include "engine/view/Frustum.h"
#include "engine/view/MeshRenderer.h"

#include <algorithm>

namespace engine {
namespace {

template <typename T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) {
        list.push_back(&item);
    }
}

template <typename T>
void RemoveItem(std::vector<T*>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

// At most this many cameras are tested per frame without allocating.
constexpr int kMaxCameras = 8;

}  // namespace

VisibilitySystem::VisibilitySystem(Runtime& runtime) : runtime_(runtime) {}

void VisibilitySystem::Add(Camera& camera) {
    AddOnce(cameras_, camera);
}
void VisibilitySystem::Remove(Camera& camera) {
    RemoveItem(cameras_, camera);
}
void VisibilitySystem::Add(MeshRenderer& renderer) {
    AddOnce(renderers_, renderer);
}
void VisibilitySystem::Remove(MeshRenderer& renderer) {
    RemoveItem(renderers_, renderer);
}
void VisibilitySystem::Add(DirectionalLight& light) {
    AddOnce(lights_, light);
}
void VisibilitySystem::Remove(DirectionalLight& light) {
    RemoveItem(lights_, light);
}
void VisibilitySystem::Add(Fog& fog) {
    AddOnce(fogs_, fog);
}
void VisibilitySystem::Remove(Fog& fog) {
    RemoveItem(fogs_, fog);
}
void VisibilitySystem::Add(BlobShadow& shadow) {
    AddOnce(shadows_, shadow);
}
void VisibilitySystem::Remove(BlobShadow& shadow) {
    RemoveItem(shadows_, shadow);
}

void VisibilitySystem::EndFrame() {
    UpdateVisibility();
}

void VisibilitySystem::UpdateVisibility() {
    Frustum frusta[kMaxCameras];
    int frustumCount = 0;
    for (Camera* camera : cameras_) {
        if (frustumCount < kMaxCameras && camera->isActiveAndEnabled()) {
            frusta[frustumCount++] = camera->frustum();
        }
    }

    changes_.clear();
    for (MeshRenderer* renderer : renderers_) {
        if (renderer->markedForDestroy() || !renderer->isActiveAndEnabled()) {
            continue;
        }
        Bounds box = renderer->bounds();
        bool seen = false;
        for (int i = 0; i < frustumCount && !seen; ++i) {
            seen = frusta[i].Intersects(box);
        }
        if (seen != renderer->visible_) {
            renderer->visible_ = seen;
            changes_.push_back({Ref<MeshRenderer>(renderer), seen});
        }
    }

    // Callbacks may enable, disable or destroy anything, so they run after the pass, and a
    // renderer gone meanwhile is skipped.
    for (size_t i = 0; i < changes_.size(); ++i) {
        MeshRenderer* renderer = changes_[i].renderer.get();
        if (!renderer || renderer->markedForDestroy()) {
            continue;
        }
        GameObject& object = renderer->gameObject();
        bool visible = changes_[i].visible;
        // By index: a callback may add components to the object.
        for (size_t c = 0; c < object.components().size(); ++c) {
            Component* component = object.components()[c].get();
            if (component->markedForDestroy() || !object.activeInHierarchy()) {
                continue;
            }
            if (visible) {
                component->OnBecameVisible();
            } else {
                component->OnBecameInvisible();
            }
        }
    }
    changes_.clear();
}

}  // namespace engine
