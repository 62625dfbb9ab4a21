#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"

#include <array>

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class LevelDataScript;
class PanelBonusManagerScript;
class PlayerController;

// A power-up lying in the level: the player's touch hands it over through the level state, and
// the first one of its kind ever met explains itself.
class ActivateBonusScript : public engine::Component {
public:
    enum class bonus { glider = 0, grounder = 1, nitro = 2 };

    // Taken in this attempt.
    bool taken = false;
    engine::Ref<LevelDataScript> levelData;
    // The touch controls, hidden while an explanation is up.
    engine::Ref<engine::GameObject> controller;
    engine::Ref<PanelBonusManagerScript> panelManager;
    engine::Ref<PlayerController> playerController;
    bonus currBonus = bonus::glider;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Back in the level for the next attempt.
    void Reset();

private:
    void ExplainOnce();
};

}  // namespace game

template <>
struct engine::EnumNames<game::ActivateBonusScript::bonus> {
    static constexpr std::array names{"glider", "grounder", "nitro"};
};
