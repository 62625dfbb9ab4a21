#pragma once

#include "engine/core/Ref.h"
#include "game/level/TotemScript.h"

namespace engine {
class AudioSource;
class Animator;
}  // namespace engine

namespace game {

class TriggerKillScript;

// A totem that turns to face the player inside its sphere and throws its boomerang, which
// carries a kill box along its flight. A throw once started plays out to the end.
class TotemBoomerangScript : public TotemScript {
public:
    // Seconds of rest after a throw.
    float frequency = 3.0f;
    engine::Ref<engine::Animator> boomerangAnim;
    // The throw.
    engine::Ref<engine::AudioSource> soundThrow;
    // The boomerang's kill box; the first under the boomerang when not set.
    engine::Ref<TriggerKillScript> boomerangKill;

    void Awake() override;

protected:
    engine::Routine Attack() override;
};

}  // namespace game
