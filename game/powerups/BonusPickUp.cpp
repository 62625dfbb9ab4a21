/*
 * Links a power-up to its pick-up by what the pick-up can do, not by its class. Find searches the
 * named object's tree for the first component whose registered type offers "Reset" and keeps both
 * the component and the operation; Reset later calls the one on the other.
 */
#include "game/powerups/BonusPickUp.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"

#include <string>

namespace game {

namespace {

constexpr const char* kResetOperation = "Reset";

// Depth first, the object itself before its children, as GetComponentInChildren looks.
engine::Component* FindResettable(const engine::GameObject& object,
                                  const engine::OperationInfo*& reset) {
    for (const auto& component : object.components()) {
        const engine::TypeInfo* type = component->typeInfo();
        // A component without type information cannot be asked for operations, and one marked for
        // destruction would soon be gone.
        if (type && !component->markedForDestroy()) {
            if (const engine::OperationInfo* op = type->FindOperation(kResetOperation)) {
                reset = op;
                return component.get();
            }
        }
    }
    for (engine::Transform* child : object.transform().children()) {
        if (engine::Component* found = FindResettable(child->gameObject(), reset)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

void BonusPickUp::Find(std::string_view objectName) {
    // Both halves are cleared first, so a failed search cannot leave an earlier pick-up linked.
    pickUp_.reset();
    reset_ = nullptr;
    if (engine::GameObject* holder = engine::GameObject::Find(objectName)) {
        pickUp_ = FindResettable(*holder, reset_);
    }
}

void BonusPickUp::Reset() const {
    if (engine::Component* pickUp = pickUp_.get(); pickUp && reset_) {
        reset_->call(*pickUp, engine::OperationArgument{});
    }
}

}  // namespace game
