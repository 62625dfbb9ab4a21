#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;

// The offline games service's own screen over the game: a title and lines on a dimmed window,
// closed by its button or the back key. One at a time; it goes with the scene it opened over.
class GamesOverlay : public Component {
public:
    static constexpr const char* kObjectName = "GamesOverlay";

    // Replaces any overlay already open.
    static GameObject* Open(const std::string& title, const std::vector<std::string>& lines);

    void Update() override;
    void Close();
};

}  // namespace engine
