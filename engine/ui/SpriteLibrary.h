#pragma once

#include "engine/core/StringHash.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct Sprite;

// Sprites by name from content/sprites/<name>.png, loaded once and kept. A missing or broken
// picture gives a magenta and black checker, with one log line per name.
class SpriteLibrary {
public:
    static constexpr int kPlaceholderSize = 32;
    static constexpr int kPlaceholderCell = 8;

    static SpriteLibrary& Instance();

    // Never null; the placeholder when the sprite cannot be loaded.
    std::shared_ptr<const Sprite> Get(std::string_view name);
    bool IsLoaded(std::string_view name) const;
    // The sprite's RGBA pixels, read again from its file when they were let go.
    const std::vector<uint8_t>& Pixels(const Sprite& sprite);
    // Lets go of a loaded sprite's pixels once a texture holds them: the GL driver keeps its
    // own copy. The placeholder, drawn in code, keeps its pixels.
    void ReleasePixels(const Sprite& sprite);
    // Forgets every sprite (tests, or content reloaded from another folder).
    void Clear();

    // The folder sprites are read from; by default Application::contentPath() + "/sprites".
    void SetFolder(std::string folder);

    static std::shared_ptr<const Sprite> MakePlaceholder(std::string name);

private:
    std::string FolderOrDefault() const;
    // The library's own sprite of that name, when `sprite` is it.
    Sprite* Owned(const Sprite& sprite);
    // Decodes the named PNG into RGBA; false when it cannot be read.
    bool Decode(std::string_view name, Sprite& into) const;

    std::string folder_;
    std::unordered_map<std::string, std::shared_ptr<Sprite>, StringHash, std::equal_to<>> sprites_;
};

}  // namespace engine
