#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace game {

// The revive after a death. For now only what the level state calls, recorded; bringing the
// character back comes with the revive.
class PanelRezScript : public engine::Component {
public:
    // The operations called so far, by name, in order.
    std::vector<std::string> calls;

    void Show();
};

}  // namespace game
