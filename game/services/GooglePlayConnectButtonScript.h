#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// The menu's sign-in button to the games service, shown only while the player is signed out.
class GooglePlayConnectButtonScript : public engine::Component {
public:
    // The objects that make up the button.
    std::vector<engine::Ref<engine::GameObject>> allGO;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void Connect();
    void Hide();
};

}  // namespace game
