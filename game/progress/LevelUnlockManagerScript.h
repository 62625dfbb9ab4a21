#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Animator;
class AudioSource;
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace game {

class GameSettingsScript;
class GooglePlayGamesScript;

// The map's unlock pass: shows every open level, opens the levels earned since the last pass
// (the last of them animated), keeps boss levels shut until their medals and stars are met, and
// shows the offer button of the level after the last open one. Arrays run by map position.
class LevelUnlockManagerScript : public engine::Component {
public:
    // Shown while the level is open.
    std::vector<engine::Ref<engine::GameObject>> infoLevel;
    // Drawn grey while the level is locked.
    std::vector<engine::Ref<engine::Image>> iconLevel;
    // Launch the level; not interactable while it is locked.
    std::vector<engine::Ref<engine::Button>> buttonLevel;
    // The information blocks' animators, rebuilt from infoLevel at every pass.
    std::vector<engine::Ref<engine::Animator>> infoAnim;
    // The requirement notice of each boss level, by boss.
    std::vector<engine::Ref<engine::GameObject>> infoBoss;
    // Gold medals and stars each boss level needs, in pairs: 0-1 level 4, 2-3 level 8...
    std::vector<int> bossMM;
    engine::Ref<engine::AudioSource> clipUnlock;
    // The menu's controller; found under "MenuManager" when not set.
    engine::Ref<engine::GameObject> menuManager;
    // The animator of the boss gate last opened.
    engine::Ref<engine::Animator> debug;
    engine::Ref<engine::GameObject> panelRate;
    // The buttons that offer a locked level for sale; entry k belongs to level k + 3.
    std::vector<engine::Ref<engine::GameObject>> buttonsUnlock;
    // Position of the last level the pass opened.
    int lastPos = 0;

    void Start() override;

    // Marks a level bought and earned, then runs the pass again.
    void ForceUnlock(int value);
    // The unlock pass.
    void CheckAvailability();
    // Animates the opening of the level at lastPos.
    void JustUnlock();

    static constexpr int kLevelsPerWorld = 4;
    static bool IsBossLevel(int level) { return level > 0 && level % kLevelsPerWorld == 0; }

private:
    bool CheckBossLevel(int level) const;
    bool InTestGroup() const;
    void alreadyUnlock(int pos);
    void RateAndReport(int pos);
    void DefineUnlockButton(int value);
    void FindPartners();

    engine::Ref<GameSettingsScript> settings_;
    engine::Ref<GooglePlayGamesScript> googlePlay_;
    bool partnersFound_ = false;
};

}  // namespace game
