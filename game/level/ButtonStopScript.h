#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/view/Material.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace game {

class LevelDataScript;

// The big button at the end of a level: the player character runs into it, the clock stops,
// and a moment later the level ends. It works once.
class ButtonStopScript : public engine::Component {
public:
    // Plays "button_anim" when pushed; its own when not set.
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::MeshRenderer> buttonMesh;
    engine::Material redMaterial;
    // The puff shown at the push.
    engine::Ref<engine::GameObject> goSmoke;
    engine::Ref<LevelDataScript> levelData;
    bool pushed = false;
    bool CanBePushed = true;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Arms the button and shows it red; bound in the level scene.
    void ChangeColor();
    void EndLevel();
};

}  // namespace game
