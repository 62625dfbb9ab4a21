/*
 * Switches a window between covering its display without a border and its earlier place and size,
 * which are saved on the way in and put back on the way out.
 */
#include "host/desktop/FullScreenToggle.h"

#include <SDL2/SDL.h>

namespace host {

void FullScreenToggle::Set(bool on) {
    if (on == on_) {
        return;
    }
    if (on) {
        SDL_Rect display;
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) != 0) {
            return;
        }
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
    } else {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    // Not reached when the display's bounds can't be read, so a later call tries again.
    on_ = on;
}

}  // namespace host
