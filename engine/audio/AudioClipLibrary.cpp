#include "engine/audio/AudioClipLibrary.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/ToneDescription.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

AudioClipLibrary& AudioClipLibrary::Instance() {
    static AudioClipLibrary instance;
    return instance;
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Load(const std::string& name) const {
    std::string folder = folder_.empty() ? Application::contentPath() + "/sounds" : folder_;
    std::string json = folder + "/" + name + ".json";
    std::string wav = folder + "/" + name + ".wav";
    try {
        if (std::filesystem::exists(json)) {
            std::ifstream in(json);
            nlohmann::json description = nlohmann::json::parse(in);
            auto tones = ToneDescription::Parse(description);
            return AudioClip::Synthesize(name, tones);
        }
        if (std::filesystem::exists(wav)) {
            std::ifstream in(wav, std::ios::binary);
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
            return AudioClip::FromWav(name, bytes);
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
    std::shared_ptr<const AudioClip> clip = key.empty() ? nullptr : Load(key);
    // A failure is remembered too, so it is logged only once.
    clips_.emplace(std::move(key), clip);
    return clip;
}

void AudioClipLibrary::Add(std::shared_ptr<const AudioClip> clip) {
    if (clip) {
        clips_.insert_or_assign(clip->name(), std::move(clip));
    }
}

void AudioClipLibrary::Clear() {
    clips_.clear();
}

void AudioClipLibrary::SetFolder(std::string folder) {
    folder_ = std::move(folder);
    clips_.clear();
}

}  // namespace engine
