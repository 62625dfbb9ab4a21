#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Collider;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game {

class LevelDataScript;

// A ring for the glider: flown through once, it counts for the ring mission.
class CirclePlaneScript : public engine::Component {
public:
    engine::Ref<engine::AudioSource> sound;
    engine::Ref<engine::GameObject> goCircle;
    engine::Ref<engine::ParticleSystem> particles;
    engine::Ref<LevelDataScript> levelData;
    bool taken = false;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
