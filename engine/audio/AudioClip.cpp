/*
 * Builds clips of interleaved 16-bit samples from tone descriptions, WAV bytes or Ogg Vorbis
 * bytes. Tones are rendered as floats one after another and scaled together, WAV data is converted
 * by sample format, and vorbisfile decodes Ogg to 16 bits directly. StreamedOgg differs: it takes
 * the rate, channel count and length from the file and keeps its path, leaving the samples empty.
 * The three loaders throw std::runtime_error for input they reject.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/ToneDescription.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>

#include <vorbis/vorbisfile.h>

namespace engine {
namespace {

int16_t ToSample(float v) {
    // Clamping first keeps the product within 16 bits. The scale is the same both ways: 1 gives
    // 32767, -1 gives -32767, and 0.5 rounds to 16384.
    return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

// xorshift32: small, and the same sequence everywhere.
struct NoiseSource {
    uint32_t state;
    // Zero is replaced because xorshift would stay at zero for good.
    explicit NoiseSource(unsigned seed) : state(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state to about -1..1: a state of 2147483648 gives 0.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// Appends one tone to `out`, so successive calls play back to back. The phase is summed sample by
// sample instead of computed from time, which keeps the wave continuous while the sweep changes
// its frequency.
void Render(const ToneDescription& tone, std::vector<float>& out) {
    const double rate = AudioClip::kSynthRate;
    const size_t count = static_cast<size_t>(std::lround(tone.duration * rate));
    NoiseSource noise(tone.seed);
    double phase = 0.0;
    out.reserve(out.size() + count);
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / rate;
        // The position within the current period, 0 up to 1, whatever the number of periods
        // passed.
        double frac = phase - std::floor(phase);
        float wave = 0.0f;
        switch (tone.wave) {
            case Waveform::Sine:
                wave = static_cast<float>(std::sin(2.0 * std::numbers::pi * frac));
                break;
            case Waveform::Square:
                wave = frac < 0.5 ? 1.0f : -1.0f;
                break;
            case Waveform::Saw:
                wave = static_cast<float>(2.0 * frac - 1.0);
                break;
            case Waveform::Triangle:
                // Starts at 1, falls to -1 at half the period and climbs back.
                wave = static_cast<float>(4.0 * std::abs(frac - 0.5) - 1.0);
                break;
            case Waveform::Noise:
                wave = noise.Next();
                break;
        }
        float attack = tone.attack > 0.0f ? static_cast<float>(t / tone.attack) : 1.0f;
        float decay =
            tone.decay > 0.0f ? static_cast<float>((tone.duration - t) / tone.decay) : 1.0f;
        // The smaller ramp wins, so attack and decay may overlap in a short tone. With duration
        // 0.2 and decay 0.1, t = 0.15 leaves 0.05 / 0.1, half the level.
        float envelope = std::clamp(std::min(attack, decay), 0.0f, 1.0f);
        out.push_back(wave * envelope * tone.volume);
        // A falling sweep stops at 0 Hz instead of running the phase backwards: 400 Hz with a
        // sweep of -1000 gets there after 0.4 s.
        double frequency = std::max(0.0, tone.frequency + tone.sweep * t);
        phase += frequency / rate;
    }
}

// Assembles little-endian bytes one by one, so neither the alignment of `p` nor the machine's byte
// order matters.
uint32_t Read32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Read16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

// frames_ is worked out from channels_ and samples_, so the class must declare both before it. The
// division drops an incomplete last frame, and raising channels to at least 1 keeps the divisor
// from being zero.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(std::max(1, sampleRate)),
      channels_(std::max(1, channels)),
      samples_(std::move(samples)),
      frames_(samples_.size() / static_cast<size_t>(channels_)) {}

std::shared_ptr<AudioClip> AudioClip::Synthesize(std::string name,
                                                 std::span<const ToneDescription> tones) {
    std::vector<float> wave;
    for (const ToneDescription& tone : tones) {
        Render(tone, wave);
    }
    float peak = 0.0f;
    for (float v : wave) {
        peak = std::max(peak, std::abs(v));
    }
    // One gain for the whole sequence keeps the tones' loudness relative to each other. A peak at
    // twice kMaxPeak halves the samples; a quieter clip is not raised.
    float gain = peak > kMaxPeak ? kMaxPeak / peak : 1.0f;
    std::vector<int16_t> samples(wave.size());
    for (size_t i = 0; i < wave.size(); ++i) {
        samples[i] = ToSample(wave[i] * gain);
    }
    return std::make_shared<AudioClip>(std::move(name), kSynthRate, 1, std::move(samples));
}

// Walks the chunks first, noting the format and where the samples lie, and converts afterwards, so
// the order of the two chunks does not matter.
std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::span<const uint8_t> bytes) {
    const uint8_t* data = bytes.data();
    size_t size = bytes.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        throw std::runtime_error("not a RIFF WAVE file");
    }
    int format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    const uint8_t* pcm = nullptr;
    size_t pcmSize = 0;
    size_t at = 12;
    // A chunk header takes 8 bytes; fewer left over are ignored.
    while (at + 8 <= size) {
        const uint8_t* chunk = data + at;
        size_t chunkSize = Read32(chunk + 4);
        size_t available = size - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below end 16 bytes into the chunk's data, so a shorter one is
            // refused.
            if (chunkSize < 16 || chunkSize > available) {
                throw std::runtime_error("truncated format chunk");
            }
            format = Read16(chunk + 8);
            channels = Read16(chunk + 10);
            rate = static_cast<int>(Read32(chunk + 12));
            bits = Read16(chunk + 22);
            // WAVE_FORMAT_EXTENSIBLE names the real format in its sub-format GUID.
            if (format == 0xFFFE && chunkSize >= 26) {
                // The GUID starts 24 bytes into the chunk's data and its first two bytes hold the
                // format code, hence the minimum of 26.
                format = Read16(chunk + 8 + 24);
            }
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            pcm = chunk + 8;
            // Some writers leave the size at 0 or too large when streaming: take what is there.
            pcmSize = std::min(chunkSize, available);
        }
        // Chunks are padded to an even size.
        size_t step = 8 + chunkSize + (chunkSize & 1);
        // A size of 5 makes a step of 8 + 5 + 1 = 14. A step past the end finishes the walk,
        // keeping what was already found.
        if (step > size - at) {
            break;
        }
        at += step;
    }
    if (format == 0 || !pcm) {
        throw std::runtime_error("missing format or data chunk");
    }
    if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000) {
        throw std::runtime_error("unsupported channel count or sample rate");
    }
    bool isFloat = format == 3;
    // This check also ensures that the bytes per sample, and so the frame size divided by below,
    // are not zero.
    if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) &&
        !(isFloat && bits == 32)) {
        throw std::runtime_error("unsupported sample format (PCM 8/16/24/32 or float 32 only)");
    }
    size_t bytesPerSample = static_cast<size_t>(bits / 8);
    size_t frameBytes = bytesPerSample * static_cast<size_t>(channels);
    // Whole frames only: 10 bytes of 16-bit stereo, 4 bytes a frame, give 2 frames or 4 samples.
    size_t count = (pcmSize / frameBytes) * static_cast<size_t>(channels);
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* s = pcm + i * bytesPerSample;
        int16_t v = 0;
        if (isFloat) {
            float f;
            std::memcpy(&f, s, 4);
            // NaN would pass through the clamp, and rounding it to an integer has no defined
            // result, so it becomes silence.
            v = ToSample(std::isnan(f) ? 0.0f : f);
        } else if (bits == 8) {
            // 8-bit WAV samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255
            // becomes 32512.
            v = static_cast<int16_t>((static_cast<int>(s[0]) - 128) << 8);
        } else if (bits == 16) {
            v = static_cast<int16_t>(Read16(s));
        } else if (bits == 24) {
            // Skips the lowest byte and keeps the upper 16 bits; the 32-bit case skips two.
            v = static_cast<int16_t>(Read16(s + 1));
        } else {
            v = static_cast<int16_t>(Read16(s + 2));
        }
        samples[i] = v;
    }
    return std::make_shared<AudioClip>(std::move(name), rate, channels, std::move(samples));
}

namespace {

// Reads an Ogg file held in memory through vorbisfile's callbacks.
struct MemoryReader {
    std::span<const uint8_t> bytes;
    size_t at = 0;

    static size_t Read(void* out, size_t size, size_t count, void* self) {
        auto* r = static_cast<MemoryReader*>(self);
        // Cut to the bytes left, so at the end it returns 0, which vorbisfile takes as end of
        // file.
        size_t n = std::min(size * count, r->bytes.size() - r->at);
        std::memcpy(out, r->bytes.data() + r->at, n);
        r->at += n;
        return size ? n / size : 0;
    }
    static int Seek(void* self, ogg_int64_t offset, int whence) {
        auto* r = static_cast<MemoryReader*>(self);
        long long base = whence == SEEK_SET   ? 0
                         : whence == SEEK_CUR ? static_cast<long long>(r->at)
                                              : static_cast<long long>(r->bytes.size());
        long long to = base + offset;
        // The position just past the last byte is allowed, because vorbisfile seeks to the end to
        // learn the size.
        if (to < 0 || to > static_cast<long long>(r->bytes.size())) {
            return -1;
        }
        r->at = static_cast<size_t>(to);
        return 0;
    }
    static long Tell(void* self) { return static_cast<long>(static_cast<MemoryReader*>(self)->at); }
};

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromOgg(std::string name, std::span<const uint8_t> bytes) {
    MemoryReader reader{bytes};
    // No close callback: the bytes belong to the caller. The reader is used through its address,
    // so it must outlive `file`.
    ov_callbacks callbacks{&MemoryReader::Read, &MemoryReader::Seek, nullptr, &MemoryReader::Tell};
    OggVorbis_File file;
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) {
        throw std::runtime_error("not an Ogg Vorbis file");
    }
    vorbis_info* info = ov_info(&file, -1);
    // Rate and channels are copied out now, since `info` belongs to `file` and goes with ov_clear.
    int rate = static_cast<int>(info->rate);
    int channels = info->channels;
    std::vector<int16_t> samples;
    ogg_int64_t total = ov_pcm_total(&file, -1);
    if (total > 0) {
        samples.reserve(static_cast<size_t>(total) * static_cast<size_t>(channels));
    }
    char buffer[8192];
    int section = 0;
    for (;;) {
        // Asks for little-endian, 2-byte, signed samples. A call may return less than the buffer
        // holds, and `got` counts bytes, so got / 2 samples are added.
        long got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            // Released by hand before throwing, as OggVorbis_File has no destructor to do it.
            ov_clear(&file);
            throw std::runtime_error("damaged Ogg Vorbis data");
        }
        size_t at = samples.size();
        samples.resize(at + static_cast<size_t>(got) / 2);
        std::memcpy(samples.data() + at, buffer, static_cast<size_t>(got));
    }
    ov_clear(&file);
    return std::make_shared<AudioClip>(std::move(name), rate, channels, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::StreamedOgg(std::string name, std::string path) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        throw std::runtime_error("not an Ogg Vorbis file");
    }
    vorbis_info* info = ov_info(&file, -1);
    int rate = static_cast<int>(info->rate);
    int channels = info->channels;
    ogg_int64_t frames = ov_pcm_total(&file, -1);
    ov_clear(&file);
    // With no samples to count, the clip's length can come only from this total, so a file without
    // one is refused.
    if (frames <= 0) {
        throw std::runtime_error("an Ogg Vorbis file without a known length");
    }
    auto clip =
        std::make_shared<AudioClip>(std::move(name), rate, channels, std::vector<int16_t>{});
    // The constructor derived 0 frames from the empty samples; the real length replaces it.
    clip->frames_ = static_cast<size_t>(frames);
    clip->streamPath_ = std::move(path);
    return clip;
}

}  // namespace engine
