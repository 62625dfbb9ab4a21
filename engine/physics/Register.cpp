/*
 * Describes the collider, body and mover components to the type registry, pairing a string name
 * for each type and field with its C++ class or member. The strings are independent of the
 * identifiers, so renaming a member leaves its registered name as it was. Collider types with a
 * shape of their own first pass through a shared helper for the common fields, then add their
 * shape fields.
 */
#include "engine/physics/Register.h"

#include "engine/data/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

// The fields every collider shares, named on the derived type.
template <typename T>
TypeBuilder<T>& ColliderFields(TypeBuilder<T>& builder) {
    // &Collider::isTrigger points to a member of Collider, not of T; the cast makes it a member
    // pointer of T, which requires T to derive from Collider.
    return builder.Field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger))
        .Field("center", static_cast<glm::vec3 T::*>(&Collider::center))
        .Field("friction", static_cast<float T::*>(&Collider::friction))
        .Field("bounciness", static_cast<float T::*>(&Collider::bounciness));
}

}  // namespace

void RegisterPhysicsTypes() {
    auto& registry = TypeRegistry::Instance();

    // Kept in a local because ColliderFields takes a non-const reference, which cannot bind to a
    // temporary.
    auto box = registry.Register<BoxCollider>("BoxCollider");
    ColliderFields(box).Field("size", &BoxCollider::size);

    auto sphere = registry.Register<SphereCollider>("SphereCollider");
    ColliderFields(sphere).Field("radius", &SphereCollider::radius);

    auto capsule = registry.Register<CapsuleCollider>("CapsuleCollider");
    ColliderFields(capsule)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);

    auto mesh = registry.Register<MeshCollider>("MeshCollider");
    ColliderFields(mesh)
        .Field("vertices", &MeshCollider::vertices)
        .Field("triangles", &MeshCollider::triangles);

    registry.Register<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("freezeRotation", &Rigidbody::freezeRotation);

    // Only center comes from the Collider base here: isTrigger, friction and bounciness are not
    // registered for this type, so ColliderFields is not used.
    registry.Register<CharacterController>("CharacterController")
        .Field("center", static_cast<glm::vec3 CharacterController::*>(&Collider::center))
        .Field("height", &CharacterController::height)
        .Field("radius", &CharacterController::radius)
        .Field("skinWidth", &CharacterController::skinWidth)
        .Field("stepOffset", &CharacterController::stepOffset)
        .Field("slopeLimit", &CharacterController::slopeLimit)
        .Field("minMoveDistance", &CharacterController::minMoveDistance);
}

}  // namespace engine
