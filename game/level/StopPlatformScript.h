#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"

#include <array>
#include <string>

namespace engine {
class Animator;
}

namespace game {

class LevelDataScript;

// A stepping platform: each touch by the player, while it is ready, carries it on to the next
// of its stations; a re-arming pole makes it ready again. The level's reset brings it home.
class StopPlatformScript : public engine::Component {
public:
    enum class state { start, base1, base2, base3, finish };

    // Disabled while the platform rests at its start.
    engine::Ref<engine::Animator> platformAnim;
    engine::Ref<LevelDataScript> levelData;
    // The rest state, played on reset.
    std::string nameFirstAnim;
    bool ready = true;
    state currState = state::start;

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // On the level's reset: home after a second, ready two seconds after that.
    void ResetAnim();
    void LateReset();
    void StopAnim();
    // Makes the platform ready; the value is ignored. For scene wiring.
    void PotelPush(int value);

private:
    void FadeTo(const char* stateName);
};

}  // namespace game

namespace engine {

template <>
struct EnumNames<game::StopPlatformScript::state> {
    static constexpr std::array names{"start", "base1", "base2", "base3", "finish"};
};

}  // namespace engine
