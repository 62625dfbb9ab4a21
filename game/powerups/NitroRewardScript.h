#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <vector>

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

// The nitro coin trail of a level, switched on with the nitro: its coins appear one by one, pulse
// as a warning and are gone a few seconds after the pick-up.
class NitroRewardScript : public engine::Component {
public:
    // The coins, in the order they appear.
    std::vector<engine::Ref<engine::GameObject>> allNitroGold;
    // Seconds between two coins appearing.
    float framerate = 0.05f;
    // Seconds the trail stays.
    int timeToGetAll = 5;
    // The first animator of each coin, gathered at creation.
    std::vector<engine::Ref<engine::Animator>> animNitro;
    // Real-time clock reading at which the trail ends.
    double startTime = 0.0;
    // The next coin to appear.
    int pos = 0;
    // The warning pulse has played: once per level, also when the trail comes back.
    bool pulse = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Routine Reveal();
};

}  // namespace game
