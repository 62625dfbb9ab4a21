#pragma once

#include "engine/core/Ref.h"

#include <string_view>

namespace engine {
class Component;
struct OperationInfo;
}  // namespace engine

namespace game {

// A power-up's pick-up in the level, found under its scene object by name: the component there
// that answers to "Reset", which puts the pick-up back. The power-ups call it by its registered
// operation, so they need not know the pick-up's class.
class BonusPickUp {
public:
    // Looks under the active object `objectName` (its hidden children too); no such object or
    // no such component leaves the link empty.
    void Find(std::string_view objectName);
    // Puts the pick-up back, even while its object is hidden; nothing when the link is empty.
    void Reset() const;
    engine::Component* get() const { return pickUp_.get(); }

private:
    engine::Ref<engine::Component> pickUp_;
    const engine::OperationInfo* reset_ = nullptr;
};

}  // namespace game
