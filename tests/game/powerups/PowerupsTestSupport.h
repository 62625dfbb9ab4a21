#pragma once

#include "tests/game/level/CrabTestSupport.h"

#include "engine/anim/CameraShake.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Slider.h"
#include "game/level/BoxScript.h"
#include "game/powerups/ActivateBonusScript.h"
#include "game/powerups/GrounderScript.h"
#include "game/progress/GameSettingsScript.h"

#include <string>

namespace game::test {

// The player's level with crabs, crates, power-up pick-ups and the ground pound's gauge.
class PowerupsWorld : public CrabWorld {
protected:
    static constexpr int kCrateLayer = 18;

    // The wallet, woken before the level so the power-ups read its upgrade levels.
    GameSettingsScript* AddWallet() {
        wallet = engine::GameObject::Create("GameSettings")->AddComponent<GameSettingsScript>();
        wallet->levelUpRef = {2, 4, 10, 20, 35, 50, 80};
        return wallet;
    }

    // The gauge, its holder and the TNT look, set on the ground pound as the character's
    // prefab sets them.
    void DressGrounder() {
        engine::GameObject* holder = engine::GameObject::Create("gauge");
        holder->SetActive(false);
        gauge = holder->AddComponent<engine::Slider>();
        grounder->canvasSlider = holder;
        grounder->grounderSlider = gauge;
        tntLook = engine::GameObject::Create("tnt", &player->gameObject());
        tntLook->SetActive(false);
        grounder->tntGO = tntLook;
    }

    // A crate whose solid box and touch volume both lie at `position`.
    BoxScript* AddCrate(const std::string& name, const glm::vec3& position, float size = 1.0f) {
        engine::GameObject* crate = Box(name, position, glm::vec3(size), {}, kCrateLayer);
        auto* volume = crate->AddComponent<engine::BoxCollider>();
        volume->isTrigger = true;
        volume->size = glm::vec3(size * 1.2f);
        return crate->AddComponent<BoxScript>();
    }

    // A pick-up in its trigger volume, woken with its kind set.
    ActivateBonusScript* AddPickUp(const std::string& name, ActivateBonusScript::bonus kind,
                                   const glm::vec3& position = {100, 0, 100}) {
        engine::GameObject* object = TriggerBox(name, position, {1.5f, 1.5f, 1.5f});
        object->SetActive(false);
        auto* pickUp = object->AddComponent<ActivateBonusScript>();
        pickUp->currBonus = kind;
        object->SetActive(true);
        return pickUp;
    }

    engine::GameObject* TriggerBox(const std::string& name, const glm::vec3& position,
                                   const glm::vec3& size) {
        engine::GameObject* box = Box(name, position, size);
        box->GetComponent<engine::BoxCollider>()->isTrigger = true;
        return box;
    }

    // The character's capsule entering `thing`'s volume.
    void Touch(engine::Component& thing) { thing.OnTriggerEnter(*mover); }
    // Something that is not the player entering it.
    void TouchByOther(engine::Component& thing) {
        if (!other_) {
            other_ = FarBox("Other", kCrabLayer);
        }
        thing.OnTriggerEnter(*other_->GetComponent<engine::Collider>());
    }

    // One jump, the second press in the air, and the fall to the ground.
    void Pound() {
        Press();
        Frames(8);
        Press();
        ASSERT_TRUE(player->activeGrounder);
        ASSERT_LT(UntilGrounded(), 200);
        Frames(1);
    }

    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

    GameSettingsScript* wallet = nullptr;
    engine::Slider* gauge = nullptr;
    engine::GameObject* tntLook = nullptr;

private:
    engine::GameObject* other_ = nullptr;
};

}  // namespace game::test
