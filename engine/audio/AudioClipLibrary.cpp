/*
 * Turns sound names into shared clips through two caches: clips_ holds sounds decoded whole into
 * memory, tracks_ holds music left on disk to stream. Get and GetTrack look in their cache first,
 * go to disk on a miss and store the outcome even when it is null. Changing a folder empties the
 * caches that were filled from it. Clips are handed out as shared pointers, so emptying a cache
 * leaves alone whatever a caller still holds.
 */
#include "engine/audio/AudioClipLibrary.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/ToneDescription.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/data/JsonFile.h"
#include "engine/data/TextFile.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace engine {

AudioClipLibrary& AudioClipLibrary::Instance() {
    static AudioClipLibrary instance;
    return instance;
}

// The first file that exists decides: a .json that fails to parse gives null and a warning, and
// the .wav beside it is not tried. Exceptions from the readers end here.
std::shared_ptr<const AudioClip> AudioClipLibrary::Load(const std::string& name) const {
    std::string folder = folder_.empty() ? Application::contentPath() + "/sounds" : folder_;
    std::string json = folder + "/" + name + ".json";
    std::string wav = folder + "/" + name + ".wav";
    std::string ogg = MusicFolder() + "/" + name + ".ogg";
    try {
        if (std::filesystem::exists(json)) {
            auto tones = ToneDescription::Parse(JsonFile::Read(json));
            return AudioClip::Synthesize(name, tones);
        }
        if (std::filesystem::exists(wav)) {
            // The decoder wants uint8_t, so the chars are copied; the temporary vector lives until
            // the call returns.
            const std::string data = TextFile::Read(wav);
            return AudioClip::FromWav(name, std::vector<uint8_t>(data.begin(), data.end()));
        }
        if (std::filesystem::exists(ogg)) {
            const std::string data = TextFile::Read(ogg);
            return AudioClip::FromOgg(name, std::vector<uint8_t>(data.begin(), data.end()));
        }
        Log::Warning("sound '{}' not found in {}", name, folder);
    } catch (const std::exception& e) {
        Log::Warning("sound '{}' cannot be read: {}", name, e.what());
    }
    return nullptr;
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Get(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) {
        return it->second;
    }
    std::string key(name);
    // An empty name is null without a disk lookup or a warning.
    std::shared_ptr<const AudioClip> clip = key.empty() ? nullptr : Load(key);
    // A failure is remembered too, so it is logged only once.
    clips_.emplace(std::move(key), clip);
    return clip;
}

std::string AudioClipLibrary::MusicFolder() const {
    return musicFolder_.empty() ? Application::contentPath() + "/music" : musicFolder_;
}

std::shared_ptr<const AudioClip> AudioClipLibrary::GetTrack(std::string_view name) {
    if (auto it = tracks_.find(name); it != tracks_.end()) {
        return it->second;
    }
    std::string key(name);
    std::shared_ptr<const AudioClip> track;
    if (!key.empty()) {
        std::string path = MusicFolder() + "/" + key + ".ogg";
        try {
            if (std::filesystem::exists(path)) {
                track = AudioClip::StreamedOgg(key, path);
            } else {
                Log::Warning("music '{}' not found in {}", key, MusicFolder());
            }
        } catch (const std::exception& e) {
            Log::Warning("music '{}' cannot be read: {}", key, e.what());
        }
    }
    // Null is stored as well, so a missing track is not looked for again until the cache is
    // emptied.
    tracks_.emplace(std::move(key), track);
    return track;
}

void AudioClipLibrary::Add(std::shared_ptr<const AudioClip> clip) {
    if (clip) {
        // std::move is only a cast here, so the name is still readable whichever argument is
        // evaluated first. An earlier clip of that name is replaced.
        clips_.insert_or_assign(clip->name(), std::move(clip));
    }
}

void AudioClipLibrary::Clear() {
    clips_.clear();
    tracks_.clear();
}

// Tracks stay: they are found through the music folder alone.
void AudioClipLibrary::SetFolder(std::string folder) {
    folder_ = std::move(folder);
    clips_.clear();
}

void AudioClipLibrary::SetMusicFolder(std::string folder) {
    musicFolder_ = std::move(folder);
    // Clips go too, since Load falls back to the music folder.
    clips_.clear();
    tracks_.clear();
}

}  // namespace engine
