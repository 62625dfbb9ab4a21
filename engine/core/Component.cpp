/*
 * Connects a component to its owner and to the running world. Identity calls forward to the owning
 * GameObject, while delayed calls and routines go to the current Runtime's scheduler with this
 * component as their owner. SetEnabled shares the enableDelivered_ flag with GameObject's
 * activation code, which keeps OnEnable and OnDisable paired.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

Component::~Component() = default;

// The owner is set by GameObject::AddComponent, so this and the accessors below must not be used
// in a constructor.
Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Stored before the early return: on an inactive object only the flag changes, and
    // ActivateComponent reads it when the object becomes active.
    enabled_ = enabled;
    if (markedForDestroy() || !gameObject_ || !gameObject_->activeInHierarchy()) {
        return;
    }
    if (enabled) {
        gameObject_->ActivateComponent(*this);
    } else if (enableDelivered_) {
        // Cleared before the hook, so isActiveAndEnabled() is already false inside OnDisable and a
        // nested deactivation cannot deliver it twice.
        enableDelivered_ = false;
        OnDisable();
    }
}

namespace {

const OperationInfo* FindOperationOf(const Component& c, std::string_view operation) {
    const OperationInfo* op = c.typeInfo() ? c.typeInfo()->FindOperation(operation) : nullptr;
    if (!op) {
        Log::Warning("{}: no operation '{}' to invoke on {}", c.name(), operation,
                     c.typeInfo() ? c.typeInfo()->name() : "an unregistered component");
    }
    return op;
}

}  // namespace

void Component::Invoke(std::string_view operation, double delay) {
    if (markedForDestroy()) {
        return;
    }
    if (const OperationInfo* op = FindOperationOf(*this, operation)) {
        // The scheduler gets an absolute time: a delay of 2 at time 10 is due at 12. The -1.0
        // stands where InvokeRepeating passes its rate.
        Runtime::Current().scheduler().Invoke(*this, *op, Time::time() + delay, -1.0);
    }
}

void Component::InvokeRepeating(std::string_view operation, double delay, double repeatRate) {
    if (markedForDestroy()) {
        return;
    }
    if (const OperationInfo* op = FindOperationOf(*this, operation)) {
        Runtime::Current().scheduler().Invoke(*this, *op, Time::time() + delay, repeatRate);
    }
}

void Component::CancelInvoke() {
    Runtime::Current().scheduler().CancelInvoke(*this);
}

void Component::CancelInvoke(std::string_view operation) {
    Runtime::Current().scheduler().CancelInvoke(*this, operation);
}

bool Component::IsInvoking() const {
    return Runtime::Current().scheduler().IsInvoking(*this);
}

bool Component::IsInvoking(std::string_view operation) const {
    return Runtime::Current().scheduler().IsInvoking(*this, operation);
}

RoutineId Component::StartRoutine(Routine routine) {
    // Release hands the coroutine to this function, which must then either destroy it or pass it
    // to the scheduler. A result of 0 means nothing was started.
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return 0;
    }
    // enabled() is not checked: a disabled component on an active object can still start routines.
    if (markedForDestroy() || !gameObject_->activeInHierarchy()) {
        // Like starting a routine on an inactive object: it never runs.
        handle.destroy();
        return 0;
    }
    return Runtime::Current().scheduler().Start(*this, handle);
}

void Component::StopRoutine(RoutineId id) {
    Runtime::Current().scheduler().Stop(id);
}

void Component::StopAllRoutines() {
    Runtime::Current().scheduler().StopAll(*this);
}

}  // namespace engine
