#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// Sound on the device through SDL2_mixer: every clip becomes a chunk in the device's format,
// every voice a mixer channel; a streamed clip plays on the mixer's music stream, read from its
// file as it plays, and a new track waits for the one before to fade out. With
// SDL_AUDIODRIVER=dummy it plays silently.
class SdlMixerBackend : public AudioBackend {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kBufferFrames = 1024;
    // Voices at once; a sound started beyond that is dropped.
    static constexpr int kMixChannels = 32;
    // A track fades out this long when it stops or another takes over, then the next fades in.
    static constexpr int kMusicFadeOutMs = 600;
    static constexpr int kMusicFadeInMs = 800;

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
    // The voice the music stream plays or fades in next, 0 for none.
    VoiceId musicVoice() const;

    void Start(const VoiceStart& voice) override;
    void Stop(VoiceId id) override;
    void SetVolume(VoiceId id, float volume) override;
    void SetVoicePaused(VoiceId id, bool paused) override;
    void SetPaused(bool paused) override;
    void Update() override;

private:
    struct Track {
        VoiceId id = 0;
        Mix_Music* music = nullptr;
        float volume = 1.0f;
        bool loop = false;
    };

    void StartMusic(const VoiceStart& voice);
    void StopMusic(VoiceId id);
    void BeginTrack(Track& track);
    void FreeStopped();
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
    // What the music stream plays (or fades out), and the track waiting for it to finish.
    Track current_;
    Track next_;
    bool musicPaused_ = false;
};

}  // namespace engine
