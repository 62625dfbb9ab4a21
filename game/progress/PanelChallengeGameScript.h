#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class ChallengeReferenceScript;
class GameSettingsScript;

// In a level: the three challenge times, shown when a daily challenge run starts.
class PanelChallengeGameScript : public engine::Component {
public:
    // Wood, iron and gold times.
    std::vector<engine::Ref<engine::Text>> values;
    engine::Ref<engine::GameObject> mainGO;

    void Awake() override;
    void Start() override;

    void Show();
    void Close();

private:
    engine::Ref<engine::Animator> animator_;
    engine::Ref<ChallengeReferenceScript> times_;
    engine::Ref<GameSettingsScript> settings_;
};

}  // namespace game
