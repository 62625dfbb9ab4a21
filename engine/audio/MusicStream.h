#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct OggVorbis_File;
struct _SDL_AudioStream;

namespace engine {

// One music track read from its Ogg Vorbis file as it plays: a packet at a time into a small
// ring of float frames in the device's rate and layout, with a gain that ramps towards a
// target. It is read and mixed on the audio thread, and touched only under its owner's lock.
class MusicStream {
public:
    // Frames the ring holds: four device buffers, more than a decoded packet.
    static constexpr size_t kRingFrames = 4096;

    MusicStream();
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // Opens the file and reads its header; false (logged) when it cannot be read. `channels`
    // and `rate` are the device's.
    bool Open(const std::string& path, int rate, int channels, bool loop);

    // Adds up to `frames` frames, times the ramping gain and `volume`, into `out`; returns how
    // many were added (fewer once a track that does not loop has ended).
    size_t MixInto(float* out, size_t frames, float volume);
    // Ramps the gain to `target` over `seconds` (at once for 0).
    void FadeTo(float target, double seconds);

    float gain() const { return gain_; }
    float target() const { return target_; }
    bool ended() const { return ended_; }
    // Silent for good: ended, or faded out to nothing.
    bool finished() const { return ended_ || (gain_ <= 0.0f && target_ <= 0.0f); }
    // Bytes the decoded samples take while it plays.
    size_t ringBytes() const { return ring_.size() * sizeof(float); }

private:
    // Decodes the next packet into the ring; false at the end of a track that does not loop.
    bool Decode();
    // Moves what the converter has ready into the ring, as far as it has room.
    bool Drain();
    void Push(const float* frames, size_t n);

    std::unique_ptr<OggVorbis_File> file_;
    // Converts the file's rate and layout to the device's; null when they already match.
    _SDL_AudioStream* convert_ = nullptr;
    std::vector<float> ring_;
    size_t head_ = 0;
    size_t count_ = 0;
    int channels_ = 2;
    int rate_ = 44100;
    int fileChannels_ = 2;
    bool loop_ = false;
    bool ended_ = false;
    // The converter was told the track has ended.
    bool flushed_ = false;
    int fileRate_ = 44100;
    // Frames into and out of the converter, to cut its padding off at the end.
    uint64_t framesIn_ = 0;
    uint64_t framesOut_ = 0;
    float gain_ = 0.0f;
    float target_ = 0.0f;
    float step_ = 0.0f;
};

}  // namespace engine
