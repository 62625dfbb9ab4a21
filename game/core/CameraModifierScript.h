#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/CameraFollowScript.h"

namespace game {

// A camera zone: the character entering its trigger switches the camera to the zone's set-up.
class CameraModifierScript : public engine::Component {
public:
    // The follow script of "Main Camera", found at creation when the scene leaves it empty.
    engine::Ref<CameraFollowScript> camera_transform;
    // The side-view depth: the zone's own depth minus 10, set at creation.
    float z_max = 0.0f;
    CameraFollowScript::cam_modifier curr_mod = CameraFollowScript::cam_modifier::front;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
