#include "engine/render/SurfaceTextures.h"

#include "engine/render/TextureCache.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteLibrary.h"

#include <epoxy/gl.h>

namespace engine {

SurfaceTextures::~SurfaceTextures() {
    for (auto& [key, entry] : textures_) {
        glDeleteTextures(1, &entry.texture);
    }
}

unsigned SurfaceTextures::Get(std::string_view name) {
    std::shared_ptr<const Sprite> sprite = SpriteLibrary::Instance().Get(name);
    auto it = textures_.find(sprite.get());
    if (it != textures_.end()) {
        return it->second.texture;
    }
    SpriteLibrary& library = SpriteLibrary::Instance();
    unsigned texture =
        TextureCache::Upload(library.Pixels(*sprite).data(), sprite->width, sprite->height, true);
    library.ReleasePixels(*sprite);
    // A surface shows the picture many times over and far away at a slant: it repeats, and
    // mipmaps keep distant ripples from shimmering. The nearest level is picked rather than
    // blended between two, which costs software GL half the texel reads.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    sprite->placeholder ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_NEAREST);
    if (sprite->placeholder) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    glGenerateMipmap(GL_TEXTURE_2D);
    textures_.emplace(sprite.get(), Entry{sprite, texture});
    return texture;
}

}  // namespace engine
