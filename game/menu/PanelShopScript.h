#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/Instant.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class GameSettingsScript;

// The shop section's gold offers (gold for gems) and its one-day promotion, shown from the
// first shop start after the first local midnight that follows the first run, until the next.
class PanelShopScript : public engine::Component {
public:
    // The promotion's section pushes the others down by its height.
    static constexpr float kPromoHeight = 461.0f;

    engine::Ref<GameSettingsScript> settings;
    // The menu's controller; found under "MenuManager" when not set.
    engine::Ref<engine::GameObject> menuManager;
    // The rectangle that holds the shop's sections, and the shop's scroll content.
    engine::Ref<engine::RectTransform> allGO;
    engine::Ref<engine::RectTransform> contentShop;
    engine::Ref<engine::GameObject> promoGO;
    // The promotion's badge on the shop tab.
    engine::Ref<engine::GameObject> promoOnglet;
    // The promotion shows in this run (the shop tab reads it).
    inline static bool promoOn = false;
    // The end of the promotion's waiting or running period (trusted clock).
    engine::Instant promoStart{};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // 500, 5000 or 50000 gold for gems; any other value does nothing.
    void buyGold(int value);
    // The player opened the shop during the promotion: the badge goes for good.
    void HideOnglet();
    void ActivatePromo();

private:
    void StorePromoStart() const;

    bool promoShown_ = false;
};

}  // namespace game
