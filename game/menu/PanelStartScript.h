#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace game {

// A start panel that slides out of the way when closed.
class PanelStartScript : public engine::Component {
public:
    engine::Ref<engine::Animator> goPanel;

    void ClosePanel();
};

}  // namespace game
