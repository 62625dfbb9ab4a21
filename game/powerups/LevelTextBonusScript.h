#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"

#include <array>

namespace engine {
class Text;
}  // namespace engine

namespace game {

class GameSettingsScript;

// A label that shows a power-up's upgrade level ("LEVEL 3"), kept up to date with the wallet
// while it is shown.
class LevelTextBonusScript : public engine::Component {
public:
    enum class bonus { fly = 0, tnt = 1, nitro = 2 };

    bonus currBonus = bonus::fly;
    engine::Ref<GameSettingsScript> settings;
    engine::Ref<engine::Text> myText;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void ChangeLevel();
};

}  // namespace game

template <>
struct engine::EnumNames<game::LevelTextBonusScript::bonus> {
    static constexpr std::array names{"fly", "tnt", "nitro"};
};
