#include "game/powerups/PlayerProjectileScript.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/level/ProjectilScript.h"

namespace game {

namespace {

// The throw: a force over one physics step, mostly ahead and a little up.
constexpr float kThrowUp = 100.0f;
constexpr float kThrowForward = 1500.0f;

}  // namespace

bool PlayerProjectileScript::TakeProjectile(ProjectilScript& projectile) {
    // One in hand at a time: a second taken now would leave the first frozen on the character.
    if (projectileOn) {
        return false;
    }
    projectileOn = true;
    projectileScript = &projectile;
    myPro = &projectile.gameObject();
    proRigid = myPro->GetComponent<engine::Rigidbody>();
    sphereCollider = myPro->GetComponent<engine::SphereCollider>();
    if (proRigid) {
        proRigid->isKinematic = true;
        proRigid->SetVelocity(glm::vec3(0.0f));
    }
    if (sphereCollider) {
        sphereCollider->SetEnabled(false);
    }
    engine::Transform& hold = posProjectile ? posProjectile->transform() : transform();
    myPro->transform().SetParent(&hold, false);
    myPro->transform().SetLocalPosition(glm::vec3(0.0f));
    myPro->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return true;
}

void PlayerProjectileScript::FireProjectile() {
    // Nothing in hand, nothing to throw.
    if (!projectileOn || !myPro) {
        projectileOn = false;
        return;
    }
    projectileOn = false;
    if (projectileScript) {
        projectileScript->LateAllowTaken();
    }
    if (sphereCollider) {
        sphereCollider->SetEnabled(true);
    }
    myPro->transform().SetParent(nullptr, true);
    const engine::Transform& aim = posProjectile ? posProjectile->transform() : transform();
    if (proRigid) {
        proRigid->isKinematic = false;
        proRigid->AddForce(kThrowUp * aim.up() + kThrowForward * aim.forward());
    }
    myPro.reset();
    proRigid.reset();
    sphereCollider.reset();
    projectileScript.reset();
}

}  // namespace game
