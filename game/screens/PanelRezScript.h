#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace game {

class AdsManagerScript;
class GameSettingsScript;
class LevelDataScript;
class PlayerController;

// The revive after a death, on the level's revive panel "Panel_rez": 2 s after the death the
// character comes back, free, at the respawn point nearest to it, and an interstitial is asked
// for. The panel itself stays hidden.
class PanelRezScript : public engine::Component {
public:
    // Scene values.
    // The panel's root; its animator is taken at creation.
    engine::Ref<engine::GameObject> mainGO;
    // The level-2 tutorial arrow that points at the revive.
    engine::Ref<engine::Animator> arrowHelpAnim;

    engine::Ref<engine::Animator> myAnimator;
    engine::Ref<LevelDataScript> levelData;
    engine::Ref<PlayerController> playerController;
    // The character "Tirlo" whose position picks the respawn point.
    engine::Ref<engine::GameObject> PlayerTransform;
    engine::Ref<GameSettingsScript> settings;
    engine::Ref<AdsManagerScript> adsManager;
    // Every mesh renderer under "AllRespawn", in collection order, and their objects: each
    // one's position is a respawn point.
    std::vector<engine::Ref<engine::MeshRenderer>> meshRenderer;
    std::vector<engine::Ref<engine::GameObject>> allRespawn;
    bool rezAuto = true;
    bool freeRez = true;
    // Level 2 while the saved "freeRez" flag is still 1: each revive hides the tutorial arrow.
    bool tutoRez = false;

    // A death waits for its revive: from Show until RezMe or CancelAll.
    bool waiting = false;

    void Awake() override;
    void Start() override;

    // The player died: the revive follows 2 s of game time later.
    void Show();
    void LateRez();
    void RezMe();
    // Drops a scheduled revive (the pause screen's restart).
    void CancelAll();

    // The respawn point nearest to `from`; the first collected wins a tie, the world origin
    // stands in when there is none.
    glm::vec3 NearestRespawn(const glm::vec3& from) const;

private:
    void FindPartners();
    void CollectRespawns();
};

}  // namespace game
