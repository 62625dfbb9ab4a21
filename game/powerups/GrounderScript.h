#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class CameraShake;
class Collider;
class GameObject;
class Slider;
}  // namespace engine

namespace game {

class ActivateBonusScript;
class BoxScript;
class CrabeScript;
class GameSettingsScript;
class LevelDataScript;

// The ground pound on the player character: three pounds per pick-up, their gauge, the TNT
// carried while it is held, and the blast that a pound's landing sets off.
class GrounderScript : public engine::Component {
public:
    // Shown on the character while the ground pound is held.
    engine::Ref<engine::GameObject> tntGO;
    engine::Ref<engine::CameraShake> cameraShake;
    // The gauge of the pounds left, and its holder.
    engine::Ref<engine::Slider> grounderSlider;
    engine::Ref<engine::GameObject> canvasSlider;
    int maxUse = 3;
    // Pounds started since the pick-up.
    int currUse = 0;
    bool canSmash = false;
    engine::Ref<LevelDataScript> levelData;
    // The level's ground-pound pick-up, brought back by a reset.
    engine::Ref<ActivateBonusScript> activateBonusScript;
    engine::Ref<GameSettingsScript> settings;
    // Blast radius, from the ground pound's upgrade level.
    float area = 3.0f;

    void Awake() override;
    void Start() override;

    void GetGrounder();
    void UseGrounder();
    void RemoveBonus();
    void Reset();
    void DamageAround();

    // The blast radius at an upgrade level (1 to the last level; outside, the nearest end).
    static float AreaAtLevel(int level);

private:
    void FindPartners();
    void ShowTnt(bool shown);

    // Kept to spare an allocation per blast.
    std::vector<engine::Collider*> hits_;
    std::vector<CrabeScript*> crabs_;
    std::vector<BoxScript*> crates_;
};

}  // namespace game
