#pragma once

#include "engine/render/Framebuffer.h"
#include "host/desktop/BackBufferTrust.h"

#include <cstdint>
#include <vector>

namespace engine {
class Renderer;
class Runtime;
}  // namespace engine

namespace host {

// Keeps the window's picture in a framebuffer of its own, where the renderer draws only what
// changed, and copies to the window what it must: software GL spends as long copying a whole
// picture to the window as drawing the sandbox's changes, so only the changed box is copied
// where the window's back buffer is seen to keep the last frame (BackBufferTrust).
class WindowPresenter {
public:
    // Draws the frame into the picture and copies to the window (framebuffer 0) what changed;
    // true when the window must be swapped. False with failed() when no picture can be kept
    // (the window has no depth buffer to draw into instead).
    bool Draw(engine::Renderer& renderer, engine::Runtime& runtime, int width, int height);
    // Right after the swap of a frame Draw asked for.
    void Swapped();
    // The window's contents were lost (it was uncovered).
    void Lost() { trust_.Lost(); }
    bool failed() const { return failed_; }

private:
    engine::Framebuffer canvas_;
    BackBufferTrust trust_;
    std::vector<uint8_t> shown_;
    std::vector<uint8_t> back_;
    bool failed_ = false;
};

}  // namespace host
