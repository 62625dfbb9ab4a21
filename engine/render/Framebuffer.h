#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// An offscreen colour and depth target of a fixed size, optionally multisampled.
class Framebuffer {
public:
    Framebuffer() = default;
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    // (Re)creates the target when the size or sample count changes; false if incomplete.
    bool Resize(int width, int height, int samples = 0);
    void Bind() const;
    // RGBA rows from the top of the picture down (resolving multisamples first).
    void ReadPixels(std::vector<uint8_t>& rgba);
    unsigned id() const { return framebuffer_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void Release();

    unsigned framebuffer_ = 0;
    unsigned color_ = 0;
    unsigned depth_ = 0;
    unsigned resolveFramebuffer_ = 0;
    unsigned resolveColor_ = 0;
    int width_ = 0;
    int height_ = 0;
    int samples_ = 0;
    // Asked again for the same size, an incomplete target stays refused.
    bool complete_ = false;
};

}  // namespace engine
