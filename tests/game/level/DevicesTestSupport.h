#pragma once

#include "tests/game/player/PlayerTestSupport.h"

#include "engine/anim/AnimatorController.h"
#include "engine/physics/BoxCollider.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>

namespace game::test {

// The player's level, plus what the devices need around it: animators with the states a test
// names, trigger boxes, and touches as the physics world reports them.
class DevicesWorld : public PlayerWorld {
protected:
    // An animator on `object` whose states are `states`, without clips; the first is the
    // default.
    engine::Animator* AnimatorWith(engine::GameObject* object,
                                   std::initializer_list<const char*> states) {
        nlohmann::json list = nlohmann::json::array();
        for (const char* name : states) {
            list.push_back({{"name", name}});
        }
        auto* animator = object->AddComponent<engine::Animator>();
        animator->SetController(engine::AnimatorController::FromJson(
            nlohmann::json{{"states", list}}, "devices", "devices.json", GLUBBARA_CONTENT_DIR));
        return animator;
    }

    engine::GameObject* TriggerBox(const std::string& name, const glm::vec3& position,
                                   const glm::vec3& size) {
        engine::GameObject* box = Box(name, position, size);
        box->GetComponent<engine::BoxCollider>()->isTrigger = true;
        return box;
    }

    // The character's capsule entering `device`'s volume.
    void Touch(engine::Component& device) { device.OnTriggerEnter(*mover); }

    // Another object, one that is not the player, entering it.
    void TouchByOther(engine::Component& device) {
        if (!other_) {
            other_ = FarBox("Other", 0);
        }
        device.OnTriggerEnter(*other_->GetComponent<engine::Collider>());
    }

    // Seconds of game time, in whole frames.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

private:
    engine::GameObject* other_ = nullptr;
};

}  // namespace game::test
