#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace engine {

class MusicStream;

// Sound on the device through SDL2_mixer: every clip becomes a chunk in the device's format,
// every voice a mixer channel. Streamed clips are read from their files as they play and mixed
// in the mixer's music hook, so a new track fades in while the one before fades out. With
// SDL_AUDIODRIVER=dummy it plays silently.
class SdlMixerBackend : public AudioBackend {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kBufferFrames = 1024;
    // Voices at once; a sound started beyond that is dropped.
    static constexpr int kMixChannels = 32;
    // A track fades out this long when it stops or another takes over, while the next fades in
    // over the other. Linear ramps: the two gains never add up to more than one.
    static constexpr int kMusicFadeOutMs = 600;
    static constexpr int kMusicFadeInMs = 800;
    // Tracks sounding at once; a quick run of changes drops the oldest tail.
    static constexpr size_t kMaxTracks = 4;

    // A track on the music mix as a test sees it.
    struct MusicLevel {
        // 0 once its voice has stopped and it only fades out.
        VoiceId id = 0;
        float gain = 0.0f;
        float target = 0.0f;
    };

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
    // The voice of the newest track, the one the music is for; 0 for none.
    VoiceId musicVoice() const;
    // The tracks still sounding, oldest first.
    std::vector<MusicLevel> musicLevels() const;
    // What the decoded music takes in memory: a small ring per track sounding.
    size_t musicBufferBytes() const;

    void Start(const VoiceStart& voice) override;
    void Stop(VoiceId id) override;
    void SetVolume(VoiceId id, float volume) override;
    void SetVoicePaused(VoiceId id, bool paused) override;
    void SetPaused(bool paused) override;
    void Update() override;

private:
    struct Track {
        VoiceId id = 0;
        std::unique_ptr<MusicStream> stream;
        float volume = 1.0f;
        bool pausedAlone = false;
    };

    void StartMusic(const VoiceStart& voice);
    Track* TrackOf(VoiceId id);
    static void MixMusic(void* self, uint8_t* stream, int len);
    void Mix(uint8_t* stream, int len);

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
    // Shared with the music hook on the audio thread; held only briefly on either side.
    mutable std::mutex musicMutex_;
    std::vector<Track> tracks_;
    VoiceId musicVoice_ = 0;
    // The hook's float mix, sized when the device opens.
    std::vector<float> mixBuffer_;
};

}  // namespace engine
