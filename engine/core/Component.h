#pragma once

#include "engine/core/ComponentHooks.h"
#include "engine/core/ComponentRole.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class GameObject;
class Transform;
class TypeInfo;
class Collider;
struct ControllerColliderHit;

// Base of every behaviour attached to a GameObject. Lifecycle hooks are public virtuals;
// derived classes override them in their public section.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Awake has run, the object is active in the hierarchy and the component is enabled.
    bool isActiveAndEnabled() const { return enableDelivered_; }

    // The registered type (fields and operations by name); null for unregistered types.
    const TypeInfo* typeInfo() const { return typeInfo_; }
    // The engine roles this component plays (ComponentRole bits).
    uint32_t roles() const { return roles_; }
    bool HasRole(uint32_t role) const { return (roles_ & role) != 0; }

    template <typename T>
    T* GetComponent() const;

    // Calls the named operation of this component after `delay` seconds of game time.
    void Invoke(std::string_view operation, double delay);
    void InvokeRepeating(std::string_view operation, double delay, double repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view operation);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view operation) const;

    // Runs the routine at once up to its first suspension; it then resumes after Update.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

protected:
    void AddRole(uint32_t role) { roles_ |= role; }

private:
    friend class GameObject;
    friend class Runtime;
    friend class TypeInfo;

    GameObject* gameObject_ = nullptr;
    const TypeInfo* typeInfo_ = nullptr;
    uint32_t hooks_ = 0;
    uint32_t roles_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableDelivered_ = false;
    bool queuedForStart_ = false;
};

// GameObject named through T: it is complete wherever a component calls this, and this header
// need not include it.
template <typename T, typename Type>
struct DependentType {
    using type = Type;
};

template <typename T>
T* Component::GetComponent() const {
    using Owner = typename DependentType<T, GameObject>::type;
    return static_cast<const Owner*>(gameObject_)->template GetComponent<T>();
}

}  // namespace engine
