#pragma once

#include "engine/core/Runtime.h"

#include <vector>

namespace engine {

class BlobShadow;
class Camera;
class DirectionalLight;
class Fog;
class MeshRenderer;

// The view side of a world: the enabled cameras, renderers, lights, fog and blob shadows
// (registered by themselves while enabled), and at the end of every frame the visibility
// callbacks: a renderer's object gets OnBecameVisible when its bounds enter the view of any
// camera, and OnBecameInvisible when they have left the view of every camera.
class VisibilitySystem : public RuntimeSystem {
public:
    explicit VisibilitySystem(Runtime& runtime);

    // Late in the end of the frame, after any system that moves cameras.
    int order() const override { return 1000; }
    void EndFrame() override;

    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    void Add(DirectionalLight& light);
    void Remove(DirectionalLight& light);
    void Add(Fog& fog);
    void Remove(Fog& fog);
    void Add(BlobShadow& shadow);
    void Remove(BlobShadow& shadow);

    // In the order they were enabled.
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
    const std::vector<BlobShadow*>& blobShadows() const { return shadows_; }
    // The first enabled light and fog, or null.
    DirectionalLight* light() const { return lights_.empty() ? nullptr : lights_.front(); }
    Fog* fog() const { return fogs_.empty() ? nullptr : fogs_.front(); }

    // Runs the visibility pass now (the frame does it at EndFrame).
    void UpdateVisibility();

private:
    struct Change {
        Ref<MeshRenderer> renderer;
        bool visible;
    };

    Runtime& runtime_;
    std::vector<Camera*> cameras_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<DirectionalLight*> lights_;
    std::vector<Fog*> fogs_;
    std::vector<BlobShadow*> shadows_;
    // Reused every frame so that a steady frame allocates nothing.
    std::vector<Change> changes_;
};

}  // namespace engine
