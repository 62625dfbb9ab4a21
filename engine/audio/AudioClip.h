#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct ToneDescription;

// Sound samples in memory: signed 16-bit, channels interleaved, at the clip's own rate; or a
// music track streamed from its file, of which only the length and format are known here.
class AudioClip {
public:
    // Synthesized clips are mono at this rate: plenty for short effects.
    static constexpr int kSynthRate = 22050;
    // -1 dBFS: the most any one sound reaches, so effects and music leave each other headroom.
    static constexpr float kMaxPeak = 0.891f;

    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Samples per channel.
    size_t frameCount() const { return frames_; }
    // In seconds.
    double length() const { return static_cast<double>(frameCount()) / sampleRate_; }
    const std::vector<int16_t>& samples() const { return samples_; }
    // The file a streamed clip is read from as it plays; empty for a clip in memory.
    const std::string& streamPath() const { return streamPath_; }
    bool streamed() const { return !streamPath_.empty(); }

    // Renders the tones one after the other, mono at kSynthRate; a louder result is scaled
    // down whole to kMaxPeak rather than clipped.
    static std::shared_ptr<AudioClip> Synthesize(std::string name,
                                                 std::span<const ToneDescription> tones);
    // Reads a RIFF WAV (PCM 8, 16, 24 or 32 bit, or 32-bit float); throws std::runtime_error.
    static std::shared_ptr<AudioClip> FromWav(std::string name, std::span<const uint8_t> bytes);
    // Decodes a whole Ogg Vorbis file into memory; throws std::runtime_error.
    static std::shared_ptr<AudioClip> FromOgg(std::string name, std::span<const uint8_t> bytes);
    // An Ogg Vorbis file left on disk to stream; reads its header only. Throws
    // std::runtime_error.
    static std::shared_ptr<AudioClip> StreamedOgg(std::string name, std::string path);

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<int16_t> samples_;
    size_t frames_;
    std::string streamPath_;
};

}  // namespace engine
