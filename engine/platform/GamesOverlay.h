#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// The offline games service's own screen over the game: a title and lines on a dimmed window,
// closed by its button or the back key. One at a time; it goes with the scene it opened over.
// A line's part after a tab is set against the right edge.
class GamesOverlay : public Component {
public:
    static constexpr const char* kObjectName = "GamesOverlay";

    // Replaces any overlay already open.
    static GameObject* Open(const std::string& title, const std::vector<std::string>& lines);

    // Whether the back key is the overlay's this frame: it is open, or closed by that key now.
    // The game's own screens under it leave that press alone, as under a screen of the system.
    static bool HoldsBackKey();

    void Update() override;
    void Close();

private:
    inline static std::uint64_t backKeyFrame_ = 0;
};

}  // namespace engine
