#pragma once

#include "engine/core/Runtime.h"
#include "engine/core/TransformJournal.h"
#include "engine/view/StillGrid.h"

#include <vector>

namespace engine {

class BlobShadow;
class Camera;
class DirectionalLight;
class Fog;
class Sky;
class TrailRenderer;
class Frustum;
class MeshRenderer;
class Transform;

// The view side of a world: the enabled cameras, renderers, lights, fog, sky and blob shadows
// (registered by themselves while enabled), and at the end of every frame the visibility
// callbacks: a renderer's object gets OnBecameVisible when its bounds enter the view of any
// camera, and OnBecameInvisible when they have left the view of every camera. Renderers that
// have stood still a while sit in a grid that culling walks by cells, so a level's still
// content out of view costs nothing per frame; the transforms' journal says what moved.
class VisibilitySystem : public RuntimeSystem {
public:
    // Frames without a move after which a renderer joins the grid.
    static constexpr int kQuietFrames = 30;

    explicit VisibilitySystem(Runtime& runtime);
    ~VisibilitySystem() override;
    VisibilitySystem(const VisibilitySystem&) = delete;
    VisibilitySystem& operator=(const VisibilitySystem&) = delete;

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
    void Add(Sky& sky);
    void Remove(Sky& sky);
    void Add(TrailRenderer& trail);
    void Remove(TrailRenderer& trail);
    const std::vector<TrailRenderer*>& trails() const { return trails_; }
    void Add(BlobShadow& shadow);
    void Remove(BlobShadow& shadow);

    // In the order they were enabled.
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
    const std::vector<BlobShadow*>& blobShadows() const { return shadows_; }
    // The first enabled light, fog and sky, or null.
    DirectionalLight* light() const { return lights_.empty() ? nullptr : lights_.front(); }
    Fog* fog() const { return fogs_.empty() ? nullptr : fogs_.front(); }
    Sky* sky() const { return skies_.empty() ? nullptr : skies_.front(); }

    // Runs the visibility pass now (the frame does it at EndFrame).
    void UpdateVisibility();
    // The enabled renderers whose bounds may meet the frustum, in the order they were enabled
    // (`out` is cleared first). Still ones out of view are not visited.
    void Cull(const Frustum& frustum, std::vector<MeshRenderer*>& out);
    // How many renderers sit in the grid (the rest are tested one by one every frame).
    size_t stillCount() const { return grid_.size(); }

private:
    struct Change {
        Ref<MeshRenderer> renderer;
        uint64_t order;
        bool visible;
    };

    // Takes what the journal says moved out of the grid; settles the quiet ones into it.
    void TrackMoves();
    void MarkMoved(Transform& transform);
    void MakeMoving(MeshRenderer& renderer);
    void RemoveMoving(MeshRenderer& renderer);
    void Candidates(const Frustum* frusta, int frustumCount, std::vector<MeshRenderer*>& out);
    static void SortByOrder(std::vector<MeshRenderer*>& list);

    Runtime& runtime_;
    std::vector<Camera*> cameras_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<DirectionalLight*> lights_;
    std::vector<Fog*> fogs_;
    std::vector<Sky*> skies_;
    std::vector<TrailRenderer*> trails_;
    std::vector<BlobShadow*> shadows_;
    // Reused every frame so that a steady frame allocates nothing.
    std::vector<Change> changes_;
    std::vector<MeshRenderer*> moving_;
    std::vector<MeshRenderer*> candidates_;
    std::vector<MeshRenderer*> visible_;
    std::vector<MeshRenderer*> visibleNext_;
    std::vector<Transform*> moved_;
    StillGrid grid_;
    TransformJournal::Reader journal_;
    uint64_t pass_ = 0;
    uint64_t nextOrder_ = 1;
};

}  // namespace engine
