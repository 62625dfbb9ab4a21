/*
 * Takes SDL events for the ad overlay while one is visible, and otherwise returns false so that
 * the caller can pass them to the game. No state is kept between events: the overlay is looked up
 * afresh for each one. Key, button, mouse and finger presses end as a close request or a click on
 * the ad, and motion is swallowed.
 */
#include "host/desktop/AdOverlayInput.h"

#include "engine/platform/AdOverlay.h"
#include "engine/platform/AdService.h"
#include "engine/platform/Ads.h"

#include <algorithm>

namespace host {
namespace {

// Null both when the service has no overlay and when the overlay is hidden, so callers need one
// test.
engine::AdOverlaySource* Covering() {
    engine::AdOverlaySource* source = engine::Ads::Service().overlay();
    return source && source->overlayState().visible ? source : nullptr;
}

bool ClosesAd(SDL_Scancode key) {
    return key == SDL_SCANCODE_ESCAPE || key == SDL_SCANCODE_RETURN ||
           key == SDL_SCANCODE_KP_ENTER || key == SDL_SCANCODE_SPACE || key == SDL_SCANCODE_AC_BACK;
}

// A press at a point of the window, in the drawable's pixels from the top left.
void Press(engine::AdOverlaySource& ad, glm::vec2 at, glm::ivec2 drawableSize) {
    // The box is computed from the same drawable size the point was scaled to, so both are in the
    // same pixels.
    const engine::AdBox close = engine::AdOverlaySource::CloseBox(drawableSize.x, drawableSize.y);
    if (close.Contains(static_cast<int>(at.x), static_cast<int>(at.y))) {
        ad.RequestClose();
    } else {
        ad.Click();
    }
}

}  // namespace

bool AdOverlayInput::Covering() {
    // The qualifier picks the function above; a bare Covering() would find this member and recurse
    // without end.
    return host::Covering() != nullptr;
}

bool AdOverlayInput::Handle(const SDL_Event& event, glm::ivec2 windowSize,
                            glm::ivec2 drawableSize) {
    engine::AdOverlaySource* ad = host::Covering();
    if (!ad) {
        return false;
    }
    switch (event.type) {
        case SDL_KEYDOWN:
            // A key held down since before the ad must not close it by repeating, yet its repeats
            // are still kept from the game.
            if (!event.key.repeat && ClosesAd(event.key.keysym.scancode)) {
                ad->RequestClose();
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_A ||
                event.cbutton.button == SDL_CONTROLLER_BUTTON_B) {
                ad->RequestClose();
            }
            return true;
        case SDL_MOUSEBUTTONDOWN:
            // A tap also arrives as a synthetic mouse press; acting on both would press twice.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                // A 1280 wide window with a 2560 wide drawable scales by 2, so x 100 becomes 200.
                // The max avoids a division by zero.
                const glm::vec2 scale(static_cast<float>(drawableSize.x) /
                                          static_cast<float>(std::max(windowSize.x, 1)),
                                      static_cast<float>(drawableSize.y) /
                                          static_cast<float>(std::max(windowSize.y, 1)));
                Press(*ad,
                      glm::vec2(static_cast<float>(event.button.x),
                                static_cast<float>(event.button.y)) *
                          scale,
                      drawableSize);
            }
            return true;
        case SDL_FINGERDOWN:
            Press(*ad,
                  glm::vec2(event.tfinger.x * static_cast<float>(drawableSize.x),
                            event.tfinger.y * static_cast<float>(drawableSize.y)),
                  drawableSize);
            return true;
        case SDL_MOUSEMOTION:
        case SDL_FINGERMOTION:
        case SDL_CONTROLLERAXISMOTION:
            return true;
        default:
            return false;
    }
}

}  // namespace host
