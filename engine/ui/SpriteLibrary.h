#pragma once

#include "engine/core/StringHash.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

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
    // Forgets every sprite (tests, or content reloaded from another folder).
    void Clear();

    // The folder sprites are read from; by default Application::contentPath() + "/sprites".
    void SetFolder(std::string folder);

    static std::shared_ptr<const Sprite> MakePlaceholder(std::string name);

private:
    std::string FolderOrDefault() const;

    std::string folder_;
    std::unordered_map<std::string, std::shared_ptr<const Sprite>, StringHash, std::equal_to<>>
        sprites_;
};

}  // namespace engine
