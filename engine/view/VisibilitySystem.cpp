/*
 * Keeps the lists the view draws from and tells objects when they enter or leave the cameras'
 * view. A registered renderer sits either in moving_, tested one by one, or in grid_, reached by
 * cells. Each pass raises pass_, lets TrackMoves shift renderers between the two, tests the
 * candidates against the camera frusta and compares the result with the last pass. The changes are
 * gathered first and the callbacks run last, once the lists are settled.
 */
#include "engine/view/VisibilitySystem.h"

#include "engine/core/GameObject.h"
#include "engine/view/BlobShadow.h"
#include "engine/view/Camera.h"
#include "engine/view/DirectionalLight.h"
#include "engine/view/Fog.h"
#include "engine/view/Frustum.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/Sky.h"

#include <algorithm>

namespace engine {
namespace {

template <typename T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) {
        list.push_back(&item);
    }
}

// Keeps the order of the rest, so when the first light, fog or sky goes, the next enabled one
// becomes the front. An item not in the list changes nothing.
template <typename T>
void RemoveItem(std::vector<T*>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

// At most this many cameras are tested per frame without allocating.
constexpr int kMaxCameras = 8;

}  // namespace

VisibilitySystem::VisibilitySystem(Runtime& runtime)
    : runtime_(runtime), journal_(TransformJournal::Open()) {}

// Renderers may outlive the system, so their links back are cut. A movingSlot_ left at 0 or more
// would make MakeMoving return early in another system, and the renderer would never join its
// moving_.
VisibilitySystem::~VisibilitySystem() {
    TransformJournal::Close(journal_);
    grid_.Clear();
    for (MeshRenderer* renderer : renderers_) {
        renderer->view_ = nullptr;
        renderer->movingSlot_ = -1;
    }
}

void VisibilitySystem::Add(Camera& camera) {
    AddOnce(cameras_, camera);
}
void VisibilitySystem::Remove(Camera& camera) {
    RemoveItem(cameras_, camera);
}
void VisibilitySystem::Add(MeshRenderer& renderer) {
    if (renderer.view_ == this) {
        return;
    }
    renderers_.push_back(&renderer);
    renderer.view_ = this;
    // A fresh number at each registration: a renderer enabled again sorts after those already
    // there, as it does in renderers_.
    renderer.order_ = nextOrder_++;
    MakeMoving(renderer);
}
void VisibilitySystem::Remove(MeshRenderer& renderer) {
    if (renderer.view_ != this) {
        return;
    }
    RemoveItem(renderers_, renderer);
    grid_.Remove(renderer);
    RemoveMoving(renderer);
    RemoveItem(visible_, renderer);
    renderer.view_ = nullptr;
}

// Also restarts the quiet count of a renderer that is already moving. movingSlot_ is its index in
// moving_, or -1 while it is not there.
void VisibilitySystem::MakeMoving(MeshRenderer& renderer) {
    renderer.quietFrames_ = 0;
    if (renderer.movingSlot_ >= 0) {
        return;
    }
    grid_.Remove(renderer);
    renderer.movingSlot_ = static_cast<int>(moving_.size());
    moving_.push_back(&renderer);
}

// Constant time: the last entry fills the gap. With A, B, C and A removed, C goes to slot 0 and
// the list is C, B. When the renderer is itself the last, the copy changes nothing, which is why
// its slot is set to -1 only at the end.
void VisibilitySystem::RemoveMoving(MeshRenderer& renderer) {
    if (renderer.movingSlot_ < 0) {
        return;
    }
    MeshRenderer* last = moving_.back();
    moving_[renderer.movingSlot_] = last;
    last->movingSlot_ = renderer.movingSlot_;
    moving_.pop_back();
    renderer.movingSlot_ = -1;
}

// Goes down the whole subtree, because children are carried along by their parent. Marking one
// renderer twice in a pass is harmless.
void VisibilitySystem::MarkMoved(Transform& transform) {
    GameObject& object = transform.gameObject();
    for (const auto& component : object.components()) {
        if (component->HasRole(kRoleMeshRenderer)) {
            auto* renderer = static_cast<MeshRenderer*>(component.get());
            if (renderer->view_ == this) {
                renderer->movedPass_ = pass_;
                MakeMoving(*renderer);
            }
        }
    }
    for (Transform* child : transform.children()) {
        MarkMoved(*child);
    }
}

void VisibilitySystem::TrackMoves() {
    moved_.clear();
    if (!TransformJournal::Read(journal_, moved_)) {
        // More moved than the journal held: take everything for moving this once.
        for (MeshRenderer* renderer : renderers_) {
            renderer->movedPass_ = pass_;
            MakeMoving(*renderer);
        }
    }
    for (Transform* transform : moved_) {
        MarkMoved(*transform);
    }
    moved_.clear();
    // Backwards, because RemoveMoving puts the last entry into slot i, and going down that entry
    // has already been counted. A renderer moved in this pass is not counted; with kQuietFrames at
    // 30 it settles on the 31st quiet pass after its last move.
    for (size_t i = moving_.size(); i-- > 0;) {
        MeshRenderer* renderer = moving_[i];
        if (renderer->movedPass_ != pass_ && ++renderer->quietFrames_ > kQuietFrames) {
            RemoveMoving(*renderer);
            grid_.Insert(*renderer);
        }
    }
}

// Moving renderers are all taken untested, so the result can hold some that are out of view; only
// the grid narrows by frustum.
void VisibilitySystem::Candidates(const Frustum* frusta, int frustumCount,
                                  std::vector<MeshRenderer*>& out) {
    out.clear();
    out.insert(out.end(), moving_.begin(), moving_.end());
    grid_.CollectInView(frusta, frustumCount, out);
}

// Order numbers are unique within a system, so the result is the same whatever order the grid and
// moving_ gave.
void VisibilitySystem::SortByOrder(std::vector<MeshRenderer*>& list) {
    std::sort(list.begin(), list.end(),
              [](const MeshRenderer* a, const MeshRenderer* b) { return a->order_ < b->order_; });
}

void VisibilitySystem::Cull(const Frustum& frustum, std::vector<MeshRenderer*>& out) {
    Candidates(&frustum, 1, out);
    SortByOrder(out);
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
void VisibilitySystem::Add(Sky& sky) {
    AddOnce(skies_, sky);
}
void VisibilitySystem::Remove(Sky& sky) {
    RemoveItem(skies_, sky);
}
void VisibilitySystem::Add(TrailRenderer& trail) {
    AddOnce(trails_, trail);
}
void VisibilitySystem::Remove(TrailRenderer& trail) {
    RemoveItem(trails_, trail);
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
    // Raised before TrackMoves, since movedPass_ and seenPass_ mean "in this pass" only by
    // equality with it.
    ++pass_;
    TrackMoves();
    Frustum frusta[kMaxCameras];
    int frustumCount = 0;
    for (Camera* camera : cameras_) {
        if (frustumCount < kMaxCameras && camera->isActiveAndEnabled()) {
            frusta[frustumCount++] = camera->frustum();
        }
    }

    changes_.clear();
    visibleNext_.clear();
    Candidates(frusta, frustumCount, candidates_);
    for (MeshRenderer* renderer : candidates_) {
        if (renderer->markedForDestroy() || !renderer->isActiveAndEnabled()) {
            continue;
        }
        Bounds box = renderer->bounds();
        bool seen = false;
        // One camera seeing the box is enough. With no active camera nothing is seen, so whatever
        // was visible is reported as gone.
        for (int i = 0; i < frustumCount && !seen; ++i) {
            seen = frusta[i].Intersects(box);
        }
        if (seen) {
            renderer->seenPass_ = pass_;
            visibleNext_.push_back(renderer);
        }
        if (seen != renderer->visible_) {
            renderer->visible_ = seen;
            changes_.push_back({Ref<MeshRenderer>(renderer), renderer->order_, seen});
        }
    }
    // What was in view and sits in a cell out of view now was not visited: it has left.
    for (MeshRenderer* renderer : visible_) {
        // The second test skips candidates found out of view above: their flag is already cleared
        // and their change recorded, and they must not be reported twice.
        if (renderer->seenPass_ == pass_ || !renderer->visible_) {
            continue;
        }
        // Stays listed with its flag still set and gets no callback now; dropped from the list, it
        // could later leave view in an unvisited cell without being noticed.
        if (renderer->markedForDestroy() || !renderer->isActiveAndEnabled()) {
            visibleNext_.push_back(renderer);
            continue;
        }
        renderer->visible_ = false;
        changes_.push_back({Ref<MeshRenderer>(renderer), renderer->order_, false});
    }
    // Done before the callbacks: one that disables a renderer reaches Remove, which erases from
    // visible_ alone, so visibleNext_ must hold no pointers by then.
    visible_.swap(visibleNext_);
    visibleNext_.clear();
    // In the order the renderers were enabled, whichever way they were found.
    std::sort(changes_.begin(), changes_.end(),
              [](const Change& a, const Change& b) { return a.order < b.order; });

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
            // Asked again for each component, as an earlier callback may have switched the object
            // off; the remaining ones then hear nothing.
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
