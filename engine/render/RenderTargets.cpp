/*
 * Keeps named offscreen pictures, each a color texture and a depth buffer on one framebuffer.
 * Prepare makes or remakes an entry and leaves it bound for the caller to draw into; the caller
 * then sets the drawn flag, and only from then on does Find give the picture out. Apart from Find,
 * the methods call GL, so a context must be current, also when the object is destroyed.
 */
#include "engine/render/RenderTargets.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine {
namespace {

// Far beyond any panel's picture; keeps a mistyped size from asking the driver for gigabytes.
constexpr int kLargestSide = 2048;

}  // namespace

RenderTargets::~RenderTargets() {
    for (auto& [name, target] : targets_) {
        Release(*target);
    }
}

void RenderTargets::Release(Target& target) {
    if (target.framebuffer) {
        glDeleteFramebuffers(1, &target.framebuffer);
        glDeleteTextures(1, &target.texture);
        glDeleteRenderbuffers(1, &target.depth);
    }
    // Zeroed names make Prepare take the entry for unmade; the entry itself stays in the map.
    target.framebuffer = target.texture = target.depth = 0;
}

RenderTargets::Target* RenderTargets::Prepare(const std::string& name, int width, int height) {
    width = std::clamp(width, 1, kLargestSide);
    height = std::clamp(height, 1, kLargestSide);
    auto it = targets_.find(name);
    if (it == targets_.end()) {
        it = targets_.emplace(name, std::make_unique<Target>()).first;
    }
    Target& target = *it->second;
    // Compared after clamping, so asking for 0 x 5000 again and again finds the 1 x 2048 target
    // made the first time.
    if (!target.framebuffer || target.width != width || target.height != height) {
        Release(target);
        // The new texture holds no picture yet, so an unchanged look must not let the scene
        // renderer skip drawing it.
        target.drawn = false;
        target.width = width;
        target.height = height;
        glGenTextures(1, &target.texture);
        glBindTexture(GL_TEXTURE_2D, target.texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // Shown smaller than drawn, the picture is smoothed rather than left with stairs.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Filtering at the border would otherwise blend in the opposite edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &target.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture,
                               0);
        glGenRenderbuffers(1, &target.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  target.depth);
        // Kept with the target: a refused size gives null again without another try until the size
        // changes.
        target.complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (!target.complete) {
        return nullptr;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    return &target;
}

const RenderTargets::Target* RenderTargets::Find(std::string_view name) const {
    auto it = targets_.find(name);
    return it != targets_.end() && it->second->drawn ? it->second.get() : nullptr;
}

}  // namespace engine
