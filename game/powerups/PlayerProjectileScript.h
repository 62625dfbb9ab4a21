#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Rigidbody;
class SphereCollider;
class Transform;
}  // namespace engine

namespace game {

class ProjectilScript;

// The character's TNT holder: carries a loose TNT at the hold point and throws it ahead.
class PlayerProjectileScript : public engine::Component {
public:
    // A TNT is carried.
    bool projectileOn = false;
    // The hold point; its up and forward directions aim the throw.
    engine::Ref<engine::GameObject> posProjectile;
    engine::Ref<engine::Rigidbody> proRigid;
    engine::Ref<engine::SphereCollider> sphereCollider;
    engine::Ref<engine::GameObject> myPro;
    engine::Ref<ProjectilScript> projectileScript;

    // Takes the TNT unless one is carried already; true when it is now the one carried.
    bool TakeProjectile(ProjectilScript& projectile);
    void FireProjectile();
};

}  // namespace game
