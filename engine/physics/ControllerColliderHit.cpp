/*
 * Forwards to the touched object; gameObject must be set before either call.
 */
#include "engine/physics/ControllerColliderHit.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform& ControllerColliderHit::transform() const {
    return gameObject->transform();
}

const std::string& ControllerColliderHit::tag() const {
    return gameObject->tag();
}

}  // namespace engine
