#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class GameSettingsScript;
class MenuManagerScript;

// The menu's lives pop-up: ten lives for twelve gems. With lives already full the offer is
// greyed and sells nothing.
class PanelLifeMenuScript : public engine::Component {
public:
    static constexpr int kPrice = 12;
    static constexpr int kLives = 10;

    engine::Ref<engine::Text> textPrice;
    engine::Ref<engine::GameObject> mainGO;
    glm::vec4 redColor{0.95f, 0.25f, 0.25f, 1.0f};
    engine::Ref<MenuManagerScript> menuManager;
    // The buy button, greyed while lives are full.
    engine::Ref<engine::Button> buyButton;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Show();
    void Close();
    void Buy();
    bool IsOpen() const;
    bool LivesFull() const;

private:
    engine::Ref<GameSettingsScript> settings_;
};

}  // namespace game
