#pragma once

#include "engine/core/StringHash.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class AudioClip;

// Clips by name from content/sounds: <name>.json (a synthesized tone) or <name>.wav, or else a
// rendered piece content/music/<name>.ogg decoded whole (ambience loops); loaded once and kept.
// Tracks are the music pieces left on disk to stream. A missing or broken clip logs once per
// name and reads as null.
class AudioClipLibrary {
public:
    static AudioClipLibrary& Instance();

    std::shared_ptr<const AudioClip> Get(std::string_view name);
    // content/music/<name>.ogg as a streamed clip: its header is read, its samples are not.
    std::shared_ptr<const AudioClip> GetTrack(std::string_view name);
    // Adds a clip made in code under its name (tests, generated sounds).
    void Add(std::shared_ptr<const AudioClip> clip);
    void Clear();
    // The folder clips are read from; by default Application::contentPath() + "/sounds".
    void SetFolder(std::string folder);
    // The folder tracks are read from; by default Application::contentPath() + "/music".
    void SetMusicFolder(std::string folder);

private:
    std::shared_ptr<const AudioClip> Load(const std::string& name) const;
    std::string MusicFolder() const;

    std::string folder_;
    std::string musicFolder_;
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>, StringHash, std::equal_to<>>
        tracks_;
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>, StringHash, std::equal_to<>>
        clips_;
};

}  // namespace engine
