/*
 * Loads PNG files into RGBA sprites on first request and keeps them by name, with a drawn checker
 * in place of those that fail. Pixels can be dropped once uploaded and are decoded again when next
 * asked for. Sprites are handed out as const, so the library changes one only after Owned has
 * confirmed that it is its own. The folder is worked out at each read.
 */
#include "engine/ui/SpriteLibrary.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"

#include <stb_image.h>

#include <filesystem>

namespace engine {

SpriteLibrary& SpriteLibrary::Instance() {
    static SpriteLibrary instance;
    return instance;
}

std::shared_ptr<const Sprite> SpriteLibrary::MakePlaceholder(std::string name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->width = kPlaceholderSize;
    sprite->height = kPlaceholderSize;
    sprite->placeholder = true;
    sprite->pixels.resize(static_cast<size_t>(kPlaceholderSize) * kPlaceholderSize * 4);
    for (int y = 0; y < kPlaceholderSize; ++y) {
        for (int x = 0; x < kPlaceholderSize; ++x) {
            // Cells of 8 pixels alternate along both axes: pixel (8, 0) gives 1 + 0, odd, so
            // black; (8, 8) gives 1 + 1, even, so magenta.
            bool magenta = ((x / kPlaceholderCell) + (y / kPlaceholderCell)) % 2 == 0;
            uint8_t* p = &sprite->pixels[(static_cast<size_t>(y) * kPlaceholderSize + x) * 4];
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
            p[3] = 255;
        }
    }
    return sprite;
}

std::string SpriteLibrary::FolderOrDefault() const {
    return folder_.empty() ? Application::contentPath() + "/sprites" : folder_;
}

bool SpriteLibrary::Decode(std::string_view name, Sprite& into) const {
    // An empty name would otherwise ask for a file called just ".png".
    if (name.empty()) {
        return false;
    }
    std::string path = FolderOrDefault() + "/" + std::string(name) + ".png";
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument makes stb_image return four channels whatever the file holds, so the size
    // below is width * height * 4 even for a grey picture.
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) {
        return false;
    }
    into.width = width;
    into.height = height;
    // The pixels are copied into the sprite's own vector, because stb's buffer has to go back
    // through stbi_image_free. The cast makes the product size_t, beyond the range of int.
    into.pixels.assign(data, data + static_cast<size_t>(width) * height * 4);
    stbi_image_free(data);
    return true;
}

// Failures are cached like successes, so a missing file is tried and logged once until Clear or
// SetFolder empties the map.
std::shared_ptr<const Sprite> SpriteLibrary::Get(std::string_view name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) {
        return it->second;
    }
    std::shared_ptr<Sprite> sprite;
    auto loaded = std::make_shared<Sprite>();
    loaded->name = std::string(name);
    if (Decode(name, *loaded)) {
        sprite = std::move(loaded);
    } else {
        std::string path = FolderOrDefault() + "/" + std::string(name) + ".png";
        std::error_code error;
        // The error_code overload reports a failure through its argument instead of throwing.
        const auto type = std::filesystem::status(path, error).type();
        // Why, for the log: a missing file is the common case, a folder or a broken PNG is not.
        const char* why = "not found";
        if (type == std::filesystem::file_type::directory) {
            why = "is a directory";
        } else if (!name.empty() && type != std::filesystem::file_type::not_found) {
            why = stbi_failure_reason() ? stbi_failure_reason() : "cannot be read";
        }
        Log::Warning("sprite '{}' {} ({}): showing a placeholder", name, why,
                     name.empty() ? "no name" : path);
        sprite = std::const_pointer_cast<Sprite>(MakePlaceholder(std::string(name)));
    }
    sprites_.emplace(std::string(name), sprite);
    return sprite;
}

// The address is compared as well as the name: a sprite made elsewhere, or one held since before a
// Clear, may share its name with a cached one and must not be changed through it.
Sprite* SpriteLibrary::Owned(const Sprite& sprite) {
    auto it = sprites_.find(sprite.name);
    return it != sprites_.end() && it->second.get() == &sprite ? it->second.get() : nullptr;
}

const std::vector<uint8_t>& SpriteLibrary::Pixels(const Sprite& sprite) {
    Sprite* owned = Owned(sprite);
    if (owned && owned->pixels.empty() && !owned->placeholder) {
        // Let go after an upload and asked for again (a second renderer, a surface texture).
        Sprite reread;
        // The size must match the first read, since the sprite's width and height are already in
        // use; the file may have been replaced in the meantime.
        if (Decode(owned->name, reread) && reread.width == owned->width &&
            reread.height == owned->height) {
            owned->pixels = std::move(reread.pixels);
        } else {
            Log::Warning("sprite '{}' cannot be read again; drawn blank", owned->name);
            // Transparent pixels of the right size keep the buffer as large as the sprite claims.
            // Being non-empty, it also stops another read and warning at the next call.
            owned->pixels.assign(static_cast<size_t>(owned->width) * owned->height * 4, 0);
        }
    }
    // When the library owns the sprite, this is the very vector filled above.
    return sprite.pixels;
}

void SpriteLibrary::ReleasePixels(const Sprite& sprite) {
    Sprite* owned = Owned(sprite);
    // A placeholder has no file to be read back from, so it is left alone.
    if (owned && !owned->placeholder) {
        // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
        std::vector<uint8_t>().swap(owned->pixels);
    }
}

// True for a cached placeholder too: it tells that the name was requested, not that its file was
// read.
bool SpriteLibrary::IsLoaded(std::string_view name) const {
    return sprites_.contains(name);
}

void SpriteLibrary::Clear() {
    // Sprites still held by callers live on through their shared_ptr, but Owned no longer
    // recognises them.
    sprites_.clear();
}

void SpriteLibrary::SetFolder(std::string folder) {
    folder_ = std::move(folder);
    // Cached names refer to files in the old folder, so they are dropped with it.
    sprites_.clear();
}

}  // namespace engine
