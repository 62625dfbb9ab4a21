#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <string_view>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class ButtonMenuScript;
class GameSettingsScript;

// The menu scene's controller: five sections (shop, upgrade, map, challenge, settings) slid in
// by one animator and picked by their tabs, the level map's place and its parallax background.
class MenuManagerScript : public engine::Component {
public:
    // The sections in the order of their tabs.
    enum Section { kShop, kUpgrade, kMap, kChallenge, kSettings, kSectionCount };

    // Horizontal distance between two levels on the map, in canvas units.
    static constexpr float kLevelSpacing = 578.0f;
    // The background's place at the map's left end, and how far it travels to the right end.
    static constexpr float kBackgroundStart = 300.0f;
    static constexpr float kBackgroundTravel = 600.0f;
    // The shop content's heights that show the gem packs and the gold packs.
    static constexpr float kShopGemsY = 577.0f;
    static constexpr float kShopGoldY = 1152.41f;
    // Section blends, as a fraction of the target state's length.
    static constexpr float kBlend = 0.2f;

    engine::Ref<engine::Image> backgroundMap;
    engine::Ref<engine::RectTransform> contentScroll;
    engine::Ref<engine::Animator> mainAnim;
    // 0 shop, 1 upgrade, 2 map, 3 challenge, 4 settings.
    std::vector<engine::Ref<ButtonMenuScript>> onglets;
    engine::Ref<engine::RectTransform> contentShop;
    // The card shop, the challenge panel and the gem shop are reached by their operations'
    // names: each answers when its section is built, and is skipped until then.
    engine::Ref<engine::GameObject> shopCardsScript;
    engine::Ref<engine::GameObject> panelChallenge;
    engine::Ref<engine::GameObject> panelShop;
    engine::Ref<GameSettingsScript> settings;
    // The level-unlock step placed the map already; start-up leaves it alone.
    bool dontMove = false;

    void Awake() override;
    void Start() override;

    // The map's scroll view moved to normalised position (x, y): the background follows x.
    void ScrollChange(glm::vec2 pos);
    // Places the map on a level and keeps it there through start-up.
    void PosContentMap(int level);

    void GoShop();
    void GoShopGems();
    void GoShopGold();
    void GoUpgrade();
    void GoMap();
    void GoChallenge();
    void GoSettings();

    // The section shown last, for tests and the state dump.
    int section() const { return section_; }

private:
    void Switch(Section section, std::string_view state);
    void SetShopHeight(float y);
    void LogShow(std::string_view event, std::string_view from);
    bool PromoRunning() const;
    static int ReadLastLevelLaunch();

    engine::Ref<engine::RectTransform> backgroundRect_;
    int section_ = -1;
};

}  // namespace game
