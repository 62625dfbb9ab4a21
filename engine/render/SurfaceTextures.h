#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>

namespace engine {

struct Sprite;

// GL textures of the sprites that materials name, repeating in both directions and
// mipmapped, uploaded the first time a material asks and kept while the renderer lives.
class SurfaceTextures {
public:
    SurfaceTextures() = default;
    ~SurfaceTextures();
    SurfaceTextures(const SurfaceTextures&) = delete;
    SurfaceTextures& operator=(const SurfaceTextures&) = delete;

    // Needs a current GL context; a missing sprite gives the placeholder checker's texture.
    unsigned Get(std::string_view name);

private:
    struct Entry {
        std::shared_ptr<const Sprite> sprite;
        unsigned texture = 0;
    };
    // By sprite rather than by name: content reloaded from another folder brings new sprites
    // under the same names.
    std::unordered_map<const Sprite*, Entry> textures_;
};

}  // namespace engine
