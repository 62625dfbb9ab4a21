/*
 * Owns the game objects and systems and drives them one frame at a time. Step advances the clocks,
 * starts new components, runs fixed steps, updates, routines and late updates, and only then frees
 * what was destroyed and applies a pending scene load. Destruction has two phases: Destroy marks
 * and queues, and FlushDestroyed makes the last callbacks and releases memory. The per-hook
 * component lists hold raw pointers, which are nulled on teardown and compacted later, so walks by
 * index stay valid.
 */
#include "engine/core/Runtime.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

Runtime* g_current = nullptr;

}  // namespace

Runtime::Runtime() : scenes_(std::make_unique<SceneManager>(*this)) {
    // Runtimes nest: the newest becomes the current one, and its destructor puts the previous one
    // back.
    previous_ = g_current;
    g_current = this;
    components_.reserve(1024);
    pendingStarts_.reserve(256);
    destroyQueue_.reserve(64);
}

Runtime::~Runtime() {
    // Tear everything down while this runtime is still the current one.
    Runtime* saved = g_current;
    g_current = this;
    for (auto& object : objects_) {
        // Roots are enough, because marking goes down to all their descendants.
        if (!object->parent()) {
            Destroy(*object);
        }
    }
    // Flushed before the systems go, so the last component callbacks can still use them.
    FlushDestroyed();
    slots_.clear();
    systems_.clear();
    // If another runtime was current when this one died, that one stays current.
    g_current = saved == this ? previous_ : saved;
}

Runtime& Runtime::Current() {
    // Throws rather than returning null; CurrentOrNull is for callers that can do without a
    // runtime.
    if (!g_current) {
        throw std::logic_error("no engine::Runtime exists");
    }
    return *g_current;
}

Runtime* Runtime::CurrentOrNull() {
    return g_current;
}

size_t Runtime::NewSystemSlot() {
    // The counter is shared by all runtimes, so a slot number is unique in the process. A
    // runtime's slots_ may therefore have null gaps.
    static size_t next = 0;
    return next++;
}

void Runtime::AddSystem(size_t slot, std::unique_ptr<RuntimeSystem> system) {
    if (slots_.size() <= slot) {
        slots_.resize(slot + 1, nullptr);
    }
    slots_[slot] = system.get();
    // A system made during a frame joins at the next one: the list is being walked.
    if (stepping_) {
        // Its slot is filled already, so the system can be looked up during this frame although it
        // takes no part in it yet.
        pendingSystems_.push_back(std::move(system));
        return;
    }
    systems_.push_back(std::move(system));
    SortSystems();
}

void Runtime::SortSystems() {
    // Stable, so systems of equal order keep the order in which they were added.
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const auto& a, const auto& b) { return a->order() < b->order(); });
}

void Runtime::AdoptPendingSystems() {
    if (pendingSystems_.empty()) {
        return;
    }
    for (auto& entry : pendingSystems_) {
        systems_.push_back(std::move(entry));
    }
    pendingSystems_.clear();
    SortSystems();
}

void Runtime::Step(double realDelta) {
    AdoptPendingSystems();
    stepping_ = true;
    Time::State& t = time_;
    // A negative delta counts as zero; the frame number still advances.
    if (realDelta < 0.0) {
        realDelta = 0.0;
    }
    ++t.frameCount;
    t.realtime += realDelta;
    // A long stall moves game time by at most maximumDeltaTime, which also bounds the number of
    // fixed steps below. realtime gets the full delta.
    double clamped = std::min<double>(realDelta, t.maximumDeltaTime);
    t.unscaledDeltaTime = static_cast<float>(clamped);
    t.deltaTime = static_cast<float>(clamped * t.timeScale);
    t.time += clamped * t.timeScale;

    for (size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->BeginFrame();
    }
    // Before any tick, because Tick skips components that have not started.
    RunStarts();

    t.fixedAccumulator += clamped * t.timeScale;
    // A small tolerance keeps 0.02 s steps from slipping a frame through rounding.
    while (t.fixedDeltaTime > 0.0f && t.fixedAccumulator >= t.fixedDeltaTime - 1e-9) {
        // The remainder carries over: 0.05 s of game time with 0.02 s steps runs two steps and
        // leaves 0.01 s for later frames.
        t.fixedAccumulator -= t.fixedDeltaTime;
        t.inFixedStep = true;
        Tick(fixedUpdating_, [](Component& c) { c.FixedUpdate(); });
        for (size_t i = 0; i < systems_.size(); ++i) {
            systems_[i]->FixedStep(t.fixedDeltaTime);
        }
        t.inFixedStep = false;
        // Lets components created in this fixed step start before the next step or Update.
        RunStarts();
    }

    Tick(updating_, [](Component& c) { c.Update(); });

    // Compared with the wakeTime and suspendedFrame that Wait and NextFrame stamped on each
    // routine.
    scheduler_.Run(t.time, t.frameCount);
    for (size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->AfterUpdate();
    }

    Tick(lateUpdating_, [](Component& c) { c.LateUpdate(); });
    for (size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->EndFrame();
    }

    if (!delayedDestroys_.empty()) {
        for (auto& [object, when] : delayedDestroys_) {
            // The Ref reads as empty if the object has died in the meantime. Destroy only marks
            // and queues, so no component code runs while this list is walked.
            if (object && when <= t.time) {
                Destroy(*object);
                object.reset();
            }
        }
        // Drops both the entries just handled and those whose object had already gone.
        std::erase_if(delayedDestroys_, [](const auto& entry) { return !entry.first; });
    }
    // Freed only after all ticks, so pointers to objects destroyed during the frame stayed valid
    // until here.
    FlushDestroyed();
    // Still inside the step: systems created by the load go to the pending list and are adopted
    // just below.
    scenes_->ApplyPendingLoad();
    stepping_ = false;
    AdoptPendingSystems();
}

// Walks by index because a call may add components and make the vector reallocate, which would
// invalidate iterators.
template <typename Call>
void Runtime::Tick(const std::vector<Component*>& list, Call call) {
    // Components added meanwhile wait for the next pass; removed ones read as null.
    size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // The mark is checked for each component, so one destroyed earlier in this same pass is
        // already skipped.
        if (c && c->enableDelivered_ && c->started_ && !c->markedForDestroy()) {
            call(*c);
        }
    }
}

void Runtime::QueueStart(Component& component) {
    // The flag keeps a component that is enabled repeatedly from being queued twice.
    if (!component.queuedForStart_) {
        component.queuedForStart_ = true;
        pendingStarts_.push_back(&component);
    }
}

void Runtime::RunStarts() {
    // Start may create objects whose components queue more starts: run until none are left.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i];
        // TearDown nulls the entries of components that died while waiting.
        if (!c) {
            continue;
        }
        // Cleared before the checks, so a component skipped here for being disabled can be queued
        // again later.
        c->queuedForStart_ = false;
        if (c->started_ || c->markedForDestroy() || !c->enableDelivered_) {
            continue;
        }
        // Set before the call, so if Start causes the component to be queued again, that entry is
        // skipped.
        c->started_ = true;
        c->Start();
    }
    pendingStarts_.clear();
}

GameObject* Runtime::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = object.get();
    raw->runtime_ = this;
    raw->creationIndex_ = nextCreationIndex_++;
    objects_.push_back(std::move(object));
    // Parented before the object goes live, so its activity is worked out in its final place in
    // the hierarchy.
    if (parent) {
        raw->transform().SetParent(&parent->transform(), false);
    }
    MakeLive(*raw);
    raw->RefreshActivity();
    return raw;
}

void Runtime::MakeLive(GameObject& object) {
    object.live_ = true;
    object.runtime_ = this;
    IndexObject(object);
    for (auto& c : object.components_) {
        RegisterComponent(*c);
    }
}

// Takes ownership of a staged batch in separate passes: store all, index and register all, settle
// activity, then wake. Merging the passes would let an early Awake run while later objects could
// not yet be found.
void Runtime::Adopt(std::vector<std::unique_ptr<GameObject>> staged) {
    std::vector<GameObject*> adopted;
    adopted.reserve(staged.size());
    for (auto& object : staged) {
        object->runtime_ = this;
        object->creationIndex_ = nextCreationIndex_++;
        // Raw pointers are kept because the unique_ptr is moved away and objects_ may grow while
        // components wake.
        adopted.push_back(object.get());
        objects_.push_back(std::move(object));
    }
    for (GameObject* object : adopted) {
        MakeLive(*object);
    }
    // Every adopted object is active (or not) before any wakes, so that Awake finds partners
    // that come later in the scene. Parents come before their children in `adopted`.
    for (GameObject* object : adopted) {
        object->activeInHierarchy_ = object->ComputeActive();
    }
    for (GameObject* object : adopted) {
        // The size is read again each time, so a component added to this object by another's Awake
        // is reached as well.
        for (size_t i = 0; i < object->components_.size(); ++i) {
            object->ActivateComponent(*object->components_[i]);
        }
    }
}

void Runtime::RegisterComponent(Component& component) {
    components_.push_back(&component);
    // TearDown tests the same bits to know which lists to clear, so hooks_ must not change after
    // registration.
    if (component.hooks_ & kHookUpdate) {
        updating_.push_back(&component);
    }
    if (component.hooks_ & kHookLateUpdate) {
        lateUpdating_.push_back(&component);
    }
    if (component.hooks_ & kHookFixedUpdate) {
        fixedUpdating_.push_back(&component);
    }
}

void Runtime::IndexObject(GameObject& object) {
    byName_[object.name_].push_back(&object);
    byTag_[object.tag_].push_back(&object);
}

void Runtime::UnindexObject(GameObject& object) {
    auto remove = [&](Index& index, const std::string& key) {
        auto it = index.find(key);
        if (it != index.end()) {
            std::erase(it->second, &object);
            // Empty lists are dropped, so names no longer in use do not pile up in the index.
            if (it->second.empty()) {
                index.erase(it);
            }
        }
    };
    remove(byName_, object.name_);
    remove(byTag_, object.tag_);
}

void Runtime::Rename(GameObject& object, std::string newName) {
    // Must come before the change, since the old entry is looked up by the current name. Indexing
    // again puts the object last in both its name and tag lists, which can change which of several
    // namesakes Find returns.
    UnindexObject(object);
    object.name_ = std::move(newName);
    IndexObject(object);
}

void Runtime::Retag(GameObject& object, std::string newTag) {
    UnindexObject(object);
    object.tag_ = std::move(newTag);
    IndexObject(object);
}

GameObject* Runtime::FirstActive(const Index& index, std::string_view key) {
    auto it = index.find(key);
    if (it == index.end()) {
        return nullptr;
    }
    for (GameObject* object : it->second) {
        // A duplicate that destroyed itself must not be found in place of the survivor.
        if (object->activeInHierarchy() && !object->markedForDestroy()) {
            return object;
        }
    }
    return nullptr;
}

GameObject* Runtime::Find(std::string_view nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        return FirstActive(byName_, nameOrPath);
    }
    // A path: its first part names a root object.
    std::string_view rootName = nameOrPath.substr(0, slash);
    auto it = byName_.find(rootName);
    if (it == byName_.end()) {
        return nullptr;
    }
    for (GameObject* root : it->second) {
        // Several roots may share a name; each is tried until one contains the rest of the path.
        // For "Menu/Panel/Button" the root is "Menu" and its transform searches for
        // "Panel/Button".
        if (root->parent() || !root->activeInHierarchy() || root->markedForDestroy()) {
            continue;
        }
        Transform* found = root->transform().Find(nameOrPath.substr(slash + 1));
        if (found && found->gameObject().activeInHierarchy() &&
            !found->gameObject().markedForDestroy()) {
            return &found->gameObject();
        }
    }
    return nullptr;
}

GameObject* Runtime::FindWithTag(std::string_view tag) const {
    return FirstActive(byTag_, tag);
}

std::vector<GameObject*> Runtime::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> result;
    auto it = byTag_.find(tag);
    if (it != byTag_.end()) {
        for (GameObject* object : it->second) {
            if (object->activeInHierarchy() && !object->markedForDestroy()) {
                result.push_back(object);
            }
        }
    }
    return result;
}

std::vector<GameObject*> Runtime::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        if (!object->parent()) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

void Runtime::MarkForDestroy(GameObject& object) {
    // A marked object had its subtree marked with it, so the recursion can stop here.
    if (object.markedForDestroy_) {
        return;
    }
    object.markedForDestroy_ = true;
    for (auto& c : object.components_) {
        c->markedForDestroy_ = true;
    }
    for (Transform* child : object.transform().children()) {
        MarkForDestroy(child->gameObject());
    }
}

void Runtime::Destroy(GameObject& object) {
    if (object.markedForDestroy_) {
        return;
    }
    MarkForDestroy(object);
    // Only the top object is queued; TearDown reaches its children through the hierarchy.
    destroyQueue_.push_back(&object);
}

void Runtime::Destroy(GameObject& object, double delay) {
    if (delay <= 0.0) {
        Destroy(object);
        return;
    }
    // The due time is in game time, so it stretches with the time scale. A delay of 2 set at time
    // 10 falls due in the first frame whose time reaches 12.
    delayedDestroys_.emplace_back(Ref<GameObject>(&object), time_.time + delay);
}

void Runtime::Destroy(Component& component) {
    if (component.markedForDestroy_) {
        return;
    }
    // Ticks skip it from now on, but it stays allocated until the next flush.
    component.markedForDestroy_ = true;
    componentDestroyQueue_.push_back(&component);
}

void Runtime::DontDestroyOnLoad(GameObject& object) {
    // Set on the root because UnloadSceneObjects looks only at roots, so the whole tree around the
    // object survives.
    object.transform().root().gameObject().dontDestroyOnLoad_ = true;
}

void Runtime::UnloadSceneObjects() {
    for (auto& object : objects_) {
        // Destroy only marks and queues, so objects_ does not change during this loop.
        if (!object->parent() && !object->dontDestroyOnLoad_) {
            Destroy(*object);
        }
    }
    FlushDestroyed();
}

void Runtime::TearDown(Component& component) {
    // The last calls a component gets: OnDisable if it was enabled, OnDestroy if it woke.
    scheduler_.Forget(component);
    if (component.enableDelivered_) {
        // Cleared before the call, so code reached from OnDisable already sees the component as
        // disabled.
        component.enableDelivered_ = false;
        component.OnDisable();
    }
    if (component.awoken_) {
        component.OnDestroy();
    }
    // Repeated because OnDisable or OnDestroy may have started new routines on the dying
    // component.
    scheduler_.Forget(component);
    auto forget = [&](std::vector<Component*>& list) {
        // The entry is nulled rather than erased, which keeps positions stable for any walk in
        // progress; the dirty flag asks FlushDestroyed to compact the lists.
        auto it = std::find(list.begin(), list.end(), &component);
        if (it != list.end()) {
            *it = nullptr;
            componentsDirty_ = true;
        }
    };
    forget(components_);
    if (component.hooks_ & kHookUpdate) {
        forget(updating_);
    }
    if (component.hooks_ & kHookLateUpdate) {
        forget(lateUpdating_);
    }
    if (component.hooks_ & kHookFixedUpdate) {
        forget(fixedUpdating_);
    }
    std::replace(pendingStarts_.begin(), pendingStarts_.end(), &component,
                 static_cast<Component*>(nullptr));
}

void Runtime::TearDown(GameObject& object) {
    // Children go before their parent's own components, so a parent's OnDestroy runs after those
    // of its children.
    for (size_t i = 0; i < object.transform().children().size(); ++i) {
        TearDown(object.transform().children()[i]->gameObject());
    }
    for (auto& c : object.components_) {
        TearDown(*c);
    }
    object.activeInHierarchy_ = false;
    if (object.live_) {
        UnindexObject(object);
        object.live_ = false;
    }
}

void Runtime::FlushDestroyed() {
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Component*> components;
        // Swapped out, so a component destroyed by a callback lands in a fresh queue and not in
        // the list being walked.
        components.swap(componentDestroyQueue_);
        for (Component* c : components) {
            GameObject& owner = c->gameObject();
            if (owner.markedForDestroy_) {
                continue;  // goes with its object
            }
            // The last callbacks run while the component is still owned; erasing it from the list
            // frees it.
            TearDown(*c);
            auto& list = owner.components_;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [c](const auto& p) { return p.get() == c; }),
                       list.end());
        }
        std::vector<GameObject*> objects;
        objects.swap(destroyQueue_);
        for (GameObject* object : objects) {
            TearDown(*object);
        }
        // A parent may outlive the child and would otherwise keep a pointer to freed memory.
        for (GameObject* object : objects) {
            if (Transform* parent = object->transform().parent()) {
                parent->DetachChild(&object->transform());
                object->transform().parent_ = nullptr;
            }
        }
        if (!objects.empty()) {
            // Goes by the mark, not the queue, because descendants were marked without being
            // queued.
            std::erase_if(objects_, [](const auto& o) { return o->markedForDestroy_; });
        }
    }
    // Compacted once at the end, after the teardown callbacks. Erasing keeps the remaining
    // components in their order.
    if (componentsDirty_) {
        componentsDirty_ = false;
        std::erase(components_, nullptr);
        std::erase(updating_, nullptr);
        std::erase(lateUpdating_, nullptr);
        std::erase(fixedUpdating_, nullptr);
    }
}

void Runtime::SendApplicationPause(bool paused) {
    // Fixed up front, so components added by a handler do not get this call.
    size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        // Needs an awake component on an active object, but not an enabled or started one, unlike
        // Tick.
        if (c && c->awoken_ && !c->markedForDestroy() && c->gameObject().activeInHierarchy()) {
            c->OnApplicationPause(paused);
        }
    }
}

void Runtime::SendApplicationQuit() {
    size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->awoken_ && !c->markedForDestroy() && c->gameObject().activeInHierarchy()) {
            c->OnApplicationQuit();
        }
    }
}

void Destroy(GameObject* object, double delay) {
    // Null is ignored before the runtime is looked up, so it does not throw even when no runtime
    // exists.
    if (object) {
        Runtime::Current().Destroy(*object, delay);
    }
}

void Destroy(Component* component) {
    if (component) {
        Runtime::Current().Destroy(*component);
    }
}

void DontDestroyOnLoad(GameObject* object) {
    if (object) {
        Runtime::Current().DontDestroyOnLoad(*object);
    }
}

}  // namespace engine
