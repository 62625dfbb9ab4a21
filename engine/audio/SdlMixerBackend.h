#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace engine {

// Sound on the device through SDL2_mixer: every clip becomes a chunk in the device's format,
// every voice a mixer channel. With SDL_AUDIODRIVER=dummy it plays silently.
class SdlMixerBackend : public AudioBackend {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kBufferFrames = 1024;
    // Voices at once; a sound started beyond that is dropped.
    static constexpr int kMixChannels = 32;

    SdlMixerBackend();
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    // Opens the device; false (logged) when there is none, and the backend stays silent.
    bool Open();
    void Close();
    bool isOpen() const { return open_; }
    // Whether the voice's channel is still sounding.
    bool IsVoiceSounding(VoiceId id) const;

    void Start(const VoiceStart& voice) override;
    void Stop(VoiceId id) override;
    void SetVolume(VoiceId id, float volume) override;
    void SetVoicePaused(VoiceId id, bool paused) override;
    void SetPaused(bool paused) override;

private:
    struct Converted {
        std::shared_ptr<const AudioClip> clip;
        std::vector<uint8_t> buffer;
        Mix_Chunk* chunk = nullptr;
    };

    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    int ChannelOf(VoiceId id) const;

    bool open_ = false;
    bool startedSdlAudio_ = false;
    bool paused_ = false;
    int deviceFrequency_ = kFrequency;
    uint16_t deviceFormat_ = 0;
    int deviceChannels_ = kChannels;
    std::unordered_map<const AudioClip*, Converted> chunks_;
    // The voice each mixer channel plays, 0 for none.
    std::vector<VoiceId> channelVoice_;
    std::vector<bool> channelPaused_;
};

}  // namespace engine
