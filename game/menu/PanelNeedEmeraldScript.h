#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class GameSettingsScript;

// The missing-gold offer "Panel_needEmerald": gold for gems, asked by a panel whose purchase
// lacks gold. It answers that panel by message: "GetBackInfo" once the gold is in, "ClosePanel"
// when the player had too few gems and was sent to the gem shop.
class PanelNeedEmeraldScript : public engine::Component {
public:
    // One gem per this much gold, and the least an offer asks.
    static constexpr int kGoldPerGem = 50;
    static constexpr int kMinGems = 2;

    engine::Ref<engine::GameObject> popUp;
    engine::Ref<engine::Text> valueEmerald;
    glm::vec4 colorRed{0.95f, 0.25f, 0.25f, 1.0f};
    // The gems asked and the gold they buy.
    int savEmerald = 0;
    int newGold = 0;
    engine::Ref<engine::GameObject> saveSender;
    engine::Ref<GameSettingsScript> settings;
    // The menu's controller; found under "MenuManager" when not set.
    engine::Ref<engine::GameObject> menuManager;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Offers `gold` for gems on behalf of `sender` (the asking panel's object).
    void ActivatePopEmerald(int gold, engine::GameObject* sender);
    void UseEmerald();
    void Close();

    // The gems asked for an amount of gold.
    static int GemsFor(int gold);

private:
    bool IsOpen() const;
    int ShownGems() const;
    void Answer(const char* message);

    engine::Ref<engine::Animator> animator_;
};

}  // namespace game
