#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/core/StringHash.h"
#include "engine/core/Time.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class GameObject;
class SceneManager;

// An engine subsystem that joins the frame (physics, animation, input, audio, visibility).
class RuntimeSystem {
public:
    virtual ~RuntimeSystem() = default;
    // Systems run in ascending order within each phase.
    virtual int order() const { return 0; }
    // Before any fixed step or update of the frame.
    virtual void BeginFrame() {}
    // After each fixed step's FixedUpdate calls.
    virtual void FixedStep(float /*dt*/) {}
    // After Update, timed calls and routines; before LateUpdate.
    virtual void AfterUpdate() {}
    // After LateUpdate.
    virtual void EndFrame() {}
};

// The running world: every object and component, the clocks, the scheduler, the systems and the
// frame loop. Construct one per game (or per test); it becomes the current one until destroyed.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* CurrentOrNull();

    // One frame of `realDelta` seconds: fixed steps (FixedUpdate, then the systems' fixed
    // step), Update, timed calls and routines, systems, LateUpdate, systems, then end-of-frame
    // destruction and scene switch.
    void Step(double realDelta);

    Time::State& clock() { return time_; }
    const Time::State& clock() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    SceneManager& scenes() { return *scenes_; }

    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Makes staged objects (built by the loader, not yet live) part of the world, then wakes the
    // active ones: Awake and OnEnable per component, in order.
    void Adopt(std::vector<std::unique_ptr<GameObject>> staged);
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void Destroy(GameObject& object, double delay);
    void DontDestroyOnLoad(GameObject& object);
    // Destroys every object not kept across loads, at once (the scene switch).
    void UnloadSceneObjects();
    // Destroys everything marked so far (normally at the end of the frame).
    void FlushDestroyed();

    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> RootObjects() const;

    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    template <typename T>
    T& GetOrCreateSystem();
    template <typename T>
    T* FindSystem() const;

private:
    friend class GameObject;
    friend class Component;

    using Index =
        std::unordered_map<std::string, std::vector<GameObject*>, StringHash, std::equal_to<>>;

    // Each system type's place in slots_, handed out on first use: a system is found by an
    // index rather than by comparing type names on every query of the frame.
    static size_t NewSystemSlot();
    template <typename T>
    static size_t SystemSlot() {
        static const size_t slot = NewSystemSlot();
        return slot;
    }
    void AddSystem(size_t slot, std::unique_ptr<RuntimeSystem> system);
    void SortSystems();
    void AdoptPendingSystems();
    void MakeLive(GameObject& object);
    void RegisterComponent(Component& component);
    void QueueStart(Component& component);
    void RunStarts();
    // Calls one per-frame hook on every component of `list` that is due it.
    template <typename Call>
    static void Tick(const std::vector<Component*>& list, Call call);
    void IndexObject(GameObject& object);
    void UnindexObject(GameObject& object);
    void Rename(GameObject& object, std::string newName);
    void Retag(GameObject& object, std::string newTag);
    void MarkForDestroy(GameObject& object);
    void TearDown(GameObject& object);
    void TearDown(Component& component);
    static GameObject* FirstActive(const Index& index, std::string_view key);

    Time::State time_;
    Scheduler scheduler_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    // The components whose type has each per-frame hook, in the order of components_: a
    // component without Update, LateUpdate or FixedUpdate is not visited by the frame.
    std::vector<Component*> updating_;
    std::vector<Component*> lateUpdating_;
    std::vector<Component*> fixedUpdating_;
    std::vector<Component*> pendingStarts_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<std::pair<Ref<GameObject>, double>> delayedDestroys_;
    Index byName_;
    Index byTag_;
    std::vector<std::unique_ptr<RuntimeSystem>> systems_;
    std::vector<std::unique_ptr<RuntimeSystem>> pendingSystems_;
    std::vector<RuntimeSystem*> slots_;
    bool stepping_ = false;
    uint64_t nextCreationIndex_ = 1;
    bool componentsDirty_ = false;
    Runtime* previous_ = nullptr;
};

// Marks an object (with its children and components) or a component for destruction at the end
// of the frame, or after `delay` seconds of game time. Nothing is called on it after marking.
void Destroy(GameObject* object, double delay = 0.0);
void Destroy(Component* component);
void DontDestroyOnLoad(GameObject* object);

template <typename T>
T& Runtime::GetOrCreateSystem() {
    if (T* existing = FindSystem<T>()) {
        return *existing;
    }
    auto system = std::make_unique<T>(*this);
    T& ref = *system;
    AddSystem(SystemSlot<T>(), std::move(system));
    return ref;
}

template <typename T>
T* Runtime::FindSystem() const {
    size_t slot = SystemSlot<T>();
    return slot < slots_.size() ? static_cast<T*>(slots_[slot]) : nullptr;
}

}  // namespace engine
