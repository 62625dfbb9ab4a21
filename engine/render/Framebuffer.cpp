/*
 * Keeps an offscreen picture in GL renderbuffers, with optional multisampling, and copies it back
 * to memory as RGBA bytes. Resize builds the storage and has to succeed before Bind or ReadPixels
 * is of use. With samples above 0 there is a second, single-sample framebuffer that ReadPixels
 * resolves into first. All of it, destruction included, needs the owning GL context to be current.
 */
#include "engine/render/Framebuffer.h"

#include <epoxy/gl.h>

#include <cstring>

namespace engine {

Framebuffer::~Framebuffer() {
    Release();
}

// Resize creates the first three names together, so one test covers them. Zeroing the names makes
// a second call harmless and keeps Resize from taking its early return.
void Framebuffer::Release() {
    if (framebuffer_) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &color_);
        glDeleteRenderbuffers(1, &depth_);
    }
    if (resolveFramebuffer_) {
        glDeleteFramebuffers(1, &resolveFramebuffer_);
        glDeleteRenderbuffers(1, &resolveColor_);
    }
    framebuffer_ = color_ = depth_ = resolveFramebuffer_ = resolveColor_ = 0;
}

bool Framebuffer::Resize(int width, int height, int samples) {
    // Nothing is bound on this path, whereas a rebuild leaves the framebuffer bound, so callers
    // should not rely on Resize for binding. A size that failed before returns false again without
    // another try.
    if (framebuffer_ && width == width_ && height == height_ && samples == samples_) {
        return complete_;
    }
    Release();
    width_ = width;
    height_ = height;
    samples_ = samples;
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    // With 0 samples this allocates ordinary single-sample storage, so both cases share the call.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // Depth alone: nothing draws with stencil, and software GL writes depth faster without
    // stencil bits to keep.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // glReadPixels cannot read a multisampled framebuffer, hence the second target. It has no
    // depth because only colour is resolved.
    if (complete && samples > 0) {
        glGenFramebuffers(1, &resolveFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
        glGenRenderbuffers(1, &resolveColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  resolveColor_);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    // The resolve framebuffer may be the one bound at this point.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    complete_ = complete;
    return complete;
}

void Framebuffer::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void Framebuffer::ReadPixels(std::vector<uint8_t>& rgba) {
    unsigned source = framebuffer_;
    if (samples_ > 0) {
        // The blit averages the samples of each pixel. Both rectangles have the same size, as GL
        // requires when resolving.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        source = resolveFramebuffer_;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    size_t rowBytes = static_cast<size_t>(width_) * 4;
    rgba.resize(rowBytes * static_cast<size_t>(height_));
    // Rows must be packed without gaps to fit the buffer sized above; at an alignment of 8, a row
    // 3 pixels wide would take 16 bytes instead of 12. The setting stays in force afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL rows start at the bottom; pictures start at the top.
    std::vector<uint8_t> row(rowBytes);
    // Swaps rows from both ends towards the middle: with a height of 5, rows 0 and 4, then 1 and
    // 3, while row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = rgba.data() + static_cast<size_t>(y) * rowBytes;
        uint8_t* b = rgba.data() + static_cast<size_t>(height_ - 1 - y) * rowBytes;
        std::memcpy(row.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, row.data(), rowBytes);
    }
    // Puts both the read and the draw binding back, so drawing can go on in this framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

}  // namespace engine
