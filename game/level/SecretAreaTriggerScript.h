#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Collider;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class LevelDataScript;

// One of a level's two secret areas: found once for good, announced with the level's count.
class SecretAreaTriggerScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> secretGO;
    int value = 1;
    bool once = false;
    // How many of the level's two areas were ever found; shared by both areas.
    inline static int nbrSecretDiscover = 0;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void HideSecret();

private:
    int Level() const;

    engine::Ref<engine::Text> label_;
    engine::Ref<LevelDataScript> levelData_;
    std::string text_;
};

}  // namespace game
