#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class GameObject;
}

namespace game {

// A bare scene launcher with two retry buttons, for scenes that need no more.
class TmpScriptLaunch : public engine::Component {
public:
    engine::Ref<engine::GameObject> buttonRetry;
    engine::Ref<engine::GameObject> buttonRetry2;

    // Hides its own object.
    void Retry();
    // Hides both retry buttons and loads the scene named `str`.
    void LaunchLevel(std::string str);
};

}  // namespace game
