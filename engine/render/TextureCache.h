#pragma once

#include <memory>
#include <unordered_map>

namespace engine {

struct Sprite;

// GL textures of UI sprites, uploaded once per sprite and kept while the sprite lives.
class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    unsigned Get(const std::shared_ptr<const Sprite>& sprite);
    // A texture from RGBA pixels, rows from the top, filtered linearly when `smooth`, else
    // sampled at the nearest texel (for pictures drawn pixel for pixel, which software GL
    // samples far faster that way).
    static unsigned Upload(const unsigned char* rgba, int width, int height, bool smooth = true);

private:
    struct Entry {
        std::shared_ptr<const Sprite> sprite;
        unsigned texture = 0;
    };
    std::unordered_map<const Sprite*, Entry> entries_;
};

}  // namespace engine
