#include "game/level/ProjectilScript.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/powerups/PlayerProjectileScript.h"

namespace game {

namespace {

// Long enough for the throw to carry it out of the thrower's reach.
constexpr double kRetakeDelay = 0.2;

}  // namespace

void ProjectilScript::OnTriggerEnter(engine::Collider& other) {
    if (taken || !other.CompareTag("Player")) {
        return;
    }
    // Held until the throw lets it go again; a holder whose hands are full leaves it lying.
    auto* holder = other.gameObject().GetComponent<PlayerProjectileScript>();
    if (holder && holder->TakeProjectile(*this)) {
        taken = true;
    }
}

void ProjectilScript::LateAllowTaken() {
    Invoke("AllowTaken", kRetakeDelay);
}

void ProjectilScript::AllowTaken() {
    taken = false;
}

}  // namespace game
