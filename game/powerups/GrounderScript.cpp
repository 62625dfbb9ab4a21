#include "game/powerups/GrounderScript.h"

#include "engine/anim/CameraShake.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Slider.h"
#include "game/core/LevelDataScript.h"
#include "game/level/BoxScript.h"
#include "game/level/CrabeScript.h"
#include "game/powerups/ActivateBonusScript.h"
#include "game/progress/BonusSettingsScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/MissionsLevelScript.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

constexpr int kPoundsPerPickUp = 3;
// Where the gauge sits in its holder's frame.
const glm::vec3 kGaugeAt{0.0f, -0.29f, 0.0f};

template <typename T>
engine::Ref<T> FindComponent(std::string_view objectName) {
    engine::GameObject* object = engine::GameObject::Find(objectName);
    return object ? engine::Ref<T>(object->GetComponent<T>()) : engine::Ref<T>();
}

template <typename T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (item && std::find(list.begin(), list.end(), item) == list.end()) {
        list.push_back(item);
    }
}

}  // namespace

float GrounderScript::AreaAtLevel(int level) {
    const auto& gains = BonusSettingsScript::kUseTnt;
    int reached = std::clamp(level, 1, static_cast<int>(gains.size()));
    float sum = 0.0f;
    for (int i = 0; i < reached; ++i) {
        sum += gains[i];
    }
    return sum;
}

void GrounderScript::Awake() {
    maxUse = kPoundsPerPickUp;
    FindPartners();
}

void GrounderScript::Start() {
    // The wallet may wake after the character in a scene that carries its own: its level is
    // read once it has loaded.
    FindPartners();
    if (engine::GameObject* tables = engine::GameObject::Find("BonusSettings")) {
        if (auto* bonusSettings = tables->GetComponent<BonusSettingsScript>()) {
            area = bonusSettings->GetCurrDuration(BonusSettingsScript::bonus::tnt);
            return;
        }
    }
    // Played without the boot scene: the default table at the wallet's level.
    if (settings) {
        area = AreaAtLevel(settings->MyLevelTNT());
    }
}

void GrounderScript::FindPartners() {
    if (!levelData) {
        levelData = FindComponent<LevelDataScript>("LevelData");
    }
    if (!settings) {
        settings = FindComponent<GameSettingsScript>("GameSettings");
    }
    if (!activateBonusScript) {
        if (engine::GameObject* pickUp = engine::GameObject::Find("BonusGrounder")) {
            activateBonusScript = pickUp->GetComponentInChildren<ActivateBonusScript>(true);
        }
    }
    if (!cameraShake) {
        engine::GameObject* rig = engine::GameObject::Find("Camera 3D");
        if (!rig) {
            rig = engine::GameObject::FindWithTag("MainCamera");
        }
        if (rig) {
            cameraShake = rig->GetComponentInChildren<engine::CameraShake>(true);
        }
    }
}

void GrounderScript::ShowTnt(bool shown) {
    if (tntGO) {
        tntGO->SetActive(shown);
    }
}

void GrounderScript::GetGrounder() {
    currUse = 0;
    canSmash = true;
    ShowTnt(true);
    if (grounderSlider) {
        grounderSlider->SetMaxValue(static_cast<float>(maxUse));
        grounderSlider->SetValue(static_cast<float>(maxUse));
    }
    if (canvasSlider) {
        canvasSlider->transform().SetLocalPosition(kGaugeAt);
        canvasSlider->SetActive(true);
    }
}

void GrounderScript::UseGrounder() {
    ++currUse;
    if (grounderSlider) {
        grounderSlider->SetValue(static_cast<float>(maxUse - currUse));
    }
    // The pound under way still lands with its blast: the controller set it off already.
    if (currUse >= maxUse) {
        RemoveBonus();
    }
}

void GrounderScript::RemoveBonus() {
    if (!levelData || !levelData->grounder) {
        return;
    }
    canSmash = false;
    ShowTnt(false);
    levelData->grounder = false;
    if (canvasSlider) {
        canvasSlider->SetActive(false);
    }
}

void GrounderScript::Reset() {
    currUse = 0;
    canSmash = false;
    ShowTnt(false);
    if (grounderSlider) {
        grounderSlider->SetValue(static_cast<float>(maxUse));
    }
    if (activateBonusScript) {
        activateBonusScript->Reset();
    }
}

void GrounderScript::DamageAround() {
    if (cameraShake) {
        cameraShake->Shake();
    }
    // A crab or a crate reaches the sphere with each of its colliders: gather each one once,
    // then blast it once.
    engine::Physics::OverlapSphereNonAlloc(transform().position(), area, hits_);
    crabs_.clear();
    crates_.clear();
    for (engine::Collider* hit : hits_) {
        engine::GameObject& owner = hit->gameObject();
        AddOnce(crabs_, owner.GetComponentInParent<CrabeScript>());
        AddOnce(crates_, owner.GetComponentInParent<BoxScript>());
    }
    MissionsLevelScript* missions = levelData ? levelData->missions.get() : nullptr;
    for (CrabeScript* crab : crabs_) {
        // A crab already dying is no kill of this blast, and a boss only takes a hit: the kill
        // counts when the blast is what ends it.
        bool wasDying = crab->curr_state == CrabeScript::state::die;
        crab->gameObject().SendMessage("DieBonus");
        if (!wasDying && crab->curr_state == CrabeScript::state::die && missions) {
            missions->MonsterTNTDead();
        }
    }
    for (BoxScript* crate : crates_) {
        crate->gameObject().SendMessage("Explode");
    }
}

}  // namespace game
