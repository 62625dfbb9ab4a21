#pragma once

#include "engine/core/StringHash.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// The textures that cameras with a target texture draw into, by name, so that the UI pass can
// show them as it shows sprites. Each keeps a hash of what it was last drawn with: a frame
// that would draw the same picture is skipped, and the UI's redraw of changed boxes sees the
// picture change only when the hash does.
class RenderTargets {
public:
    struct Target {
        unsigned framebuffer = 0;
        unsigned texture = 0;
        unsigned depth = 0;
        int width = 0;
        int height = 0;
        uint64_t look = 0;
        bool drawn = false;
        bool complete = false;
    };

    RenderTargets() = default;
    ~RenderTargets();
    RenderTargets(const RenderTargets&) = delete;
    RenderTargets& operator=(const RenderTargets&) = delete;

    // The named target, made or remade at that size (sides clamped to 1..2048, a remade one
    // not yet drawn); null when the driver refuses it. Leaves it bound.
    Target* Prepare(const std::string& name, int width, int height);
    // Null for a name no camera has drawn into.
    const Target* Find(std::string_view name) const;

private:
    static void Release(Target& target);

    std::unordered_map<std::string, std::unique_ptr<Target>, StringHash, std::equal_to<>> targets_;
};

}  // namespace engine
