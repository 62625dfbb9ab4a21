#pragma once

#include "engine/core/Component.h"

#include <string>

namespace game {

// Lets a button's binding load a scene: by name, or the one being played again.
class LoadSceneScript : public engine::Component {
public:
    void LoadScene(std::string scene);
    void ReloadScene();
};

}  // namespace game
