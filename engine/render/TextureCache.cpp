/*
 * Makes a GL texture the first time a sprite is asked for and returns the same one afterwards; an
 * entry shares ownership of its sprite, so the address used as key cannot be reused while the
 * cache exists.
 */
#include "engine/render/TextureCache.h"

#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteLibrary.h"

#include <epoxy/gl.h>

namespace engine {

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_) {
        glDeleteTextures(1, &entry.texture);
    }
}

unsigned TextureCache::Upload(const unsigned char* rgba, int width, int height, bool smooth) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    // The new texture is still bound when the function returns.
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    // There are no mipmaps, and GL's default minifying filter needs them, so the texture would be
    // incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

unsigned TextureCache::Get(const std::shared_ptr<const Sprite>& sprite) {
    // 0 stands for no texture, which UiRenderer draws as plain colour.
    if (!sprite || sprite->width <= 0 || sprite->height <= 0) {
        return 0;
    }
    auto it = entries_.find(sprite.get());
    if (it != entries_.end()) {
        return it->second.texture;
    }
    // The placeholder's checker stays crisp.
    SpriteLibrary& library = SpriteLibrary::Instance();
    unsigned texture =
        Upload(library.Pixels(*sprite).data(), sprite->width, sprite->height, !sprite->placeholder);
    // Released only after the upload has copied the pixels; later calls return from the map.
    library.ReleasePixels(*sprite);
    entries_.emplace(sprite.get(), Entry{sprite, texture});
    return texture;
}

}  // namespace engine
