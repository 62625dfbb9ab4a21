/*
 * Turns gameplay reports into mission stars. Awake copies the level's mission table into active
 * flags, goals and a map from kind to slot, and Start marks the slots already earned. Apart from
 * jumps, a report raises a counter and runs Judge, which hands the slot of a met mission to
 * ValideMissions, where the star is stored and celebrated once. The noMonster and jump missions
 * can still be spoiled by further play, so they wait for CheckAtEnd.
 */
#include "game/progress/MissionsLevelScript.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/core/LevelDataScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/SavedKeys.h"

#include <algorithm>

namespace game {

namespace {

using Kind = MissionsDataScript::missions;

// Two secret areas per level; reports beyond them change nothing.
constexpr int kSecretAreas = 2;
constexpr std::string_view kEarnedStar = "stars";

template <typename T>
T* FindOn(std::string_view objectName) {
    engine::GameObject* o = engine::GameObject::Find(objectName);
    return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

void MissionsLevelScript::Awake() {
    data_ = FindOn<MissionsDataScript>("MissionsData");
    settings_ = FindOn<GameSettingsScript>("GameSettings");
    // Without the table no flag is raised, so with the default flags no mission can be met in this
    // level.
    if (!data_) {
        return;
    }
    // Grows a shorter list so that every valid kind can index it, but never shrinks one.
    reference.resize(std::max<size_t>(reference.size(), MissionsDataScript::kKinds), 0);
    for (int slot = 0; slot < SavedKeys::kMissionSlots; ++slot) {
        auto mission = data_->GetBackMission(slot, -1);
        if (!mission) {
            continue;
        }
        int kind = (*mission)[0];
        int goal = (*mission)[1];
        if (kind < 0 || kind >= MissionsDataScript::kKinds) {
            continue;
        }
        // A level should hold a kind only once: a second slot of the same kind overwrites this
        // entry, and the first slot's star can then no longer be earned. Kinds the level lacks
        // keep the default slot 0, so a mission's flag must be checked before its entry is used.
        reference[kind] = slot;
        switch (static_cast<Kind>(kind)) {
            case Kind::gold:
                missionGold = true;
                nbrGoldGoal = goal;
                break;
            // The table's goal is not read for this kind; Judge compares with kSecretAreas
            // instead.
            case Kind::secret:
                missionZone = true;
                break;
            case Kind::monster:
                missionMonster = true;
                nbrMonsterGoal = goal;
                break;
            case Kind::noMonster:
                missionNoMonster = true;
                break;
            case Kind::jump:
                missionJump = true;
                nbrJumpGoal = goal;
                break;
            case Kind::box:
                missionBox = true;
                nbrBoxGoal = goal;
                break;
            case Kind::plane:
                missionPlaneur = true;
                nbrCircleGoal = goal;
                break;
            case Kind::tnt:
                missionTNT = true;
                nbrTNTKill = goal;
                break;
            case Kind::nitro:
                missionNitro = true;
                nbrNitroGold = goal;
                break;
        }
    }
}

void MissionsLevelScript::Start() {
    missionsValided.resize(std::max<size_t>(missionsValided.size(), SavedKeys::kMissionSlots), 0);
    // Stars of earlier plays show from the start, without a celebration.
    for (int slot = 0; slot < SavedKeys::kMissionSlots; ++slot) {
        if (engine::PlayerPrefs::GetInt(SavedKeys::MissionSlot(LevelDataScript::idlevel, slot),
                                        SavedKeys::kMissionSlotDefault) == 1) {
            ShowStar(slot);
            // Makes ValideMissions return early if the same mission is met again in this play.
            missionsValided[slot] = 1;
        }
    }
}

// Gold can arrive several at a time and jump past the goal, hence the >= in Judge: 48 plus 5 gives
// 53, which meets a goal of 50.
void MissionsLevelScript::IncreaseGold(int value) {
    gold += value;
    Judge();
}

void MissionsLevelScript::IncreaseNitroGold() {
    ++nitroGold;
    Judge();
}

void MissionsLevelScript::IncreaseBox() {
    ++boxes;
    Judge();
}

void MissionsLevelScript::FindSecretArea() {
    secretAreas = std::min(secretAreas + 1, kSecretAreas);
    Judge();
}

// Not judged here: the jump goal is an upper limit, so a check at this point would give the star
// away on the first jump for a goal of 1 or more.
void MissionsLevelScript::CountJump() {
    ++jumps;
}

void MissionsLevelScript::ResetJump() {
    jumps = 0;
}

void MissionsLevelScript::IncreaseCircle() {
    ++circles;
    Judge();
}

void MissionsLevelScript::MonsterDead() {
    ++monsters;
    Judge();
}

void MissionsLevelScript::MonsterDeadElement() {
    ++elementMonsters;
    Judge();
}

// Raises the tnt count alone; a kill counts for the monster goal only through MonsterDead or
// MonsterDeadElement.
void MissionsLevelScript::MonsterTNTDead() {
    ++tntMonsters;
    Judge();
}

// Checks all seven kinds after any report, not just the one that changed. Repeats cost nothing
// because ValideMissions drops slots already met. A goal of 0 is met by the first report that gets
// here, whatever its kind.
void MissionsLevelScript::Judge() {
    auto meet = [this](bool active, bool met, Kind kind) {
        if (active && met) {
            ValideMissions(reference[static_cast<int>(kind)]);
        }
    };
    meet(missionGold, gold >= nbrGoldGoal, Kind::gold);
    meet(missionZone, secretAreas >= kSecretAreas, Kind::secret);
    meet(missionMonster, monsters + elementMonsters >= nbrMonsterGoal, Kind::monster);
    meet(missionBox, boxes >= nbrBoxGoal, Kind::box);
    meet(missionPlaneur, circles >= nbrCircleGoal, Kind::plane);
    meet(missionTNT, tntMonsters >= nbrTNTKill, Kind::tnt);
    meet(missionNitro, nitroGold >= nbrNitroGold, Kind::nitro);
}

// Belongs at the end of a level: called earlier, it would reward a player who simply has not
// killed a monster yet.
void MissionsLevelScript::CheckAtEnd() {
    // Hazard kills leave noMonster standing: only the player's own kills break it.
    if (missionNoMonster && monsters == 0) {
        ValideMissions(reference[static_cast<int>(Kind::noMonster)]);
    }
    // The limit is inclusive: with a goal of 5, five jumps earn the star and six do not.
    if (missionJump && jumps <= nbrJumpGoal) {
        ValideMissions(reference[static_cast<int>(Kind::jump)]);
    }
}

void MissionsLevelScript::ValideMissions(int pos) {
    if (pos < 0 || pos >= static_cast<int>(missionsValided.size())) {
        return;
    }
    // In challenge mode nothing is stored or celebrated, though the counters keep running.
    if ((settings_ && settings_->challenge) || missionsValided[pos] == 1) {
        return;
    }
    if (clipCompleted) {
        clipCompleted->Play();
    }
    missionsValided[pos] = 1;
    // Stored at once, so the star stays earned if the player dies or leaves afterwards.
    engine::PlayerPrefs::SetInt(SavedKeys::MissionSlot(LevelDataScript::idlevel, pos), 1);
    ShowStar(pos);
    if (pos < static_cast<int>(animatorStars.size()) && animatorStars[pos]) {
        animatorStars[pos]->Play("stars_popup");
    }
    if (pos < static_cast<int>(explodeStarsParticles.size()) && explodeStarsParticles[pos]) {
        explodeStarsParticles[pos]->Play();
    }
    if (animatorPopUp) {
        animatorPopUp->Play("missionsCompleted");
    }
}

// Checks only the upper bound, so callers must pass a slot of 0 or more.
void MissionsLevelScript::ShowStar(int slot) const {
    if (slot < static_cast<int>(starsSprite.size()) && starsSprite[slot]) {
        starsSprite[slot]->SetSprite(std::string(kEarnedStar));
    }
}

int MissionsLevelScript::CountOf(MissionsDataScript::missions kind) const {
    switch (kind) {
        case Kind::gold:
            return gold;
        case Kind::secret:
            return secretAreas;
        // The summary shows the sum that the judging counts, hazard kills included.
        case Kind::monster:
            return monsters + elementMonsters;
        case Kind::noMonster:
            return monsters;
        case Kind::jump:
            return jumps;
        case Kind::box:
            return boxes;
        case Kind::plane:
            return circles;
        case Kind::tnt:
            return tntMonsters;
        case Kind::nitro:
            return nitroGold;
    }
    // Reached only by a value outside the enum, since each named kind returns above.
    return 0;
}

}  // namespace game
