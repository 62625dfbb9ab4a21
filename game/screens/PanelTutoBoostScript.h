#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

class BoostScript;
class LevelDataScript;

// Level 2's one-time overlay that introduces the boost buttons; once closed it never returns.
class PanelTutoBoostScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> mainGO;
    engine::Ref<engine::Animator> myAnim;
    engine::Ref<LevelDataScript> levelData;
    engine::Ref<BoostScript> boostScript;

    void Awake() override;
    void Start() override;

    void Show();
    // The overlay's button.
    void Close();
};

}  // namespace game
