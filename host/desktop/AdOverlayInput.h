#pragma once

#include <glm/glm.hpp>

#include <SDL2/SDL_events.h>

namespace host {

// While an ad covers the window, the player's presses go to it, not to the game: a click or
// tap on the close button (or Escape, Enter, Space, the controller's A or B) closes it once it
// may be closed; one elsewhere on it is a click on the ad. Releases pass on, so that nothing
// the game saw pressed stays held.
class AdOverlayInput {
public:
    // True when the event was the ad's. `windowSize` and `drawableSize` as DesktopInput takes.
    static bool Handle(const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 drawableSize);
    // Whether an ad covers the window now.
    static bool Covering();
};

}  // namespace host
