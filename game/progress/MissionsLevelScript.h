#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progress/MissionsDataScript.h"

#include <vector>

namespace engine {
class Animator;
class AudioSource;
class Image;
class ParticleSystem;
}  // namespace engine

namespace game {

class GameSettingsScript;

// The mission counters of one level, on its object "Missions": they count what the player does,
// judge the level's three missions and store a star the moment one is met.
class MissionsLevelScript : public engine::Component {
public:
    engine::Ref<engine::AudioSource> clipCompleted;

    bool missionGold = false;
    int nbrGoldGoal = 0;
    int gold = 0;
    bool missionZone = false;
    int secretAreas = 0;
    bool missionMonster = false;
    int nbrMonsterGoal = 0;
    int monsters = 0;
    // Crabs killed by a hazard: they count for the monster goal but not against noMonster.
    int elementMonsters = 0;
    bool missionNoMonster = false;
    bool missionJump = false;
    int nbrJumpGoal = 0;
    // Jumps of this life: a respawn starts again from none.
    int jumps = 0;
    bool missionPlaneur = false;
    int nbrCircleGoal = 0;
    int circles = 0;
    bool missionTNT = false;
    int nbrTNTKill = 0;
    // Crabs stomped during a ground pound.
    int tntMonsters = 0;
    bool missionNitro = false;
    int nbrNitroGold = 0;
    int nitroGold = 0;
    bool missionBox = false;
    int nbrBoxGoal = 0;
    int boxes = 0;

    std::vector<engine::Ref<engine::Animator>> animatorStars;
    std::vector<engine::Ref<engine::ParticleSystem>> explodeStarsParticles;
    std::vector<engine::Ref<engine::Image>> starsSprite;
    engine::Ref<engine::Animator> animatorPopUp;

    // Per mission kind, the slot that holds it in this level.
    std::vector<int> reference = std::vector<int>(MissionsDataScript::kKinds, 0);
    // 1 for each slot met, in an earlier play or in this one.
    std::vector<int> missionsValided = std::vector<int>(3, 0);

    void Awake() override;
    void Start() override;

    void IncreaseGold(int value);
    void IncreaseNitroGold();
    void IncreaseBox();
    void FindSecretArea();
    void CountJump();
    void ResetJump();
    void IncreaseCircle();
    void MonsterDead();
    void MonsterDeadElement();
    void MonsterTNTDead();
    void CheckAtEnd();
    void ValideMissions(int pos);

    // The player's count for a kind, as the mission summary shows it.
    int CountOf(MissionsDataScript::missions kind) const;

private:
    void Judge();
    void ShowStar(int slot) const;

    engine::Ref<MissionsDataScript> data_;
    engine::Ref<GameSettingsScript> settings_;
};

}  // namespace game
