#pragma once

#include <SDL2/SDL_rect.h>

struct SDL_Window;

namespace host {

// Full screen as a borderless window over the window's display, and back to the window it was.
// SDL's own full-screen mode is a request to the window manager: with none (a bare X server, a
// kiosk) the window keeps its size while SDL reports the display's, and the picture is drawn
// for a screen the window does not have. Moving and sizing the window ourselves works either way.
class FullScreenToggle {
public:
    explicit FullScreenToggle(SDL_Window* window) : window_(window) {}

    bool on() const { return on_; }
    void Set(bool on);
    void Toggle() { Set(!on_); }

private:
    SDL_Window* window_;
    bool on_ = false;
    // Where the window was before it covered the display.
    SDL_Rect windowed_{0, 0, 0, 0};
};

}  // namespace host
