#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class AdsManagerScript;
class BoostScript;
class GameSettingsScript;
class PanelGemsScript;

// The in-level offer "Panel_boost" that an empty boost button opens, on that boost's page:
// three packs for gems, or one boost for a rewarded video. The back key closes it.
class PanelBoostScript : public engine::Component {
public:
    // The packs: gems asked and boosts given.
    struct Offer {
        int gems;
        int boosts;
        const char* size;
    };
    static constexpr Offer kSmall{7, 3, "small"};
    static constexpr Offer kMedium{18, 9, "medium"};
    static constexpr Offer kBiggie{32, 18, "big"};

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> description;
    std::vector<engine::Ref<engine::Image>> icon;
    // Small, medium, big.
    std::vector<engine::Ref<engine::Text>> priceText;
    glm::vec4 colorRed{0.95f, 0.25f, 0.25f, 1.0f};
    engine::Ref<engine::GameObject> mainGO;
    engine::Ref<PanelGemsScript> panelGems;
    // The watch-video button, and what shows while no video is ready.
    engine::Ref<engine::GameObject> unlockGO;
    engine::Ref<engine::GameObject> loadGO;
    engine::Ref<engine::Animator> animator;
    // The page: 0 shield, 1 sleep, 2 speed.
    int currValue = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Show(int value);
    void Hide();
    void BuySmall();
    void BuyMedium();
    void BuyBiggie();
    void LaunchVideo();
    // Shows the video button while a video is ready, else the waiting sign; again every half
    // second until the offer is hidden.
    void CheckVideo();
    // The video was watched to its end: one boost of the page.
    void RewardBoost();

private:
    void Buy(const Offer& offer);
    void AddBoosts(int count);
    bool IsOpen() const;
    bool VideoReady() const;

    engine::Ref<GameSettingsScript> settings_;
    engine::Ref<BoostScript> boost_;
    engine::Ref<AdsManagerScript> adsManager_;
};

}  // namespace game
