#pragma once

#include "engine/view/TrailRenderer.h"

#include <cstddef>
#include <vector>

namespace engine {

// The trails' ribbons of one frame: their strips' corners in one streamed vertex buffer, each
// ribbon drawn as a triangle strip of its own slice.
class RibbonBuffer {
public:
    RibbonBuffer() = default;
    ~RibbonBuffer();
    RibbonBuffer(const RibbonBuffer&) = delete;
    RibbonBuffer& operator=(const RibbonBuffer&) = delete;

    void Create();
    // Replaces the buffer's contents for this frame.
    void Upload(const std::vector<TrailRenderer::StripVertex>& vertices);
    void Bind() const;
    // Draws `count` corners from corner `first` as one strip; returns `count`.
    size_t Draw(size_t first, size_t count) const;

private:
    unsigned vao_ = 0;
    unsigned buffer_ = 0;
    size_t capacity_ = 0;
};

}  // namespace engine
