#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game {

// A teleporter: sends the player and the camera to a destination and switches the level between
// its normal and its dark lighting. The one named "portal" is the player's, for the light back on
// death.
class TeleportDarknessScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> destination;
    engine::Ref<engine::GameObject> destination_camera;
    // The level's normal lighting rig, and the dark one with its particles.
    engine::Ref<engine::GameObject> currLight;
    engine::Ref<engine::GameObject> newLight;
    engine::Ref<engine::GameObject> particles;
    // Entering brings the darkness (true) or the normal light back (false).
    bool active = false;
    engine::Ref<engine::ParticleSystem> particlesTeleport;

    void OnTriggerEnter(engine::Collider& other) override;

    // Restores the level's normal lighting (a death or restart inside the dark area).
    void GetBackLight();

private:
    void SetDark(bool dark);
    engine::Routine PlayTeleportEffect();
};

}  // namespace game
