#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progress/BonusSettingsScript.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class GameSettingsScript;
class PanelNeedEmeraldScript;

// The menu's upgrade pop-up of one power-up (glider, TNT, nitro): what it gives now, what the
// next level adds and its gold price. It goes up a level once its cards suffice and the gold is
// paid; missing gold is offered for gems.
class PanelUpgradeScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> panelPopUp;
    engine::Ref<engine::Animator> panelAnim;
    // The picture of each power-up; one shows at a time.
    engine::Ref<engine::GameObject> flyCards;
    engine::Ref<engine::GameObject> tntCards;
    engine::Ref<engine::GameObject> nitroCards;
    engine::Ref<engine::Text> speedTitle;
    engine::Ref<engine::Text> durationTitle;
    engine::Ref<engine::Text> speedText;
    engine::Ref<engine::Text> durationText;
    engine::Ref<engine::Text> speedValue;
    engine::Ref<engine::Text> durationValue;
    engine::Ref<engine::Text> upgradeSpeedValue;
    engine::Ref<engine::Text> upgradeDurationValue;
    engine::Ref<engine::Text> priceValue;
    glm::vec4 redColor{0.95f, 0.25f, 0.25f, 1.0f};
    engine::Ref<engine::Text> punchline;
    // Greyed (the images' grey shading) while no upgrade can be bought.
    engine::Ref<engine::Image> buttonImage;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> textButton;

    BonusSettingsScript::bonus currBonus = BonusSettingsScript::bonus::fly;
    bool canLevel = false;
    // Gold short of the price at the last press.
    int goldNeed = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // "fly", "tnt" or "nitro"; anything else shows the glider without a picture.
    void OpenPanel(std::string value);
    void Upgrade();
    // The missing gold was bought: show the same power-up again.
    void GetBackInfo();
    void ClosePanel();

private:
    void FindPartners();
    bool IsOpen() const;
    int Level() const;
    void RaiseLevel();

    engine::Ref<PanelNeedEmeraldScript> needEmerald_;
    engine::Ref<BonusSettingsScript> bonusSettings_;
    engine::Ref<GameSettingsScript> settings_;
    std::string shown_ = "fly";
};

}  // namespace game
